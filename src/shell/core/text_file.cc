#include "shell/core/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "text/utf8.h"

namespace shell {
namespace {

// Closes the descriptor at scope end.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens the absolute `path` one directory at a time, refusing a symbolic link anywhere in
// it. The path was checked in its canonical form, which has none: a link found here was put
// in place after the check, and following it would reach a file that was never checked.
int open_without_links(const std::filesystem::path& path, int flags) {
  if (!path.is_absolute() || !path.has_filename()) {
    errno = EINVAL;
    return -1;
  }
  Descriptor dir(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd < 0) return -1;
  for (const std::filesystem::path& part : path.parent_path().relative_path()) {
    const int next =
        ::openat(dir.fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) {
      // A link opened as a directory without following it fails as "not a directory".
      struct stat info {};
      if (::fstatat(dir.fd, part.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISLNK(info.st_mode)) {
        errno = ELOOP;
      }
      return -1;
    }
    ::close(std::exchange(dir.fd, next));
  }
  return ::openat(dir.fd, path.filename().c_str(), flags | O_NOFOLLOW | O_CLOEXEC, 0644);
}

std::string reason() {
  return errno == ELOOP ? "a symbolic link is in the way" : std::strerror(errno);
}

}  // namespace

std::expected<std::string, std::string> read_text_file(const std::filesystem::path& path) {
  Descriptor file(open_without_links(path, O_RDONLY | O_NONBLOCK));
  if (file.fd < 0) return std::unexpected("cannot read " + path.string() + ": " + reason());
  struct stat info {};
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::unexpected("cannot read " + path.string() + ": not a regular file");
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::unexpected("cannot read " + path.string() + ": " + std::strerror(errno));
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  if (!text::is_valid_utf8(text))
    return std::unexpected(path.string() + " is not valid UTF-8 text");
  return text;
}

std::expected<void, std::string> write_text_file(const std::filesystem::path& path,
                                                 std::string_view contents) {
  Descriptor file(open_without_links(path, O_WRONLY | O_CREAT | O_TRUNC));
  if (file.fd < 0) return std::unexpected("cannot write " + path.string() + ": " + reason());
  while (!contents.empty()) {
    const ssize_t written = ::write(file.fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return std::unexpected("cannot write " + path.string() + ": " + std::strerror(errno));
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

}  // namespace shell
