/*
 * Drives the program from outside as a user would, and reads what it leaves behind. Keys, typing,
 * menu actions and file dialogs go through xdotool and gdbus child processes started by run with
 * the test's environment. Each child has a timeout, so a helper returns false instead of hanging.
 * Each database helper opens its own SQLite connection and closes it before it returns.
 * descendants_named reads /proc once into a parent map, then walks each matching process up toward
 * the root.
 */
#include "driving.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <map>
#include <thread>

namespace window_test {

std::string day_text(int offset) {
  const std::time_t now = std::time(nullptr);
  std::tm day{};
  localtime_r(&now, &day);
  day.tm_mday += offset;
  day.tm_hour = 12;  // clear of the hour a daylight-saving change skips
  // -1 lets mktime work out whether daylight saving applies on the target day, rather than keeping
  // today's flag.
  day.tm_isdst = -1;
  // mktime normalises the out-of-range day in place, so 31 January with offset 1 (tm_mday 32)
  // becomes 1 February.
  std::mktime(&day);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &day);
  return text;
}

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool press(const Env& env, const std::string& keys) {
  // run yields the exit status, or -1 on timeout, so only a clean exit counts as success.
  return run({"xdotool", "key", "--clearmodifiers", keys}, env, 10s) == 0;
}

bool type_text(const Env& env, const std::string& text) {
  return run({"xdotool", "type", "--delay", "40", text}, env, 30s) == 0;
}

bool choose_menu_item(const Env& env, const std::string& id) {
  // The parameter text is a GVariant tuple: the action name, an array holding the id as one
  // variant string, and an empty platform-data dict.
  return run({"gdbus", "call", "--session", "--dest", "com.quillmore", "--object-path",
              "/com/quillmore", "--method", "org.gtk.Actions.Activate", "menu", "[<'" + id + "'>]",
              "{}"},
             env, 10s) == 0;
}

bool answer_file_dialog(const Env& env, const std::string& title, const fs::path& path,
                        const std::string& field_keys) {
  // Only a mapped dialog can take the focus: one still being mapped (or the last dialog going)
  // fails the focus, so the search and focus are tried again until the dialog is there.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  // The anchored pattern matches the whole window name only, and %1 focuses the first match; the
  // search repeats every 200 ms until the 20 s deadline.
  while (run({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^" + title + "$",
              "windowfocus", "--sync", "%1"},
             env, 10s) != 0) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(200ms);
  }
  // A dialog just mapped may not yet take keys.
  std::this_thread::sleep_for(1s);
  // Callers pass keys such as ctrl+a (select the proposed name) or ctrl+l (open the location
  // entry).
  if (!press(env, field_keys)) return false;
  std::this_thread::sleep_for(300ms);
  if (run({"xdotool", "type", "--delay", "20", path.string()}, env, 20s) != 0) return false;
  // The entry's completion runs behind the typing; Return before it settles may pick its guess.
  std::this_thread::sleep_for(500ms);
  return press(env, "Return");
}

// Read-only, with a one-second busy timeout so a write in progress by the program does not fail
// the read at once.
std::vector<std::string> query_rows(const fs::path& db, const std::string& sql) {
  std::vector<std::string> rows;
  sqlite3* conn = nullptr;
  if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(conn, 1000);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(conn, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
      // Any result other than a row, errors included, ends the loop and keeps the rows read so
      // far.
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string row;
        for (int column = 0; column < sqlite3_column_count(stmt); ++column) {
          const auto* text = sqlite3_column_text(stmt, column);
          if (column > 0) row += " | ";
          row += text != nullptr ? reinterpret_cast<const char*>(text) : "-";
        }
        rows.push_back(std::move(row));
      }
    }
    // Finalizing a null statement is a no-op, so this also runs when prepare failed.
    sqlite3_finalize(stmt);
  }
  // Closed even when the open failed, since the open may still hand back a handle.
  sqlite3_close(conn);
  return rows;
}

std::optional<std::string> query_text(const fs::path& db, const std::string& sql) {
  sqlite3* conn = nullptr;
  std::optional<std::string> value;
  if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(conn, 1000);
    sqlite3_stmt* stmt = nullptr;
    // Only one step is taken; no row or a NULL first column leaves the result empty, while
    // count(*) gives text such as "0".
    if (sqlite3_prepare_v2(conn, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr) {
      value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(conn);
  return value;
}

// Opens read-write without the create flag, so a missing file fails instead of yielding an empty
// database.
bool execute(const fs::path& db, const std::string& sql) {
  sqlite3* conn = nullptr;
  const bool opened =
      sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  const bool done =
      opened && sqlite3_exec(conn, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(conn);
  return done;
}

std::vector<pid_t> descendants_named(pid_t root, std::string_view name) {
  // Each process's parent and command name, from /proc/<pid>/stat: "pid (comm) state ppid".
  std::map<pid_t, std::pair<pid_t, std::string>> processes;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    const std::string pid_text = entry.path().filename().string();
    // Skips entries that are not process ids, such as "self".
    if (pid_text.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "stat");
    std::string stat;
    std::getline(in, stat);
    const auto open = stat.find('(');
    // rfind, because the command name may itself hold ')' or spaces.
    const auto close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 4 >= stat.size()) {
      continue;
    }
    // The parent id starts four characters past ')': space, state letter, space. For "42 (a b) S 7
    // ..." this reads 7.
    const pid_t parent = std::atoi(stat.c_str() + close + 4);
    processes[std::stoi(pid_text)] = {parent, stat.substr(open + 1, close - open - 1)};
  }
  std::vector<pid_t> found;
  for (const auto& [pid, process] : processes) {
    if (process.second != name) continue;
    // The walk starts at each process's parent, so root itself is never reported. It stops at pid
    // 1, or at 0 when a parent has left /proc between reads.
    for (pid_t up = process.first; up > 1;) {
      if (up == root) {
        found.push_back(pid);
        break;
      }
      const auto parent = processes.find(up);
      up = parent != processes.end() ? parent->second.first : 0;
    }
  }
  return found;
}

}  // namespace window_test
