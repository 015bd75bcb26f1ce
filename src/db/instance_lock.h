// One program per data directory. Single-instance hand-over rests on the session bus; with
// no bus, two programs would write one database, so each also holds an advisory lock.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace db {

inline constexpr const char* LOCK_FILE_NAME = "quillmore.lock";

// Holds the lock until destroyed (or the process ends). Move-only.
struct InstanceLock {
  int fd = -1;

  InstanceLock() = default;
  explicit InstanceLock(int f) : fd(f) {}
  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();
};

// Creates `data_dir` when missing and takes an exclusive flock on LOCK_FILE_NAME in it,
// without waiting. The error is "Another Quillmore is already running with the data directory
// DIR" when another process holds it, "Failed to create app data dir: " + the reason as at
// bootstrap, or "Failed to lock app data dir: " + the reason.
std::expected<InstanceLock, std::string> lock_data_dir(const std::filesystem::path& data_dir);

}  // namespace db
