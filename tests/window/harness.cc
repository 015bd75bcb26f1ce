/*
 * Starts and stops the outside processes a window test needs. Every child is forked into its own
 * process group, with exactly the given Env as its environment, so one signal to the negative
 * group id reaches it and everything it forks. Xvfb and dbus-daemon report their display number
 * and bus address as a line on a pipe. That line is read with a deadline, so a server that never
 * starts yields nothing instead of blocking. run chains spawn, wait_exit and stop_group;
 * session_env, focus_window and task_titles build on these to run the program and check what it
 * stored.
 */
#include "harness.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace window_test {

namespace {

// An empty path sends the stream to /dev/null, and any other path is created or truncated; if the
// open fails, the inherited descriptor stays.
void redirect(const std::filesystem::path& file, int target) {
  const int fd = file.empty() ? open("/dev/null", O_WRONLY)
                              : open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    dup2(fd, target);
    close(fd);
  }
}

// Reads one line from `fd` within `timeout`.
std::optional<std::string> read_line(int fd, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Non-blocking, so an empty pipe returns at once and the loop can check the deadline, retrying
  // every 10 ms.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  std::string line;
  while (std::chrono::steady_clock::now() < deadline) {
    char c = 0;
    const ssize_t n = ::read(fd, &c, 1);
    if (n == 1) {
      // The newline is not part of the result.
      if (c == '\n') return line;
      line += c;
    } else if (n == 0) {
      // End of file before a newline, for example a writer that died, discards the partial line
      // and yields nothing.
      break;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return std::nullopt;
}

}  // namespace

pid_t spawn(const std::vector<std::string>& argv, const Env& env, const std::filesystem::path& out,
            const std::filesystem::path& err) {
  // The strings are kept alive here so the envp pointers stay valid until exec.
  std::vector<std::string> env_strings;
  for (const auto& [key, value] : env) env_strings.push_back(key + "=" + value);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // Its own group, so stop_group reaches it and every process it forks.
  setpgid(0, 0);
  redirect(out, STDOUT_FILENO);
  redirect(err, STDERR_FILENO);
  std::vector<char*> args, envp;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  for (auto& entry : env_strings) envp.push_back(entry.data());
  args.push_back(nullptr);
  envp.push_back(nullptr);
  execvpe(args[0], args.data(), envp.data());
  // Reached only when exec fails; 127 is the shell's code for a command that could not be run.
  _exit(127);
}

std::optional<int> wait_exit(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    // A killed child reports 128 plus the signal, so SIGKILL gives 137.
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // An error, such as a pid that is not a child or is already reaped, ends the wait with
    // nothing.
    if (done < 0) return std::nullopt;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool wait_group_gone(pid_t pgid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Signal 0 only probes. The group counts as gone only on ESRCH; other errors such as EPERM still
  // mean members exist.
  while (kill(-pgid, 0) == 0 || errno != ESRCH) {
    // Reap what is ours; the helpers are reaped by init once their parent is gone.
    while (waitpid(-pgid, nullptr, WNOHANG) > 0) {
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

void stop_group(pid_t pid) {
  // Guards against kill(0) or kill(1), which would signal the caller's own group or pid 1.
  if (pid <= 0) return;
  kill(-pid, SIGTERM);
  // SIGTERM first with five seconds' grace, then SIGKILL for whatever remains.
  if (!wait_group_gone(pid, std::chrono::seconds(5))) {
    kill(-pid, SIGKILL);
    wait_group_gone(pid, std::chrono::seconds(5));
  }
  // Reaps the leader if it is still unreaped.
  waitpid(pid, nullptr, WNOHANG);
}

// -1 on timeout cannot clash with a real status, which is 0 to 255 or 128 plus a signal.
int run(const std::vector<std::string>& argv, const Env& env, std::chrono::milliseconds timeout) {
  const pid_t pid = spawn(argv, env);
  auto status = wait_exit(pid, timeout);
  if (!status) {
    stop_group(pid);
    return -1;
  }
  return *status;
}

std::optional<Display> start_display() {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    close(fds[0]);
    redirect({}, STDOUT_FILENO);
    redirect({}, STDERR_FILENO);
    const std::string fd = std::to_string(fds[1]);
    // -displayfd makes Xvfb pick a free display and write its number and a newline to that
    // descriptor.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent drops its write end so a server that dies gives end of file instead of a wait for
  // the full deadline.
  close(fds[1]);
  auto number = read_line(fds[0], std::chrono::seconds(10));
  close(fds[0]);
  // No number, or an empty one, means the server did not start; its group is stopped so nothing is
  // left running.
  if (!number || number->empty()) {
    stop_group(pid);
    return std::nullopt;
  }
  return Display{pid, ":" + *number};
}

std::optional<SessionBus> start_session_bus(const Env& env) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  std::vector<std::string> env_strings;
  for (const auto& [key, value] : env) env_strings.push_back(key + "=" + value);
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    close(fds[0]);
    redirect({}, STDOUT_FILENO);
    redirect({}, STDERR_FILENO);
    std::vector<char*> envp;
    for (auto& entry : env_strings) envp.push_back(entry.data());
    envp.push_back(nullptr);
    // dbus-daemon writes the bus address as one line to this descriptor once it listens.
    const std::string print = "--print-address=" + std::to_string(fds[1]);
    const char* argv[] = {"dbus-daemon", "--session", "--nofork", print.c_str(), nullptr};
    execvpe(argv[0], const_cast<char**>(argv), envp.data());
    _exit(127);
  }
  close(fds[1]);
  auto address = read_line(fds[0], std::chrono::seconds(10));
  close(fds[0]);
  if (!address || address->empty()) {
    stop_group(pid);
    return std::nullopt;
  }
  return SessionBus{pid, *address};
}

// A file that cannot be opened yields an empty string.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

Env session_env(const std::filesystem::path& root, const Display& display) {
  const std::filesystem::path home = root / "home";
  std::filesystem::create_directories(home);
  // PATH is inherited so xdotool, sh and the servers are found, with a fallback when it is unset.
  const char* path = std::getenv("PATH");
  Env env = {{"PATH", path != nullptr ? path : "/usr/bin:/bin"},
             {"HOME", home.string()},
             {"XDG_DATA_HOME", (home / ".local/share").string()},
             {"XDG_CONFIG_HOME", (home / ".config").string()},
             {"XDG_CACHE_HOME", (home / ".cache").string()},
             {"XDG_RUNTIME_DIR", root.string()},
             {"DISPLAY", display.name},
             {"GDK_BACKEND", "x11"},
             {"NO_AT_BRIDGE", "1"},
             {"LANG", "C.UTF-8"}};
  if (geteuid() == 0) env["WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS"] = "1";
  return env;
}

std::optional<std::string> focus_window(const Env& env, const std::filesystem::path& scratch) {
  using namespace std::chrono_literals;
  // A window can be found while it is still being mapped, or remapped once its saved size
  // is applied; focusing it then fails. So both steps are retried until the deadline.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < deadline) {
    // The search may list several windows, so head keeps the first. The id goes to the scratch
    // file because run discards output.
    const int found = run({"sh", "-c",
                           "xdotool search --onlyvisible --name '^Quillmore$' | head -n1 > '" +
                               scratch.string() + "'"},
                          env, 10s);
    // A failed search leaves the id empty, so only the sleep and a retry follow.
    std::string id = found == 0 ? read_file(scratch) : std::string();
    while (!id.empty() && id.back() == '\n') id.pop_back();
    if (!id.empty() && run({"xdotool", "windowfocus", "--sync", id}, env, 5s) == 0) return id;
    std::this_thread::sleep_for(200ms);
  }
  return std::nullopt;
}

std::vector<std::string> task_titles(const std::filesystem::path& db) {
  std::vector<std::string> titles;
  sqlite3* conn = nullptr;
  // The handle is closed even when the open fails.
  if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(conn);
    return titles;
  }
  sqlite3_busy_timeout(conn, 1000);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(conn, "SELECT title FROM tasks ORDER BY rowid", -1, &stmt, nullptr) ==
      SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      titles.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
  }
  sqlite3_finalize(stmt);
  sqlite3_close(conn);
  return titles;
}

}  // namespace window_test
