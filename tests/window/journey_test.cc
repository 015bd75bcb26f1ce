// Whole journeys through the program with the real built page in a real window, one at a time:
// what a user does with keys and pointer, checked in the database file and, where the database
// cannot tell, in what the page shows. A watching probe beside the page writes what it shows
// into the tag list (see probe/journey_probe.js).
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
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

// The titles of the sample data's six tasks.
const std::vector<std::string> SAMPLE_TASKS = {
    "Drag tasks between projects to organize them",
    "Plan the week ahead",
    "Review and respond to messages",
    "Schedule time for a hobby",
    "Set a goal for this month",
    "Welcome to Quillmore! Click a task to view its details",
};

bool contains_all(const json& titles, const std::vector<std::string>& wanted) {
  if (!titles.is_array()) return false;
  return std::ranges::all_of(wanted, [&](const std::string& title) {
    return std::ranges::find(titles, json(title)) != titles.end();
  });
}

std::vector<std::string> sorted(std::vector<std::string> list) {
  std::ranges::sort(list);
  return list;
}

// Geometry of an X window as xdotool reports it.
struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Geometry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << g.width << "x" << g.height << "+" << g.x << "+" << g.y;
}

class JourneyTest : public WindowFixture {
 protected:
  // The probe's records so far, without their prefix, in the order they were made.
  std::vector<std::string> records() const {
    return probe_records(db_file(),
                         "SELECT label FROM tag_definitions WHERE label LIKE "
                         "'journey|%' ORDER BY rowid");
  }

  std::string failure_note() const {
    std::string note = "stderr: " + read_file(root_ / "stderr.txt") + "\nrecords:";
    for (const auto& text : records()) note += "\n  " + text.substr(0, 300);
    return note;
  }

  // The index of the first record after `since` that starts with `prefix` and whose JSON (the
  // text after the prefix) satisfies `holds`; waited for.
  std::optional<std::size_t> wait_for_record(std::string_view prefix,
                                             const std::function<bool(const json&)>& holds,
                                             std::size_t since = 0) const {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
      const auto all = records();
      for (std::size_t i = since; i < all.size(); ++i) {
        if (!all[i].starts_with(prefix)) continue;
        const json value = json::parse(all[i].substr(prefix.size()), nullptr, false);
        if (!value.is_discarded() && holds(value)) return i;
      }
      std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
  }

  // What the page showed first after record `since` that satisfies `holds`; null when it
  // never did.
  json wait_for_shown(const std::function<bool(const json&)>& holds, std::size_t since = 0) {
    const auto found = wait_for_record("shown:", holds, since);
    return found ? json::parse(records()[*found].substr(6)) : json();
  }

  // A view showing every one of `titles`, with no dialog over it.
  json wait_for_view(const std::string& view, const std::vector<std::string>& titles,
                     std::size_t since = 0) {
    return wait_for_shown(
        [&](const json& shown) {
          return shown["view"] == view && shown["dialog"].empty() &&
                 contains_all(shown["titles"], titles);
        },
        since);
  }

  std::size_t loads() const {
    return static_cast<std::size_t>(std::ranges::count_if(
        records(), [](const std::string& text) { return text.starts_with("ready:"); }));
  }

  // Waits until the page has been loaded `count` times in this home; yields the index of the
  // last load's ready record.
  std::optional<std::size_t> wait_for_loads(std::size_t count) const {
    const auto deadline = std::chrono::steady_clock::now() + 25s;
    while (std::chrono::steady_clock::now() < deadline) {
      const auto all = records();
      std::size_t seen = 0;
      for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].starts_with("ready:") && ++seen == count) return i;
      }
      std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
  }

  // Starts the program and waits until its page has loaded; `ready_` is then the index of
  // that load's ready record.
  void start() {
    const std::size_t before = loads();
    origin_.reset();
    app_ = spawn({JOURNEY_APP}, env_, root_ / "stdout.txt", root_ / "stderr.txt");
    ASSERT_GT(app_, 0);
    const auto window = focus_window(env_, root_ / "window-id");
    ASSERT_TRUE(window.has_value()) << "no focused window; " << failure_note();
    window_id_ = *window;
    const auto ready = wait_for_loads(before + 1);
    ASSERT_TRUE(ready.has_value()) << "the page did not load; " << failure_note();
    ready_ = *ready;
  }

  // Quits with the menu's key and yields the exit status.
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

  // Clicks the middle of the page rectangle [left, top, width, height].
  void click(const json& rect) {
    ASSERT_TRUE(rect.is_array() && rect.size() == 4) << rect.dump();
    const auto origin = page_origin();
    ASSERT_TRUE(origin.has_value()) << "the page saw no pointer move; " << failure_note();
    const int x = origin->first + rect[0].get<int>() + rect[2].get<int>() / 2;
    const int y = origin->second + rect[1].get<int>() + rect[3].get<int>() / 2;
    ASSERT_EQ(run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}, env_, 10s), 0);
    std::this_thread::sleep_for(100ms);
    ASSERT_EQ(run({"xdotool", "click", "1"}, env_, 10s), 0);
  }

  // Answers the question over the page with the button or check box labelled `name`, once the
  // page shows it.
  void answer(const std::string& name, std::size_t since = 0) {
    const json shown =
        wait_for_shown([&](const json& s) { return s["dialog"].contains(name); }, since);
    ASSERT_TRUE(shown.is_object()) << "no \"" << name << "\" shown; " << failure_note();
    click(shown["dialog"][name]);
  }

  // A fresh store asks whether to install the sample data; this user starts with none.
  void start_fresh() {
    ASSERT_NO_FATAL_FAILURE(answer("No, start fresh"));
    ASSERT_TRUE(wait_for_view("Task View", {}).is_object()) << failure_note();
  }

  std::vector<std::string> stored_titles() const { return task_titles(db_file()); }

  bool wait_for_stored(const std::function<bool(const std::vector<std::string>&)>& holds) const {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (holds(stored_titles())) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  bool wait_for_stored_title(const std::string& title) const {
    return wait_for_stored(
        [&](const auto& titles) { return std::ranges::find(titles, title) != titles.end(); });
  }

  std::optional<Geometry> geometry() {
    const fs::path out = root_ / "geometry";
    if (run({"sh", "-c",
             "xdotool getwindowgeometry --shell " + window_id_ + " > '" + out.string() + "'"},
            env_, 10s) != 0) {
      return std::nullopt;
    }
    Geometry g;
    const std::string text = read_file(out);
    if (std::sscanf(text.c_str(), "WINDOW=%*d\nX=%d\nY=%d\nWIDTH=%d\nHEIGHT=%d", &g.x, &g.y,
                    &g.width, &g.height) != 4) {
      return std::nullopt;
    }
    return g;
  }

  // Resizes and moves the window as a window manager would for the user, and waits until it
  // is there.
  bool place_window(const Geometry& wanted) {
    run({"xdotool", "windowsize", window_id_, std::to_string(wanted.width),
         std::to_string(wanted.height)},
        env_, 10s);
    run({"xdotool", "windowmove", window_id_, std::to_string(wanted.x), std::to_string(wanted.y)},
        env_, 10s);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (geometry() == wanted) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  // Creates a task with the keyboard alone (the new-task key, the title, Enter) and waits
  // until it is stored and shown.
  void create_task_with_keys(const std::string& title) {
    ASSERT_TRUE(press(env_, "ctrl+n"));
    const json form = wait_for_shown([](const json& shown) {
      return shown["panel"] == "task-form" &&
             shown["focus"].get<std::string>().find("td-title-input") != std::string::npos;
    });
    ASSERT_TRUE(form.is_object()) << "the new task's title has no focus; " << failure_note();
    ASSERT_TRUE(type_text(env_, title));
    ASSERT_TRUE(press(env_, "Return"));
    ASSERT_TRUE(wait_for_stored_title(title)) << failure_note();
    // The record of the page showing the task is a command sent after the task's create, over
    // the same ordered channel: once it is stored, the create's answer was on its way back.
    ASSERT_TRUE(wait_for_view("Task View", {title}).is_object()) << failure_note();
  }

  std::string window_id_;
  std::size_t ready_ = 0;
  std::optional<std::pair<int, int>> origin_;  // of the current page load
};

TEST_F(JourneyTest, AFirstStartWithTheSampleDataShowsItInAllThreeViewsAndStoresIt) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(answer("Yes, show me around"));
  EXPECT_TRUE(wait_for_view("Task View", SAMPLE_TASKS).is_object()) << failure_note();
  // The views by their keys, as a user switches them.
  ASSERT_TRUE(press(env_, "2"));
  EXPECT_TRUE(wait_for_view("Timeline View", SAMPLE_TASKS).is_object()) << failure_note();
  ASSERT_TRUE(press(env_, "3"));
  // The planner lists today's tasks and draws the blocks planned for today.
  EXPECT_TRUE(
      wait_for_view("Timebox View", {"Plan the week ahead", "Review and respond to messages",
                                     "Set a goal for this month",
                                     "Welcome to Quillmore! Click a task to view its details"})
          .is_object())
      << failure_note();
  // And back through the View menu's accelerator.
  const std::size_t since = records().size();
  ASSERT_TRUE(press(env_, "ctrl+1"));
  EXPECT_TRUE(wait_for_view("Task View", SAMPLE_TASKS, since).is_object()) << failure_note();
  EXPECT_EQ(sorted(stored_titles()), SAMPLE_TASKS);
  EXPECT_EQ(query_rows(db_file(), "SELECT id, title FROM areas ORDER BY sort_order"),
            (std::vector<std::string>{"area-inbox | Inbox", "area-work | Work",
                                      "area-personal | Personal"}));
  EXPECT_EQ(quit(), 0);
}

TEST_F(JourneyTest, ATaskCreatedWithTheKeyboardAloneSurvivesARestart) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(start_fresh());
  const std::string title = "Call the printer about the flyers";
  ASSERT_NO_FATAL_FAILURE(create_task_with_keys(title));
  ASSERT_EQ(quit(), 0);

  ASSERT_NO_FATAL_FAILURE(start());
  EXPECT_TRUE(wait_for_view("Task View", {title}, ready_).is_object()) << failure_note();
  EXPECT_EQ(stored_titles(), std::vector<std::string>{title});
  EXPECT_EQ(query_text(db_file(), "SELECT project_id || ' ' || status FROM tasks"),
            "project-inbox open");
  EXPECT_EQ(quit(), 0);
}

TEST_F(JourneyTest, QuitWithCtrlQAndARestartRestoreTheWindowOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(start());
  const Geometry chosen{130, 90, 1100, 720};
  ASSERT_TRUE(place_window(chosen)) << "window at " << geometry().value_or(Geometry{});
  ASSERT_EQ(quit(), 0);
  const json saved =
      json::parse(read_file(home_ / ".config/com.quillmore/.window-state.json"), nullptr, false);
  EXPECT_EQ(saved.value("main", json()).value("width", 0), 1100) << saved.dump();

  ASSERT_NO_FATAL_FAILURE(start());
  EXPECT_EQ(geometry(), chosen);
  // The page is laid out for the restored width, not the configured one.
  const json page = json::parse(records()[ready_].substr(6), nullptr, false);
  EXPECT_EQ(page.value("width", 0), 1100) << records()[ready_];

  // Left partly beyond the screen's right and bottom edges (1600 by 1000): the next start
  // brings the whole window back onto it, at the same size.
  ASSERT_TRUE(place_window({1300, 600, 1100, 720}));
  ASSERT_EQ(quit(), 0);
  ASSERT_NO_FATAL_FAILURE(start());
  EXPECT_EQ(geometry(), (Geometry{500, 280, 1100, 720}));
  EXPECT_EQ(quit(), 0);
}

TEST_F(JourneyTest, AStoppedPageIsReloadedWithEveryAnsweredChangeAndARepeatAsksFirst) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(start_fresh());
  const std::string title = "Renew the parking permit";
  ASSERT_NO_FATAL_FAILURE(create_task_with_keys(title));

  const auto kill_page = [&] {
    const auto web = descendants_named(app_, "WebKitWebProces");
    ASSERT_EQ(web.size(), 1u) << "web processes of the program: " << web.size();
    ASSERT_EQ(kill(web[0], SIGKILL), 0);
  };
  const std::size_t loads_before = loads();
  kill_page();
  const auto reloaded = wait_for_loads(loads_before + 1);
  ASSERT_TRUE(reloaded.has_value()) << "the page did not come back; " << failure_note();
  EXPECT_TRUE(wait_for_view("Task View", {title}, *reloaded).is_object()) << failure_note();
  EXPECT_EQ(stored_titles(), std::vector<std::string>{title});

  // At once again: the program asks before it reloads a second time.
  kill_page();
  ASSERT_EQ(run({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Reload Quillmore\\?$",
                 "windowfocus", "--sync", "%1"},
                env_, 20s),
            0)
      << "no question; " << failure_note();
  EXPECT_EQ(loads(), loads_before + 1) << "reloaded without asking";
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(press(env_, "Return"));
  const auto answered = wait_for_loads(loads_before + 2);
  ASSERT_TRUE(answered.has_value()) << "Reload did not reload; " << failure_note();
  EXPECT_TRUE(wait_for_view("Task View", {title}, *answered).is_object()) << failure_note();
  EXPECT_EQ(quit(), 0);
}

// The fields a CSV export carries back, for every task: title, status, project and area by
// title, when, deadline, tags and notes.
std::vector<std::string> csv_fields(const fs::path& db) {
  return sorted(query_rows(
      db,
      "SELECT t.title, t.status, ifnull(p.title, '-'), ifnull(a.title, '-'), t.\"when\", "
      "t.deadline, t.tags, t.notes FROM tasks t LEFT JOIN projects p ON p.id = t.project_id "
      "LEFT JOIN areas a ON a.id = p.area_id"));
}

TEST_F(JourneyTest, ACsvExportImportedAgainInReplaceModeGivesTheSameTasks) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(start_fresh());
  ASSERT_EQ(quit(), 0);
  // Tasks with what an export must quote, in an area and project of their own.
  ASSERT_TRUE(execute(
      db_file(),
      "INSERT INTO areas (id, title, color, sort_order) VALUES ('a-home', 'Home', 'teal', 1);"
      "INSERT INTO projects (id, area_id, title, color) VALUES ('p-move', 'a-home', 'Move, "
      "house', 'amber');"
      "INSERT INTO tasks (id, project_id, title, status, \"when\", deadline, tags, notes, "
      "sort_order) VALUES "
      "('t-1', 'p-move', 'Book the \"big\" van', 'in_progress', '2030-04-02', '2030-04-09', "
      "'[\"errand\",\"urgent\"]', 'Ask for, at least, 3.5 t', 0),"
      "('t-2', 'p-move', 'Pack the kitchen', 'completed', NULL, '2030-04-10', '[]', "
      "'plates first\nthen glasses', 1),"
      "('t-3', 'project-inbox', 'Cancel the gym', 'cancelled', NULL, NULL, '[]', NULL, 0),"
      "('t-4', 'project-inbox', 'Water the plants', 'paused', '2030-04-03', NULL, "
      "'[\"home\"]', NULL, 1);"))
      << failure_note();
  const auto before = csv_fields(db_file());
  ASSERT_EQ(before.size(), 4u);

  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(wait_for_view("Task View", {"Book the \"big\" van"}, ready_).is_object())
      << failure_note();
  const fs::path file = home_ / "tasks.csv";
  ASSERT_TRUE(choose_menu_item(env_, "export_csv")) << failure_note();
  ASSERT_TRUE(answer_file_dialog(env_, "Save", file, "ctrl+a")) << failure_note();
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!fs::exists(file) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(fs::exists(file)) << failure_note();

  const std::size_t since = records().size();
  ASSERT_TRUE(choose_menu_item(env_, "import_csv")) << failure_note();
  ASSERT_TRUE(answer_file_dialog(env_, "Open", file, "ctrl+l")) << failure_note();
  focus_window(env_, root_ / "window-id");
  ASSERT_NO_FATAL_FAILURE(answer("Replace all existing data", since));
  const json mapping = wait_for_shown(
      [](const json& shown) { return shown["dialog"].contains("Import 4 Tasks"); }, since);
  ASSERT_TRUE(mapping.is_object()) << failure_note();
  ASSERT_NO_FATAL_FAILURE(click(mapping["dialog"]["Import 4 Tasks"]));
  ASSERT_NO_FATAL_FAILURE(answer("Delete & Import", since));

  // The replacement is stored in one transaction after the page has shown it: wait until the
  // old rows have gone and the new ones have come.
  const auto replaced = [&] {
    return query_text(db_file(), "SELECT count(*) FROM tasks WHERE id LIKE 't-%'") == "0" &&
           csv_fields(db_file()) == before;
  };
  const auto import_deadline = std::chrono::steady_clock::now() + 20s;
  while (!replaced() && std::chrono::steady_clock::now() < import_deadline) {
    std::this_thread::sleep_for(200ms);
  }
  EXPECT_EQ(query_text(db_file(), "SELECT count(*) FROM tasks WHERE id LIKE 't-%'"), "0")
      << failure_note();
  EXPECT_EQ(csv_fields(db_file()), before) << "file:\n" << read_file(file);
  EXPECT_TRUE(
      wait_for_view("Task View", {"Book the \"big\" van", "Water the plants"}, since).is_object())
      << failure_note();
  EXPECT_EQ(quit(), 0);
}

// Ctrl+Q while a new task's title is typed but not yet created asks the editor's question;
// Save creates the task, and the program quits with it stored.
TEST_F(JourneyTest, QuittingWithATypedTitleAsksAndSaveStoresTheTask) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(start_fresh());
  ASSERT_TRUE(press(env_, "ctrl+n"));
  const json form = wait_for_shown([](const json& shown) {
    return shown["panel"] == "task-form" &&
           shown["focus"].get<std::string>().find("td-title-input") != std::string::npos;
  });
  ASSERT_TRUE(form.is_object()) << "the new task's title has no focus; " << failure_note();
  const std::string title = "Book the dentist before the holidays";
  ASSERT_TRUE(type_text(env_, title));
  const std::size_t since = records().size();
  ASSERT_TRUE(press(env_, "ctrl+q"));
  ASSERT_NO_FATAL_FAILURE(answer("Save", since));
  const auto status = wait_exit(app_, 15s);
  ASSERT_TRUE(status.has_value()) << "the program did not quit; " << failure_note();
  EXPECT_EQ(*status, 0);
  wait_group_gone(app_, 10s);
  app_ = -1;
  EXPECT_EQ(stored_titles(), std::vector<std::string>{title});
}

// A user's 10,000-task file imported over their 300 tasks with "Replace all existing data",
// and Ctrl+Q pressed at once: the program quits only after the import is stored, and a
// restart finds either all of the earlier tasks or all of the imported ones, never a mix.
TEST_F(JourneyTest, QuittingRightAfterAReplaceImportKeepsEitherAllTheOldOrAllTheNewTasks) {
  constexpr int EARLIER = 300;
  constexpr int IMPORTED = 10'000;
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(start_fresh());
  ASSERT_EQ(quit(), 0);
  std::string earlier_rows;
  for (int i = 0; i < EARLIER; ++i) {
    earlier_rows += std::string(i ? "," : "") + "('old-" + std::to_string(i) +
                    "', 'project-inbox', 'Earlier " + std::to_string(i) + "', " +
                    std::to_string(i) + ")";
  }
  ASSERT_TRUE(execute(
      db_file(), "INSERT INTO tasks (id, project_id, title, sort_order) VALUES " + earlier_rows))
      << failure_note();
  const fs::path file = home_ / "export.csv";
  {
    std::ofstream out(file);
    out << "Title,Project,Status,Tags";
    for (int i = 0; i < IMPORTED; ++i) {
      out << "\nImported " << i << ",Project " << i % 10 << "," << (i % 3 ? "open" : "done")
          << ",csv; t" << i % 5;
    }
  }

  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(wait_for_view("Task View", {"Earlier 0"}, ready_).is_object()) << failure_note();
  const std::size_t since = records().size();
  ASSERT_TRUE(choose_menu_item(env_, "import_csv")) << failure_note();
  ASSERT_TRUE(answer_file_dialog(env_, "Open", file, "ctrl+l")) << failure_note();
  focus_window(env_, root_ / "window-id");
  ASSERT_NO_FATAL_FAILURE(answer("Replace all existing data", since));
  const std::string import_label = "Import " + std::to_string(IMPORTED) + " Tasks";
  const json mapping = wait_for_shown(
      [&](const json& shown) { return shown["dialog"].contains(import_label); }, since);
  ASSERT_TRUE(mapping.is_object()) << failure_note();
  ASSERT_NO_FATAL_FAILURE(click(mapping["dialog"][import_label]));
  ASSERT_NO_FATAL_FAILURE(answer("Delete & Import", since));
  ASSERT_TRUE(press(env_, "ctrl+q"));
  const auto status = wait_exit(app_, 60s);
  ASSERT_TRUE(status.has_value()) << "the program did not quit; " << failure_note();
  EXPECT_EQ(*status, 0);
  wait_group_gone(app_, 10s);
  app_ = -1;

  const auto count = [&](const std::string& like) {
    return query_text(db_file(), "SELECT count(*) FROM tasks WHERE title LIKE '" + like + "'");
  };
  const std::string earlier = count("Earlier %").value_or("?");
  const std::string imported = count("Imported %").value_or("?");
  const bool all_old = earlier == std::to_string(EARLIER) && imported == "0";
  const bool all_new = earlier == "0" && imported == std::to_string(IMPORTED);
  EXPECT_TRUE(all_old || all_new) << earlier << " earlier and " << imported
                                  << " imported tasks stored";
  // Quitting waits for the page's last write, so it is the import that was stored.
  EXPECT_TRUE(all_new) << failure_note();

  ASSERT_NO_FATAL_FAILURE(start());
  EXPECT_TRUE(wait_for_view("Task View", {"Imported 1"}, ready_).is_object()) << failure_note();
  EXPECT_EQ(quit(), 0);
}

}  // namespace
}  // namespace window_test
