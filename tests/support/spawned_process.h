#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

// Starts `argv` (argv[0] a path) with pipes for its standard input and output: the write end
// of the one in `to_child`, the read end of the other in `from_child`; standard error stays
// the caller's. False (and `pid` -1) when it cannot be started.
inline bool spawn_piped(const std::vector<std::string>& argv, pid_t& pid, int& to_child,
                        int& from_child) {
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  to_child = in[1];
  from_child = out[0];
  if (spawned != 0) pid = -1;
  return spawned == 0;
}

// A child process whose standard input and output are pipes to the test. Killed and
// reaped at scope end if still running.
struct SpawnedProcess {
  pid_t pid = -1;
  int to_child = -1;
  int from_child = -1;
  std::string pending;  // bytes read past the last line handed out

  SpawnedProcess() = default;
  SpawnedProcess(const SpawnedProcess&) = delete;
  SpawnedProcess& operator=(const SpawnedProcess&) = delete;
  ~SpawnedProcess() {
    close_input();
    if (from_child >= 0) ::close(from_child);
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      wait();
    }
  }

  // Starts `argv`; standard error stays the test's own. False when it cannot be started.
  bool start(const std::vector<std::string>& argv) {
    return spawn_piped(argv, pid, to_child, from_child);
  }

  bool write_all(const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t n = ::write(to_child, bytes.data() + written, bytes.size() - written);
      if (n <= 0) return false;
      written += static_cast<std::size_t>(n);
    }
    return true;
  }

  void close_input() {
    if (to_child >= 0) ::close(to_child);
    to_child = -1;
  }

  // The next line of output without its line feed; nothing at end of output.
  std::optional<std::string> read_line() {
    while (true) {
      const std::size_t newline = pending.find('\n');
      if (newline != std::string::npos) {
        std::string line = pending.substr(0, newline);
        pending.erase(0, newline + 1);
        return line;
      }
      char buffer[65536];
      const ssize_t n = ::read(from_child, buffer, sizeof buffer);
      if (n <= 0) return std::nullopt;
      pending.append(buffer, static_cast<std::size_t>(n));
    }
  }

  // Everything the child still writes, up to its end of output.
  std::string read_rest() {
    std::string rest = std::move(pending);
    pending.clear();
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(from_child, buffer, sizeof buffer)) > 0) {
      rest.append(buffer, static_cast<std::size_t>(n));
    }
    return rest;
  }

  // The exit status (or 128 + signal); reaps the child.
  int wait() {
    int status = 0;
    if (pid <= 0) return -1;
    while (::waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) {
        pid = -1;
        return -1;
      }
    }
    pid = -1;
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
  }

  void kill_now() {
    if (pid > 0) ::kill(pid, SIGKILL);
  }
};

}  // namespace testing_support
