// The program's start-up with the real built page, in a real window under Xvfb. A probe script
// packed beside the page records what the page rendered, and the menu events it hears, as tasks
// in the database, which these tests read.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "driving.h"
#include "harness.h"
#include "window_fixture.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::string_view CARDS_PREFIX = "page-inbox-cards:";

std::size_t count_of(const std::vector<std::string>& titles, std::string_view title) {
  return static_cast<std::size_t>(std::ranges::count(titles, title));
}

// The when and deadline of the task titled `title`, "-" for a missing one; empty when no such task.
std::string task_dates(const fs::path& db, const std::string& title) {
  std::string dates;
  sqlite3* conn = nullptr;
  if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(conn, 1000);
    sqlite3_stmt* stmt = nullptr;
    const char* sql =
        "SELECT coalesce(\"when\", '-') || ' ' || coalesce(deadline, '-') FROM tasks WHERE title = "
        "?";
    if (sqlite3_prepare_v2(conn, sql, -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, title.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW)
        dates = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(conn);
  return dates;
}

// The whole numbers after `prefix` in a record such as "probe-bar:10,20,30,40".
std::vector<int> numbers_after(const std::string& record, std::string_view prefix) {
  std::vector<int> numbers;
  std::string rest = record.substr(prefix.size());
  for (std::size_t at = 0; at <= rest.size();) {
    const std::size_t comma = std::min(rest.find(',', at), rest.size());
    numbers.push_back(std::stoi(rest.substr(at, comma - at)));
    at = comma + 1;
  }
  return numbers;
}

class RealPageTest : public WindowFixture {
 protected:
  std::vector<std::string> titles() const { return task_titles(db_file()); }

  std::string failure_note() const {
    const auto all = titles();
    const auto failed = std::ranges::find_if(
        all, [](const std::string& title) { return title.starts_with("probe-failed:"); });
    return (failed != all.end() ? *failed + "\n" : "") +
           "stderr: " + read_file(root_ / "stderr.txt");
  }

  // Waits until the database holds `title` `count` times.
  bool wait_for(std::string_view title, std::size_t count) const {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (count_of(titles(), title) >= count) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  // Starts the program and waits until the probe has seen the page's Inbox and listens; this
  // is the `nth` start in this home.
  void start_and_wait_for_probe(std::size_t nth) {
    app_ = spawn({PROBE_APP}, env_, root_ / "stdout.txt", root_ / "stderr.txt");
    ASSERT_GT(app_, 0);
    const auto window = focus_window(env_, root_ / "window-id");
    ASSERT_TRUE(window.has_value()) << "no focused window; " << failure_note();
    window_id_ = *window;
    ASSERT_TRUE(wait_for("probe-ready", nth)) << failure_note();
  }

  // The first record starting with `prefix`, waited for; empty after the deadline.
  std::string wait_for_record(std::string_view prefix) const {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
      for (const auto& title : titles()) {
        if (title.starts_with(prefix)) return title;
      }
      std::this_thread::sleep_for(100ms);
    }
    return {};
  }

  bool wait_for_dates(const std::string& title, const std::string& dates) const {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (task_dates(db_file(), title) == dates) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  // Runs xdotool with `args` against the program's window.
  void pointer(std::vector<std::string> args) {
    std::string window = read_file(root_ / "window-id");
    while (!window.empty() && window.back() == '\n') window.pop_back();
    if (args.front() == "mousemove") args.insert(args.begin() + 1, {"--window", window});
    args.insert(args.begin(), "xdotool");
    ASSERT_EQ(run(args, env_, 10s), 0);
  }

  // Waits until some record satisfies `holds`; yields it.
  std::optional<std::string> wait_for_record(
      const std::function<bool(const std::string&)>& holds) const {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
      for (const auto& title : titles()) {
        if (holds(title)) return title;
      }
      std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
  }

  // Waits until the page has shown a state with `fragment` in its record.
  bool wait_for_state(std::string_view fragment) const {
    return wait_for_record([&](const std::string& title) {
             return title.starts_with("state:") && title.find(fragment) != std::string::npos;
           })
        .has_value();
  }

  // The page's state as the probe recorded it last, parsed; null before the first record.
  nlohmann::json latest_state() const {
    const auto all = titles();
    const auto last = std::find_if(all.rbegin(), all.rend(), [](const std::string& title) {
      return title.starts_with("state:");
    });
    if (last == all.rend()) return nullptr;
    return nlohmann::json::parse(last->substr(6), nullptr, /*allow_exceptions=*/false);
  }

  // Waits until the state the probe recorded last has `value` under `key`.
  bool wait_for_latest(const std::string& key, const std::string& value) const {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
      const auto state = latest_state();
      if (state.is_object() && state.value(key, "") == value) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  // The page's layout as the probe recorded it at its `nth` start.
  nlohmann::json layout(std::size_t nth) const {
    std::size_t found = 0;
    for (const auto& title : titles()) {
      if (title.starts_with("layout:") && ++found == nth) {
        return nlohmann::json::parse(title.substr(7), nullptr, /*allow_exceptions=*/false);
      }
    }
    return nullptr;
  }

  // Moves the pointer onto the window and learns where the page's origin lies on the screen.
  std::optional<std::pair<int, int>> page_origin() {
    constexpr int X = 400, Y = 300;
    if (run({"xdotool", "mousemove", std::to_string(X), std::to_string(Y)}, env_, 10s) != 0)
      return {};
    std::this_thread::sleep_for(100ms);
    run({"xdotool", "mousemove", std::to_string(X + 1), std::to_string(Y + 1)}, env_, 10s);
    const auto pointer =
        wait_for_record([](const std::string& title) { return title.starts_with("pointer:"); });
    if (!pointer) return {};
    int client_x = 0, client_y = 0;
    if (std::sscanf(pointer->c_str(), "pointer:%d,%d", &client_x, &client_y) != 2) return {};
    // The first move the page saw was to (X, Y) or, if it missed that one, to (X + 1, Y + 1).
    return std::pair{X - client_x, Y - client_y};
  }

  void mouse(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    ASSERT_EQ(run(argv, env_, 10s), 0);
  }

  // The middle of a [left, top, width, height] rectangle of the page, on the screen.
  static std::pair<int, int> middle(const nlohmann::json& rect, std::pair<int, int> origin) {
    return {origin.first + rect[0].get<int>() + rect[2].get<int>() / 2,
            origin.second + rect[1].get<int>() + rect[3].get<int>() / 2};
  }

  void click_at(std::pair<int, int> at, const std::string& button = "1") {
    mouse({"mousemove", std::to_string(at.first), std::to_string(at.second)});
    mouse({"click", button});
  }

  // Types the keys one after another, as named for xdotool ("shift+f r e s h").
  void type_keys(const std::string& keys) {
    std::vector<std::string> argv{"xdotool", "key", "--delay", "60"};
    for (std::size_t start = 0; start <= keys.size();) {
      const std::size_t space = std::min(keys.find(' ', start), keys.size());
      argv.push_back(keys.substr(start, space - start));
      start = space + 1;
    }
    ASSERT_EQ(run(argv, env_, 20s), 0);
  }

  void press(const std::string& keys) { ASSERT_TRUE(window_test::press(env_, keys)); }

  void choose_menu_item(const std::string& id) {
    ASSERT_TRUE(window_test::choose_menu_item(env_, id)) << failure_note();
  }

  void answer_file_dialog(const std::string& title, const fs::path& path,
                          const std::string& field_keys) {
    ASSERT_TRUE(window_test::answer_file_dialog(env_, title, path, field_keys))
        << "no " << title << " dialog; " << failure_note();
  }

  // Waits for the first record starting with `prefix` and yields the JSON after it.
  nlohmann::json wait_for_json_record(std::string_view prefix) const {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
      for (const auto& title : titles()) {
        if (title.starts_with(prefix)) {
          return nlohmann::json::parse(title.substr(prefix.size()), nullptr, false);
        }
      }
      std::this_thread::sleep_for(100ms);
    }
    return nlohmann::json();
  }

  // What to add to a page point to reach the window's: where a known window point lands on the
  // page, as a probe that reports its next pointer move records it.
  std::optional<std::pair<int, int>> page_to_window() {
    constexpr int CALIBRATION = 300;
    pointer_to(CALIBRATION, CALIBRATION);
    const auto pointer = wait_for_json_record("probe-pointer:");
    if (!pointer.is_object()) return std::nullopt;
    return std::pair{CALIBRATION - pointer["x"].get<int>(), CALIBRATION - pointer["y"].get<int>()};
  }

  // Moves the pointer to (x, y) of the program's window.
  void pointer_to(int x, int y) {
    ASSERT_EQ(
        run({"xdotool", "mousemove", "--window", window_id_, std::to_string(x), std::to_string(y)},
            env_, 10s),
        0);
  }

  void button(const std::string& action) { ASSERT_EQ(run({"xdotool", action, "1"}, env_, 10s), 0); }

  // Quits through the menu's accelerator and yields the exit status.
  std::optional<int> quit() {
    press("ctrl+q");
    auto status = wait_exit(app_, 15s);
    if (status) {
      wait_group_gone(app_, 10s);
      app_ = -1;
    }
    return status;
  }

  std::string window_id_;
};

struct StoredBlock {
  std::string task_id, date;
  int start_slot = 0, end_slot = 0;
};

// The time blocks in the database file `db`; empty when it cannot be read.
std::vector<StoredBlock> time_blocks(const fs::path& db) {
  std::vector<StoredBlock> blocks;
  sqlite3* conn = nullptr;
  if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(conn, 1000);
    sqlite3_stmt* stmt = nullptr;
    const char* sql =
        "SELECT ifnull(task_id, ''), ifnull(date, ''), start_slot, end_slot FROM timeblocks";
    if (sqlite3_prepare_v2(conn, sql, -1, &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        blocks.push_back({reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                          reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                          sqlite3_column_int(stmt, 2), sqlite3_column_int(stmt, 3)});
      }
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(conn);
  return blocks;
}

// The local day as the page writes it: "YYYY-MM-DD".
std::string local_day() {
  const time_t now = time(nullptr);
  tm parts{};
  localtime_r(&now, &parts);
  char text[11];
  strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

TEST_F(RealPageTest, ThePageRendersItsInboxAndHearsEachNewTaskAccelerator) {
  start_and_wait_for_probe(1);
  // The fixture page has no columns: this title is the real page's own rendering.
  EXPECT_EQ(count_of(titles(), "page-inbox-title:Inbox"), 1u) << failure_note();
  press("ctrl+n");
  press("ctrl+n");
  EXPECT_TRUE(wait_for("probe-event:menu-new-task", 2)) << failure_note();
  EXPECT_EQ(quit(), 0);
  // Each press reached the page once.
  EXPECT_EQ(count_of(titles(), "probe-event:menu-new-task"), 2u);
}

TEST_F(RealPageTest, ThePageShowsWhatTheStoreHeldAtStartInItsInboxColumn) {
  start_and_wait_for_probe(1);
  ASSERT_EQ(quit(), 0);
  std::vector<std::string> stored = titles();
  // A new store's Inbox is empty.
  EXPECT_EQ(count_of(stored, std::string(CARDS_PREFIX) + "[]"), 1u) << failure_note();
  std::ranges::sort(stored);

  // The second start's cards can only have come from the first load's reply.
  start_and_wait_for_probe(2);
  const auto all = titles();
  std::vector<std::string> card_records;
  std::ranges::copy_if(all, std::back_inserter(card_records),
                       [](const std::string& title) { return title.starts_with(CARDS_PREFIX); });
  ASSERT_EQ(card_records.size(), 2u) << failure_note();
  const auto cards = nlohmann::json::parse(card_records[1].substr(CARDS_PREFIX.size()), nullptr,
                                           /*allow_exceptions=*/false);
  ASSERT_TRUE(cards.is_array()) << card_records[1];
  EXPECT_EQ(cards.get<std::vector<std::string>>(), stored);
  EXPECT_EQ(quit(), 0);
}

// The menu is driven by its own keys: F10 opens the first menu (Quillmore), Down chooses its
// first item; Left from the first menu wraps round to the last (Help). Each menu needs a moment
// to appear before it takes the next key.
TEST_F(RealPageTest, TheMenuOpensAboutTheShortcutsAndSettingsInThePage) {
  start_and_wait_for_probe(1);
  const auto in_menu = [this](const std::string& key) {
    press(key);
    std::this_thread::sleep_for(400ms);
  };
  in_menu("F10");
  in_menu("Down");
  in_menu("Return");
  EXPECT_TRUE(wait_for("page-shows:about-modal", 1)) << failure_note();
  press("Escape");

  in_menu("F10");
  in_menu("Left");
  in_menu("Down");
  in_menu("Down");
  in_menu("Return");
  EXPECT_TRUE(wait_for("page-shows:shortcuts-modal", 1)) << failure_note();
  press("Escape");

  press("ctrl+comma");
  EXPECT_TRUE(wait_for("page-shows:settings-horizontal", 1)) << failure_note();
  EXPECT_EQ(quit(), 0);
}

TEST_F(RealPageTest, ImportCsvReadsTheFilePickedInTheNativeDialogAndExportCsvWritesTheChosenFile) {
  const fs::path picked = home_ / "lists" / "plan.csv";
  fs::create_directories(picked.parent_path());
  {
    std::ofstream out(picked);
    out << "Title,Status,Notes\ncsv-import-alpha,done,\"one, two\"\ncsv-import-beta,open,\n";
  }
  start_and_wait_for_probe(1);

  choose_menu_item("import_csv");
  answer_file_dialog("Open", picked, "ctrl+l");
  ASSERT_TRUE(wait_for("csv-import-alpha", 1)) << failure_note();
  ASSERT_TRUE(wait_for("csv-import-beta", 1)) << failure_note();

  const fs::path exported = home_ / "export.csv";
  choose_menu_item("export_csv");
  answer_file_dialog("Save", exported, "ctrl+a");
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!fs::exists(exported) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(100ms);
  }
  // The page holds only what it imported; the probe's own records were written behind its back.
  EXPECT_EQ(read_file(exported),
            "Title,Status,Project,Area,When,Deadline,Tags,Notes,Checklist\n"
            "csv-import-alpha,completed,Inbox,Inbox,,,,\"one, two\",\n"
            "csv-import-beta,open,Inbox,Inbox,,,,,")
      << failure_note();
  EXPECT_EQ(quit(), 0);
}

TEST_F(RealPageTest, InstallSampleDataFromTheHelpMenuInstallsTheSample) {
  start_and_wait_for_probe(1);
  choose_menu_item("install_sample");
  for (const char* title : {"Welcome to Quillmore! Click a task to view its details",
                            "Drag tasks between projects to organize them", "Plan the week ahead",
                            "Review and respond to messages", "Set a goal for this month",
                            "Schedule time for a hobby"}) {
    EXPECT_TRUE(wait_for(title, 1)) << title << "; " << failure_note();
  }
  EXPECT_EQ(quit(), 0);
  for (const char* title : {"Plan the week ahead", "Schedule time for a hobby"}) {
    EXPECT_EQ(count_of(titles(), title), 1u) << title;
  }
}

TEST_F(RealPageTest, ABarMovedWithThePointerMovesBothItsDatesInTheStore) {
  start_and_wait_for_probe(1);
  ASSERT_EQ(quit(), 0);
  const std::string title = "timeline-drag-me";
  ASSERT_TRUE(execute(db_file(),
                      "INSERT INTO tasks (id, project_id, title, \"when\", deadline) VALUES "
                      "('7a3f0c1e-0000-4000-8000-000000000001', 'project-inbox', '" +
                          title + "', '" + day_text(0) + "', '" + day_text(2) + "')"));
  const std::string moved = day_text(3) + " " + day_text(5);

  // The probe shows the timeline and reports the bar; a first pointer move tells where the page
  // sits inside the window.
  start_and_wait_for_probe(2);
  const std::string bar_record = wait_for_record("probe-bar:");
  ASSERT_FALSE(bar_record.empty()) << failure_note();
  const auto bar = numbers_after(bar_record, "probe-bar:");
  ASSERT_EQ(bar.size(), 4u) << bar_record;
  pointer({"mousemove", "400", "300"});
  const std::string pointer_record = wait_for_record("probe-pointer:");
  ASSERT_FALSE(pointer_record.empty()) << failure_note();
  const auto landed = numbers_after(pointer_record, "probe-pointer:");
  ASSERT_EQ(landed.size(), 2u) << pointer_record;
  const int x = bar[0] + bar[2] / 2 + (400 - landed[0]);
  const int y = bar[1] + bar[3] / 2 + (300 - landed[1]);

  // Three day columns of 40 pixels to the right, in steps, as a hand would.
  pointer({"mousemove", std::to_string(x), std::to_string(y)});
  pointer({"mousedown", "1"});
  for (int step = 1; step <= 6; ++step) {
    pointer({"mousemove", std::to_string(x + step * 20), std::to_string(y + 1)});
    std::this_thread::sleep_for(50ms);
  }
  pointer({"mouseup", "1"});
  EXPECT_TRUE(wait_for_dates(title, moved))
      << "dates: " << task_dates(db_file(), title) << "; " << failure_note();
  EXPECT_EQ(quit(), 0);
}

TEST_F(RealPageTest, CtrlZUndoesThePagesChangeOutsideFieldsAndTheTypingInsideOne) {
  start_and_wait_for_probe(1);
  const auto origin = page_origin();
  ASSERT_TRUE(origin.has_value()) << failure_note();
  const auto page = layout(1);
  ASSERT_TRUE(page.is_object() && page["quickAdd"].is_array()) << page.dump();

  click_at(middle(page["quickAdd"], *origin));
  ASSERT_TRUE(wait_for_state("\"focus\":\"inbox-quick-input\"")) << failure_note();
  type_keys("shift+f r e s h space t a s k");
  ASSERT_TRUE(wait_for_state("\"quickAdd\":\"Fresh task\"")) << failure_note();
  press("Return");
  ASSERT_TRUE(wait_for("Fresh task", 1)) << failure_note();

  // Inside the field Ctrl+Z takes back the typing; the page's change stays.
  type_keys("a b c");
  ASSERT_TRUE(wait_for_state("\"quickAdd\":\"abc\"")) << failure_note();
  press("ctrl+z");
  // A state after the typed one no longer holds the typed text.
  const auto undone_in_field = [&] {
    const auto all = titles();
    const auto holds_typed = [](const std::string& title) {
      return title.find("\"quickAdd\":\"abc\"") != std::string::npos;
    };
    const auto typed = std::ranges::find_if(all, holds_typed);
    return typed != all.end() &&
           std::any_of(std::next(typed), all.end(), [&](const std::string& title) {
             return title.starts_with("state:") && !holds_typed(title);
           });
  };
  const auto field_deadline = std::chrono::steady_clock::now() + 10s;
  while (!undone_in_field() && std::chrono::steady_clock::now() < field_deadline) {
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_TRUE(undone_in_field()) << failure_note();
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(count_of(titles(), "Fresh task"), 1u) << failure_note();

  // Out of the field, Ctrl+Z undoes the page's last change: the new task goes again.
  click_at(middle(page["columnTitle"], *origin));
  press("ctrl+z");
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (count_of(titles(), "Fresh task") > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(count_of(titles(), "Fresh task"), 0u) << failure_note();
  EXPECT_EQ(quit(), 0);
}

TEST_F(RealPageTest, TheMenuAcceleratorsDoTheirActionsInThePage) {
  start_and_wait_for_probe(1);
  ASSERT_TRUE(wait_for_state("\"panel\":\"none\"")) << failure_note();
  const std::pair<const char*, const char*> steps[] = {
      {"ctrl+n", "\"panel\":\"task-form\""},
      {"ctrl+shift+n", "\"panel\":\"project-form\""},
      {"ctrl+alt+n", "\"panel\":\"area-form\""},
      {"ctrl+2", "\"view\":\"Timeline View\""},
      {"ctrl+backslash", "\"sidebar\":\"collapsed\""},
      {"ctrl+equal", "\"scale\":\"1.35\""},
  };
  for (const auto& [keys, shown] : steps) {
    press(keys);
    EXPECT_TRUE(wait_for_state(shown))
        << keys << " never showed " << shown << "; " << failure_note();
  }
  EXPECT_EQ(quit(), 0);
}

TEST_F(RealPageTest, ARightClickShowsNoWebViewMenu) {
  start_and_wait_for_probe(1);
  const auto origin = page_origin();
  ASSERT_TRUE(origin.has_value()) << failure_note();
  const auto page = layout(1);
  ASSERT_TRUE(page.is_object() && page["columnTitle"].is_array()) << page.dump();
  const auto visible_windows = [&] {
    run({"sh", "-c",
         "xdotool search --onlyvisible --name '.*' > '" + (root_ / "windows").string() + "'"},
        env_, 10s);
    const auto listed = read_file(root_ / "windows");
    return std::ranges::count(listed, '\n');
  };
  const auto before = visible_windows();
  click_at(middle(page["columnTitle"], *origin), "3");
  ASSERT_TRUE(wait_for("contextmenu-prevented:true", 1)) << failure_note();
  std::this_thread::sleep_for(500ms);
  // A menu of the web view would be a window of its own.
  EXPECT_EQ(visible_windows(), before);
  EXPECT_EQ(count_of(titles(), "contextmenu-prevented:false"), 0u);
  press("Escape");
  EXPECT_EQ(quit(), 0);
}

TEST_F(RealPageTest, ATaskDraggedOntoAnotherColumnMovesToItsProject) {
  start_and_wait_for_probe(1);
  ASSERT_EQ(quit(), 0);
  ASSERT_TRUE(
      execute(db_file(),
              "INSERT INTO areas (id, title, sort_order) VALUES ('a-work', 'Work', 1);"
              "INSERT INTO projects (id, area_id, title) VALUES ('p-target', 'a-work', 'Target');"
              "INSERT INTO tasks (id, project_id, title, \"when\") VALUES "
              "('t-drag', 'project-inbox', 'Drag me', 'Today'),"
              "('t-there', 'p-target', 'Already there', 'Today');"));
  start_and_wait_for_probe(2);
  const auto origin = page_origin();
  ASSERT_TRUE(origin.has_value()) << failure_note();
  const auto page = layout(2);
  ASSERT_TRUE(page.is_object() && page["cards"].contains("t-drag") &&
              page["columns"].contains("p-target"))
      << page.dump();

  const auto from = middle(page["cards"]["t-drag"], *origin);
  const auto column = page["columns"]["p-target"];
  // Below the card already in the target column, inside its body.
  const std::pair<int, int> to{origin->first + column[0].get<int>() + column[2].get<int>() / 2,
                               origin->second + column[1].get<int>() + 200};
  mouse({"mousemove", std::to_string(from.first), std::to_string(from.second)});
  mouse({"mousedown", "1"});
  // WebKitGTK starts a drag only after the pointer has moved a few pixels with the button held,
  // and follows it through motion events: small steps with pauses, as a hand would.
  constexpr int STEPS = 30;
  for (int step = 1; step <= STEPS; ++step) {
    const int x = from.first + (to.first - from.first) * step / STEPS;
    const int y = from.second + (to.second - from.second) * step / STEPS;
    mouse({"mousemove", std::to_string(x), std::to_string(y)});
    std::this_thread::sleep_for(40ms);
  }
  std::this_thread::sleep_for(300ms);
  mouse({"mouseup", "1"});

  const auto moved = [&] {
    return query_text(db_file(), "SELECT project_id FROM tasks WHERE id = 't-drag'");
  };
  const auto deadline = std::chrono::steady_clock::now() + 15s;
  while (moved() != "p-target" && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(moved(), "p-target") << failure_note();
  EXPECT_EQ(quit(), 0);
}

TEST_F(RealPageTest, ATimelineOfYearsAndThousandsOfRowsScrolledWithTheWheelShowsItsFarEnd) {
  start_and_wait_for_probe(1);
  ASSERT_EQ(quit(), 0);
  // Two sections of runs of rows, and a last task three years away: over a thousand days.
  std::string sql =
      "INSERT INTO areas (id, title, sort_order) VALUES ('a-far', 'Far', 1);"
      "INSERT INTO projects (id, area_id, title, sort_order) VALUES ('p-far', 'a-far', 'Far', 0);";
  for (int t = 0; t < 600; ++t) {
    sql += "INSERT INTO tasks (id, project_id, title, \"when\", sort_order) VALUES ('t-far-" +
           std::to_string(t) + "', 'p-far', 'row " + std::to_string(t) + "', '" + day_text(0) +
           "', " + std::to_string(t) + ");";
  }
  sql +=
      "INSERT INTO tasks (id, project_id, title, \"when\", deadline, sort_order) VALUES "
      "('t-far-end', 'p-far', 'timeline-far-end', '" +
      day_text(1100) + "', '" + day_text(1102) + "', 600);";
  ASSERT_TRUE(execute(db_file(), sql));
  start_and_wait_for_probe(2);
  press("F6");
  const auto opened = wait_for_json_record("probe-timeline:");
  ASSERT_TRUE(opened.is_object()) << failure_note();
  ASSERT_GT(opened["days"].get<int>(), 1100) << opened.dump();
  EXPECT_LT(opened["headerCells"].get<int>(), opened["days"].get<int>() / 4) << opened.dump();

  // The wheel over the rows, down and to the right (buttons 5 and 7), past both ends.
  const auto offset = page_to_window();
  ASSERT_TRUE(offset.has_value()) << failure_note();
  pointer_to(opened["box"]["x"].get<int>() + offset->first,
             opened["box"]["y"].get<int>() + offset->second);
  ASSERT_EQ(run({"xdotool", "click", "--repeat", "1500", "--delay", "1", "5"}, env_, 60s), 0);
  ASSERT_EQ(run({"xdotool", "click", "--repeat", "2500", "--delay", "1", "7"}, env_, 60s), 0);
  std::this_thread::sleep_for(1s);
  press("F6");
  const auto sight = wait_for_json_record("probe-sight:");
  ASSERT_TRUE(sight.is_object()) << failure_note();
  EXPECT_TRUE(sight["atEnd"].get<bool>()) << sight.dump();
  EXPECT_EQ(sight["waitingInSight"].get<int>(), 0) << sight.dump();
  EXPECT_EQ(sight["daysWithoutHeader"].get<int>(), 0) << sight.dump();
  EXPECT_TRUE(sight["farBarInSight"].get<bool>()) << sight.dump();
  EXPECT_EQ(quit(), 0);
}

TEST_F(RealPageTest, ABarLiftedAndScrolledUnderLandsOnTheRowUnderThePointer) {
  start_and_wait_for_probe(1);
  ASSERT_EQ(quit(), 0);
  // Twenty small projects, so that the row under a still pointer belongs to another project
  // after any scroll of more than a few rows.
  std::string sql = "INSERT INTO areas (id, title, sort_order) VALUES ('a-lift', 'Lift', 1);";
  for (int p = 0; p < 20; ++p) {
    const std::string project = "p-lift-" + std::to_string(p);
    sql += "INSERT INTO projects (id, area_id, title, sort_order) VALUES ('" + project +
           "', 'a-lift', 'Lift " + std::to_string(p) + "', " + std::to_string(p) + ");";
    for (int t = 0; t < 2; ++t) {
      const bool lifted = p == 0 && t == 0;
      sql += "INSERT INTO tasks (id, project_id, title, \"when\", sort_order) VALUES ('t-lift-" +
             std::to_string(p) + "-" + std::to_string(t) + "', '" + project + "', '" +
             (lifted ? std::string("timeline-lift-me") : "row " + std::to_string(t)) + "', '" +
             day_text(0) + "', " + std::to_string(t) + ");";
    }
  }
  ASSERT_TRUE(execute(db_file(), sql));
  start_and_wait_for_probe(2);
  press("F7");
  const auto lift = wait_for_json_record("probe-lift:");
  ASSERT_TRUE(lift.is_object()) << failure_note();

  const auto offset = page_to_window();
  ASSERT_TRUE(offset.has_value()) << failure_note();
  const int x = lift["bar"]["x"].get<int>() + offset->first;
  const int y = lift["bar"]["y"].get<int>() + offset->second;

  // Lifted by 30 pixels (more up or down than sideways), then the rows scroll under the held
  // pointer (the web view takes no wheel while a button is held, so the probe scrolls them on
  // F7, pressed without the usual clearing of held buttons), and the pointer moves once more
  // before the release.
  pointer_to(x, y);
  button("mousedown");
  for (int step = 1; step <= 6; ++step) {
    pointer_to(x, y + step * 5);
    std::this_thread::sleep_for(40ms);
  }
  ASSERT_EQ(run({"xdotool", "key", "F7"}, env_, 10s), 0);
  std::this_thread::sleep_for(300ms);
  pointer_to(x + 1, y + 30);
  std::this_thread::sleep_for(100ms);
  button("mouseup");

  const auto release = wait_for_json_record("probe-release:");
  ASSERT_TRUE(release.is_object()) << failure_note();
  ASSERT_GT(release["scrolled"].get<double>(), lift["scrolled"].get<double>()) << release.dump();
  const std::string under = release["project"].get<std::string>();
  ASSERT_FALSE(under.empty()) << release.dump();
  EXPECT_NE(under, "p-lift-0") << "the scroll left the same project under the pointer";
  const auto landed = [&] {
    return query_text(db_file(), "SELECT project_id FROM tasks WHERE title = 'timeline-lift-me'");
  };
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (landed() != under && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(landed(), under) << release.dump() << failure_note();
  EXPECT_EQ(quit(), 0);
}

// xdotool's shift+Tab is ISO_Left_Tab, which WebKitGTK reports as key "Unidentified" with the
// code "Tab"; inside a question Tab must stay on its buttons, with the view behind unchanged.
TEST_F(RealPageTest, ShiftTabSwitchesTheViewAndTabStaysInsideAQuestion) {
  // The second start shows the records of the first as cards, one of which is asked about.
  start_and_wait_for_probe(1);
  ASSERT_EQ(quit(), 0);
  start_and_wait_for_probe(2);
  ASSERT_TRUE(wait_for_latest("view", "Task View")) << failure_note();
  press("shift+Tab");
  EXPECT_TRUE(wait_for_latest("view", "Timeline View")) << failure_note();
  press("1");
  ASSERT_TRUE(wait_for_latest("view", "Task View")) << failure_note();

  const auto origin = page_origin();
  ASSERT_TRUE(origin.has_value()) << failure_note();
  const auto page = layout(2);
  ASSERT_TRUE(page.is_object() && page["cards"].is_object() && !page["cards"].empty())
      << page.dump();
  // The topmost card, which is surely drawn inside the window.
  nlohmann::json top = page["cards"].begin().value();
  for (const auto& [id, rect] : page["cards"].items()) {
    if (rect[1].get<int>() < top[1].get<int>()) top = rect;
  }
  const std::size_t before = titles().size();
  click_at(middle(top, *origin), "3");
  // The menu has the focus: Up wraps round to Delete, Return runs it, which asks.
  std::this_thread::sleep_for(300ms);
  press("Up");
  press("Return");
  ASSERT_TRUE(wait_for_latest("dialog", "confirm-overlay")) << failure_note();
  ASSERT_TRUE(wait_for_latest("focus", "danger")) << failure_note();
  for (int i = 0; i < 3; ++i) press("Tab");
  // Delete, then Cancel, Delete, Cancel.
  EXPECT_TRUE(wait_for_latest("focus", "btn-secondary")) << failure_note();
  std::this_thread::sleep_for(500ms);
  const auto state = latest_state();
  EXPECT_EQ(state.value("view", ""), "Task View") << state.dump();
  EXPECT_EQ(state.value("dialog", ""), "confirm-overlay") << state.dump();
  press("Escape");
  EXPECT_TRUE(wait_for_latest("dialog", "")) << failure_note();
  // Nothing was deleted: every record the probe made is still there.
  EXPECT_GE(titles().size(), before);
  EXPECT_EQ(quit(), 0);
}

// Edit › Select All selects a focused field's text; on the board it selects nothing.
TEST_F(RealPageTest, SelectAllFromTheMenuSelectsTheFocusedFieldOnly) {
  start_and_wait_for_probe(1);
  const auto origin = page_origin();
  ASSERT_TRUE(origin.has_value()) << failure_note();
  const auto page = layout(1);
  ASSERT_TRUE(page.is_object() && page["quickAdd"].is_array()) << page.dump();
  click_at(middle(page["columnTitle"], *origin));
  choose_menu_item("select_all");
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(latest_state().value("pageSelection", -1), 0) << failure_note();

  click_at(middle(page["quickAdd"], *origin));
  ASSERT_TRUE(wait_for_latest("focus", "inbox-quick-input")) << failure_note();
  type_keys("a b c");
  ASSERT_TRUE(wait_for_state("\"quickAdd\":\"abc\"")) << failure_note();
  choose_menu_item("select_all");
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (latest_state().value("fieldSelection", 0) != 3 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(latest_state().value("fieldSelection", 0), 3) << failure_note();
  EXPECT_EQ(quit(), 0);
}

TEST_F(RealPageTest, TheShortcutsDialogNamesCtrlShiftAndAlt) {
  start_and_wait_for_probe(1);
  press("ctrl+shift+slash");
  ASSERT_TRUE(wait_for_latest("dialog", "shortcuts-modal")) << failure_note();
  std::string keys;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (keys.empty() && std::chrono::steady_clock::now() < deadline) {
    keys = latest_state().value("shortcutKeys", "");
    std::this_thread::sleep_for(100ms);
  }
  for (const char* name : {"Ctrl", "Shift", "Alt"}) {
    EXPECT_NE(keys.find(name), std::string::npos) << name << " in " << keys;
  }
  for (const char* mac : {"\u2318", "\u21e7", "\u2325"}) {
    EXPECT_EQ(keys.find(mac), std::string::npos) << keys;
  }
  EXPECT_EQ(quit(), 0);
}

TEST_F(RealPageTest, ATaskDraggedFromThePlannerListOntoASlotIsPlannedInTheStore) {
  // The second start lists the tasks the probe recorded at the first.
  start_and_wait_for_probe(1);
  ASSERT_EQ(quit(), 0);
  start_and_wait_for_probe(2);
  press("F9");
  const auto planner = wait_for_json_record("probe-planner:");
  ASSERT_TRUE(planner.is_object()) << failure_note();

  const auto offset = page_to_window();
  ASSERT_TRUE(offset.has_value()) << failure_note();
  const auto [dx, dy] = *offset;

  // WebKitGTK starts an HTML drag only from moves it sees one by one.
  const int from_x = planner["card"]["x"].get<int>() + dx,
            from_y = planner["card"]["y"].get<int>() + dy;
  const int to_x = planner["slot"]["x"].get<int>() + dx,
            to_y = planner["slot"]["y"].get<int>() + dy;
  pointer_to(from_x, from_y);
  std::this_thread::sleep_for(200ms);
  button("mousedown");
  constexpr int STEPS = 25;
  for (int step = 1; step <= STEPS; step += 1) {
    pointer_to(from_x + (to_x - from_x) * step / STEPS, from_y + (to_y - from_y) * step / STEPS);
    std::this_thread::sleep_for(40ms);
  }
  std::this_thread::sleep_for(300ms);
  button("mouseup");

  // Grid index 2 with the default hours (9:00 AM on) is slot 20; a free stretch gives two
  // slots.
  const auto task_id = planner["taskId"].get<std::string>();
  std::vector<StoredBlock> blocks;
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (blocks.empty() && std::chrono::steady_clock::now() < deadline) {
    blocks = time_blocks(db_file());
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_EQ(blocks.size(), 1u) << failure_note();
  EXPECT_EQ(blocks[0].task_id, task_id);
  EXPECT_EQ(blocks[0].date, local_day());
  EXPECT_EQ(blocks[0].start_slot, 20);
  EXPECT_EQ(blocks[0].end_slot, 22);
  EXPECT_EQ(quit(), 0);
}

// The Edit menu's Undo reaches the page's own history, as Ctrl+Z does.
TEST_F(RealPageTest, EditUndoFromTheMenuTakesBackATimeboxResizeInTheStore) {
  start_and_wait_for_probe(1);
  ASSERT_EQ(quit(), 0);
  // A free block from 10:00 to 10:30 AM, shown on every day.
  ASSERT_TRUE(execute(db_file(),
                      "INSERT INTO timeblocks (id, title, start_slot, end_slot, color) VALUES "
                      "('3c9d2a7e-0000-4000-8000-000000000001', 'Focus', 20, 21, '#5c6bc0')"));
  const auto end_slot = [&] {
    return query_text(db_file(), "SELECT end_slot FROM timeblocks WHERE title = 'Focus'")
        .value_or("");
  };
  const auto wait_for_end_slot = [&](const std::string& wanted) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (end_slot() != wanted && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(100ms);
    }
    return end_slot() == wanted;
  };
  start_and_wait_for_probe(2);
  press("F8");
  const auto probe = wait_for_json_record("probe-resize:");
  ASSERT_TRUE(probe.is_object()) << failure_note();

  const auto offset = page_to_window();
  ASSERT_TRUE(offset.has_value()) << failure_note();
  const int x = probe["handle"]["x"].get<int>() + offset->first;
  const int y = probe["handle"]["y"].get<int>() + offset->second;
  const int slot = static_cast<int>(probe["slot"].get<double>());

  // Two slots further down, in steps a hand would make.
  pointer_to(x, y);
  std::this_thread::sleep_for(200ms);
  button("mousedown");
  for (int step = 1; step <= 8; ++step) {
    pointer_to(x, y + step * slot / 4);
    std::this_thread::sleep_for(40ms);
  }
  button("mouseup");
  ASSERT_TRUE(wait_for_end_slot("23")) << "end slot " << end_slot() << "; " << failure_note();

  choose_menu_item("undo");
  EXPECT_TRUE(wait_for_end_slot("21")) << "end slot " << end_slot() << "; " << failure_note();
  choose_menu_item("redo");
  EXPECT_TRUE(wait_for_end_slot("23")) << "end slot " << end_slot() << "; " << failure_note();
  EXPECT_EQ(quit(), 0);
}

}  // namespace
}  // namespace window_test
