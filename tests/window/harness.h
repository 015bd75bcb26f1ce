// Runs the program in a real window: a private X server, a private session bus and a
// throw-away home directory per test, and every process started here stopped again.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace window_test {

using Env = std::map<std::string, std::string>;

// Starts `argv` in its own process group with `env` as its whole environment, its output
// going to the given files (empty: /dev/null).
pid_t spawn(const std::vector<std::string>& argv, const Env& env,
            const std::filesystem::path& out = {}, const std::filesystem::path& err = {});

// The exit status of `pid` (128 + signal when killed), or nothing once `timeout` passed.
std::optional<int> wait_exit(pid_t pid, std::chrono::milliseconds timeout);

// Kills the group of `pid` and waits until no process of it remains (the web view's
// helper processes included).
void stop_group(pid_t pid);

// Waits until no process of the group `pgid` remains, or `timeout` passes.
bool wait_group_gone(pid_t pgid, std::chrono::milliseconds timeout);

// Runs `argv` to its end (killed after `timeout`); yields its exit status.
int run(const std::vector<std::string>& argv, const Env& env, std::chrono::milliseconds timeout);

// An X server picked with -displayfd; shared by the tests of one run.
struct Display {
  pid_t pid = -1;
  std::string name;  // ":N"
};
std::optional<Display> start_display();

// A private session bus; one per test, so single-instance rules never see a stale app.
struct SessionBus {
  pid_t pid = -1;
  std::string address;
};
std::optional<SessionBus> start_session_bus(const Env& env);

std::string read_file(const std::filesystem::path& path);

// The whole environment of one run with a throw-away home at `root`/home: its own XDG
// folders, `root` as the runtime folder, and `display`. Adds the switch that lets the web
// view start without its sandbox when run as root (a bare CI container cannot start it).
Env session_env(const std::filesystem::path& root, const Display& display);

// Waits for the program's visible window and gives it the keyboard. Yields the window id,
// or nothing when no window showed within 20 s or it could not be focused. `scratch` is a
// file it may overwrite.
std::optional<std::string> focus_window(const Env& env, const std::filesystem::path& scratch);

// The titles of all tasks in the database file `db`, in the order they were created; empty
// when the file cannot be read.
std::vector<std::string> task_titles(const std::filesystem::path& db);

}  // namespace window_test
