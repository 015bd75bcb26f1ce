// What a week of use in the desktop window found, each step done with the pointer and keys as a
// user would and checked in the database file, or where the database cannot tell, in what the
// page shows. A watching probe beside the page writes what it shows as headings of the Inbox
// project (see probe/week_probe.js), which the page never holds.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "driving.h"
#include "harness.h"
#include "probe_records.h"
#include "window_fixture.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

class WeekOfUseTest : public WindowFixture {
 protected:
  // The probe's records so far, without their prefix, in the order they were made.
  std::vector<std::string> records() const {
    return probe_records(db_file(),
                         "SELECT title FROM headings WHERE title LIKE 'week|%' "
                         "ORDER BY rowid");
  }

  std::string failure_note() const {
    std::string note = "stderr: " + read_file(root_ / "stderr.txt") + "\nlast records:";
    const auto all = records();
    for (std::size_t i = all.size() > 4 ? all.size() - 4 : 0; i < all.size(); ++i) {
      note += "\n  " + all[i].substr(0, 1500);
    }
    return note;
  }

  // What the page showed first after record `since` that satisfies `holds`; null when it
  // never did within `wait`.
  json wait_for_shown(const std::function<bool(const json&)>& holds, std::size_t since = 0,
                      std::chrono::seconds wait = 20s) const {
    return wait_for_shown_in([this] { return records(); }, holds, since, wait);
  }

  // What the page shows once it shows `target` (as "kind:name").
  json wait_for_target(const std::string& target, std::size_t since = 0) const {
    return wait_for_shown([&](const json& s) { return s["targets"].contains(target); }, since);
  }

  // The first start makes the database with its Inbox; the program quits again so that `sql`
  // can seed it, and the second start shows what was seeded.
  void start_seeded(const std::string& sql) {
    app_ = spawn({WEEK_APP}, env_, root_ / "stdout.txt", root_ / "stderr.txt");
    ASSERT_GT(app_, 0);
    ASSERT_TRUE(focus_window(env_, root_ / "window-id").has_value()) << failure_note();
    ASSERT_TRUE(wait_for_ready(1)) << failure_note();
    ASSERT_EQ(quit(), 0);
    ASSERT_TRUE(execute(db_file(), sql));
    app_ = spawn({WEEK_APP}, env_, root_ / "stdout.txt", root_ / "stderr.txt");
    ASSERT_GT(app_, 0);
    ASSERT_TRUE(focus_window(env_, root_ / "window-id").has_value()) << failure_note();
    ASSERT_TRUE(wait_for_ready(2)) << failure_note();
    since_ = records().size();
  }

  bool wait_for_ready(std::size_t count) const {
    const auto deadline = std::chrono::steady_clock::now() + 25s;
    while (std::chrono::steady_clock::now() < deadline) {
      std::size_t seen = 0;
      for (const auto& text : records()) seen += text.starts_with("ready:") ? 1 : 0;
      if (seen >= count) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  std::optional<int> quit() {
    focus_window(env_, root_ / "window-id");
    press(env_, "ctrl+q");
    auto status = wait_exit(app_, 15s);
    if (status) {
      wait_group_gone(app_, 10s);
      app_ = -1;
    }
    return status;
  }

  // Where the page's (0, 0) lies on the screen, learnt once.
  std::optional<std::pair<int, int>> page_origin() {
    if (origin_) return origin_;
    origin_ = find_page_origin(env_, [this] { return records(); });
    return origin_;
  }

  void move_to(int x, int y) {
    ASSERT_EQ(run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}, env_, 10s), 0);
  }

  // The screen point at the middle of the page rectangle [left, top, width, height], or `dy`
  // pixels below its top when given.
  std::pair<int, int> on_screen(const json& rect, std::optional<int> dy = std::nullopt) {
    const auto origin = page_origin();
    EXPECT_TRUE(origin.has_value()) << "the page saw no pointer move; " << failure_note();
    if (!origin || !rect.is_array() || rect.size() != 4) return {0, 0};
    return {origin->first + rect[0].get<int>() + rect[2].get<int>() / 2,
            origin->second + rect[1].get<int>() + dy.value_or(rect[3].get<int>() / 2)};
  }

  // Waits for `target` and clicks its middle; yields the index of the next record.
  std::size_t click(const std::string& target, std::size_t since) {
    const json shown = wait_for_target(target, since);
    EXPECT_TRUE(shown.is_object()) << "no " << target << "; " << failure_note();
    if (!shown.is_object()) return since;
    const auto [x, y] = on_screen(shown["targets"][target]);
    const std::size_t next = records().size();
    move_to(x, y);
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(run({"xdotool", "click", "1"}, env_, 10s), 0);
    return next;
  }

  // Waits until `sql` yields `expected` in the database file.
  std::optional<std::string> stored_eventually(const std::string& sql,
                                               const std::string& expected) {
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    auto value = query_text(db_file(), sql);
    while (value != expected && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(100ms);
      value = query_text(db_file(), sql);
    }
    return value;
  }

  std::optional<std::pair<int, int>> origin_;
  std::size_t since_ = 0;
};

TEST_F(WeekOfUseTest, LeavingDirtySettingsForASidebarProjectAsksOnce) {
  ASSERT_NO_FATAL_FAILURE(start_seeded(
      "INSERT INTO areas (id, title, sort_order) VALUES ('a-home', 'Home', 1);"
      "INSERT INTO projects (id, area_id, title) VALUES ('p-tasks', 'a-home', 'Tasks');"
      "INSERT INTO tasks (id, project_id, title) VALUES ('t-one', 'p-tasks', 'Sort the mail');"));
  std::size_t at = click("gear:settings", since_);
  at = click("check:Hide Empty Columns", at);
  at = click("project:Tasks", at);
  const json asked =
      wait_for_shown([](const json& s) { return s["question"] == "Save settings changes?"; }, at);
  ASSERT_TRUE(asked.is_object()) << failure_note();
  at = click("answer:Discard", at);
  const json after = wait_for_shown(
      [](const json& s) { return s["question"] == "" && s["panel"] == "Tasks"; }, at, 8s);
  ASSERT_TRUE(after.is_object()) << "the project did not open after one Discard; "
                                 << failure_note();
  EXPECT_EQ(after["asked"], 1) << failure_note();
  EXPECT_EQ(quit(), 0);
}

TEST_F(WeekOfUseTest, ATagDeletedAndItsNameTakenByARenameLeavesItsTasks) {
  ASSERT_NO_FATAL_FAILURE(
      start_seeded("DELETE FROM tag_definitions;"
                   "INSERT INTO tag_definitions (id, label, color, sort_order) VALUES "
                   "('g-focus', 'focus', '#40e0cf', 0), ('g-urgent', 'urgent', '#ff6b5c', 1),"
                   "('g-design', 'design', '#b07cff', 2);"
                   "INSERT INTO tasks (id, project_id, title, tags) VALUES "
                   "('t-deep', 'project-inbox', 'Deep work', '[\"focus\"]'),"
                   "('t-fire', 'project-inbox', 'Put out the fire', '[\"urgent\",\"design\"]');"));
  std::size_t at = click("gear:tags", since_);
  at = click("chip-x:Delete focus", at);
  at = click("chip:urgent", at);
  at = click("field:Tag label", at);
  ASSERT_TRUE(press(env_, "ctrl+a"));
  ASSERT_TRUE(type_text(env_, "focus"));
  ASSERT_TRUE(wait_for_shown([](const json& s) { return s["targets"].contains("chip:focus"); }, at)
                  .is_object())
      << failure_note();
  click("button:Save", at);
  EXPECT_EQ(stored_eventually("SELECT group_concat(label, ',') FROM (SELECT label FROM "
                              "tag_definitions ORDER BY sort_order)",
                              "focus,design"),
            "focus,design");
  EXPECT_EQ(
      stored_eventually("SELECT tags FROM tasks WHERE id = 't-fire'", "[\"focus\",\"design\"]"),
      "[\"focus\",\"design\"]");
  EXPECT_EQ(stored_eventually("SELECT tags FROM tasks WHERE id = 't-deep'", "[]"), "[]");
  EXPECT_EQ(quit(), 0);
}

TEST_F(WeekOfUseTest, ProjectsImportedWithoutAnAreaColumnCanBeReachedAndOpened) {
  ASSERT_NO_FATAL_FAILURE(
      start_seeded("INSERT INTO areas (id, title, sort_order) VALUES ('a-home', 'Home', 1);"));
  const fs::path file = home_ / "tasks.csv";
  std::ofstream(file) << "Task Name,Notes,Due Date,Tags,Project,Status\n"
                      << "Water the plants,,,"
                      << ",Garden,open\n"
                      << "Renew the lease,call first," << day_text(9) << ",,Flat,open\n";
  ASSERT_TRUE(choose_menu_item(env_, "import_csv")) << failure_note();
  ASSERT_TRUE(answer_file_dialog(env_, "Open", file, "ctrl+l")) << failure_note();
  focus_window(env_, root_ / "window-id");
  std::size_t at = click("answer:Import 2 Tasks", since_);
  ASSERT_EQ(stored_eventually("SELECT count(*) FROM tasks", "2"), "2");
  // The import cannot tell their area, so they are in the Inbox area, as stores already hold them.
  EXPECT_EQ(query_text(db_file(),
                       "SELECT group_concat(area_id) FROM projects WHERE title IN "
                       "('Garden', 'Flat')"),
            "area-inbox,area-inbox");

  // The whole board shows both columns: a click on a title opens that project's form.
  at = click("column:Garden", at);
  EXPECT_TRUE(wait_for_shown([](const json& s) { return s["panel"] == "Garden"; }, at).is_object())
      << "the project's column did not open its form; " << failure_note();
  at = click("project:Flat", at);
  EXPECT_TRUE(wait_for_shown([](const json& s) { return s["panel"] == "Flat"; }, at).is_object())
      << "the project's form did not open; " << failure_note();
  at = click("view:Timeline View", at);
  const json timeline = wait_for_shown(
      [](const json& s) {
        const auto& labels = s["timeline"];
        return std::ranges::find(labels, json("Renew the lease")) != labels.end();
      },
      at);
  ASSERT_TRUE(timeline.is_object()) << "the imported task has no Timeline row; " << failure_note();
  for (const auto* label : {"Garden", "Flat"}) {
    EXPECT_NE(std::ranges::find_if(timeline["timeline"],
                                   [&](const json& l) {
                                     return l.get<std::string>().find(label) != std::string::npos;
                                   }),
              timeline["timeline"].end())
        << label << " " << timeline["timeline"].dump();
  }
  EXPECT_EQ(quit(), 0);
}

TEST_F(WeekOfUseTest, UndoAfterAProjectDeleteSaysWhatItUndid) {
  ASSERT_NO_FATAL_FAILURE(start_seeded(
      "INSERT INTO areas (id, title, sort_order) VALUES ('a-work', 'Work', 1);"
      "INSERT INTO projects (id, area_id, title, sort_order) VALUES "
      "('p-errands', 'a-work', 'Errands', 0), ('p-old', 'a-work', 'Old plans', 1);"
      "INSERT INTO tasks (id, project_id, title) VALUES ('t-milk', 'p-errands', 'Buy milk');"));
  std::size_t at = click("card:Buy milk", since_);
  ASSERT_TRUE(
      wait_for_shown([](const json& s) { return s["panel"] == "Buy milk"; }, at).is_object())
      << failure_note();
  ASSERT_TRUE(press(env_, "c"));
  ASSERT_EQ(stored_eventually("SELECT status FROM tasks WHERE id = 't-milk'", "completed"),
            "completed");
  at = click("project:Old plans", at);
  at = click("button:Edit", at);
  at = click("button:Delete", at);
  ASSERT_TRUE(
      wait_for_shown([](const json& s) { return s["question"] == "Delete \"Old plans\"?"; }, at)
          .is_object())
      << failure_note();
  at = click("answer:Delete", at);
  ASSERT_EQ(stored_eventually("SELECT count(*) FROM projects WHERE id = 'p-old'", "0"), "0");

  ASSERT_TRUE(press(env_, "ctrl+z"));
  const json told = wait_for_shown(
      [](const json& s) {
        return std::ranges::find(s["notices"], json("Undo: Update \"Buy milk\"")) !=
               s["notices"].end();
      },
      at, 8s);
  EXPECT_TRUE(told.is_object()) << "no notice says what Undo did; " << failure_note();
  EXPECT_EQ(stored_eventually("SELECT status FROM tasks WHERE id = 't-milk'", "open"), "open");
  EXPECT_EQ(query_text(db_file(), "SELECT count(*) FROM projects WHERE id = 'p-old'"), "0");
  EXPECT_EQ(quit(), 0);
}

TEST_F(WeekOfUseTest, AOneSlotFreeBlockIsSelectedByAClickAndDeletedWithTheKey) {
  ASSERT_NO_FATAL_FAILURE(start_seeded(
      "INSERT INTO timeblocks (id, title, start_slot, end_slot, color) VALUES "
      "('b-coffee', 'Coffee', 20, 21, '#5c6bc0');"
      "INSERT INTO tasks (id, project_id, title) VALUES ('t-one', 'project-inbox', 'Plan');"));
  std::size_t at = click("view:Timebox View", since_);
  at = click("block:Coffee", at);
  const json selected =
      wait_for_shown([](const json& s) { return !s["selectedBlocks"].empty(); }, at, 8s);
  ASSERT_TRUE(selected.is_object()) << "the one-slot block was not selected; " << failure_note();
  ASSERT_TRUE(press(env_, "Delete"));
  EXPECT_EQ(stored_eventually("SELECT count(*) FROM timeblocks WHERE id = 'b-coffee'", "0"), "0");
  EXPECT_EQ(quit(), 0);
}

TEST_F(WeekOfUseTest, TheHoverPaneFollowsABlockMovedUnderThePointer) {
  // Lunch from 12:00 to 1:00 PM.
  ASSERT_NO_FATAL_FAILURE(start_seeded(
      "INSERT INTO timeblocks (id, title, start_slot, end_slot, color) VALUES "
      "('b-lunch', 'Lunch', 24, 26, '#66bb6a');"
      "INSERT INTO tasks (id, project_id, title) VALUES ('t-one', 'project-inbox', 'Plan');"));
  std::size_t at = click("view:Timebox View", since_);
  const json grid = wait_for_target("block:Lunch", at);
  ASSERT_TRUE(grid.is_object() && grid["targets"].contains("slot:12")) << failure_note();
  // Slot index 12 of the 9:00 AM grid is 3:00 PM.
  // Held by its middle, between its two edges' handles; dropped on the middle of 3:00 PM.
  const auto from = on_screen(grid["targets"]["block:Lunch"]);
  const auto to = on_screen(grid["targets"]["slot:12"]);
  move_to(from.first, from.second);
  ASSERT_TRUE(wait_for_shown(
                  [](const json& s) {
                    return std::ranges::find(s["hover"], json("12:00 PM – 1:00 PM")) !=
                           s["hover"].end();
                  },
                  at)
                  .is_object())
      << failure_note();
  ASSERT_EQ(run({"xdotool", "mousedown", "1"}, env_, 10s), 0);
  // WebKitGTK starts a drag only after the pointer has moved a few pixels with the button
  // held, and follows it through motion events: small steps with pauses, as a hand would.
  constexpr int STEPS = 30;
  for (int step = 1; step <= STEPS; ++step) {
    move_to(from.first + (to.first - from.first) * step / STEPS,
            from.second + (to.second - from.second) * step / STEPS);
    std::this_thread::sleep_for(40ms);
  }
  std::this_thread::sleep_for(300ms);
  ASSERT_EQ(run({"xdotool", "mouseup", "1"}, env_, 10s), 0);
  ASSERT_EQ(stored_eventually("SELECT start_slot || '-' || end_slot FROM timeblocks WHERE id = "
                              "'b-lunch'",
                              "30-32"),
            "30-32");
  const json followed = wait_for_shown(
      [](const json& s) {
        return std::ranges::find(s["hover"], json("3:00 PM – 4:00 PM")) != s["hover"].end();
      },
      at, 8s);
  EXPECT_TRUE(followed.is_object()) << "the hover pane kept the old times; " << failure_note();
  EXPECT_EQ(quit(), 0);
}

}  // namespace
}  // namespace window_test
