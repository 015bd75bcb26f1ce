/*
 * Takes an exclusive advisory flock on a lock file in the data directory and returns it in an
 * InstanceLock, which owns the descriptor; the lock lasts while that descriptor stays open. Moves
 * hand the descriptor over and leave -1 behind, so the moved-from object closes nothing.
 */
#include "db/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace db {

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    // Closing the old descriptor first releases whatever lock it held before this object takes
    // over the other's.
    if (fd >= 0) ::close(fd);
    fd = std::exchange(other.fd, -1);
  }
  return *this;
}

InstanceLock::~InstanceLock() {
  if (fd >= 0) ::close(fd);
}

std::expected<InstanceLock, std::string> lock_data_dir(const std::filesystem::path& data_dir) {
  std::error_code error;
  std::filesystem::create_directories(data_dir, error);
  if (error) return std::unexpected("Failed to create app data dir: " + error.message());
  // Close-on-exec: a program the page opens must not carry the lock past our end.
  const std::string path = (data_dir / LOCK_FILE_NAME).string();
  // O_NOFOLLOW makes the open fail when the lock file's name is a symbolic link. Wrapping the
  // descriptor at once closes it on every early return below.
  InstanceLock lock(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (lock.fd < 0)
    return std::unexpected("Failed to lock app data dir: " + std::string(std::strerror(errno)));
  int locked;
  // A signal can interrupt flock before it answers; LOCK_NB keeps each retry from waiting.
  do locked = ::flock(lock.fd, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    // With LOCK_NB, EWOULDBLOCK means another open of the file holds the lock.
    if (errno == EWOULDBLOCK) {
      return std::unexpected("Another Quillmore is already running with the data directory " +
                             data_dir.string());
    }
    return std::unexpected("Failed to lock app data dir: " + std::string(std::strerror(errno)));
  }
  return lock;
}

}  // namespace db
