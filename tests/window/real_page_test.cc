// The program's start-up with the real built page, in a real window under Xvfb. A probe script
// packed beside the page records what the page rendered, and the menu events it hears, as tasks
// in the database, which these tests read.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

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

  void press(const std::string& keys) {
    ASSERT_EQ(run({"xdotool", "key", "--clearmodifiers", keys}, env_, 10s), 0);
  }

  // Waits for the first record starting with `prefix` and yields the JSON after it.
  nlohmann::json wait_for_record(std::string_view prefix) const {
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

TEST_F(RealPageTest, ATaskDraggedFromThePlannerListOntoASlotIsPlannedInTheStore) {
  // The second start lists the tasks the probe recorded at the first.
  start_and_wait_for_probe(1);
  ASSERT_EQ(quit(), 0);
  start_and_wait_for_probe(2);
  press("F9");
  const auto planner = wait_for_record("probe-planner:");
  ASSERT_TRUE(planner.is_object()) << failure_note();

  // Page coordinates onto the window's: where a known window point lands on the page.
  constexpr int CALIBRATION = 300;
  pointer_to(CALIBRATION, CALIBRATION);
  const auto pointer = wait_for_record("probe-pointer:");
  ASSERT_TRUE(pointer.is_object()) << failure_note();
  const int dx = CALIBRATION - pointer["x"].get<int>();
  const int dy = CALIBRATION - pointer["y"].get<int>();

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

  // Grid index 2 with the default hours (9:00 AM on) is slot 20; a free stretch gives two slots.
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

}  // namespace
}  // namespace window_test
