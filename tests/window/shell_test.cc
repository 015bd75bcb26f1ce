// What the desktop shell itself shows around the page, in a real window under Xvfb: the dialog of
// a start-up that failed, the keys its menus show, and the notice of an address no application
// opens.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "db/bootstrap.h"
#include "db/sqlite.h"
#include "driving.h"
#include "harness.h"
#include "support/damaged_database.h"
#include "window_fixture.h"
#include "x_reading.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

constexpr const char* FAILURE_TITLE = "Quillmore could not start";

class ShellTest : public WindowFixture {
 protected:
  fs::path err_file() const { return root_ / "stderr.txt"; }

  void start(const char* program) {
    app_ = spawn({program}, env_, root_ / "stdout.txt", err_file());
    ASSERT_GT(app_, 0);
  }

  // The first visible window whose title is `title`, waited for; empty when none showed.
  std::string wait_for_window(const std::string& title) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    const fs::path scratch = root_ / "window-id";
    while (std::chrono::steady_clock::now() < deadline) {
      run({"sh", "-c",
           "xdotool search --onlyvisible --name '^" + title + "$' | head -n1 > '" +
               scratch.string() + "'"},
          env_, 10s);
      std::string id = read_file(scratch);
      while (!id.empty() && id.back() == '\n') id.pop_back();
      if (!id.empty() && run({"xdotool", "windowfocus", "--sync", id}, env_, 5s) == 0) return id;
      std::this_thread::sleep_for(200ms);
    }
    return {};
  }

  // The line standard error got for the failed start.
  std::string failure_line() const {
    const std::string err = read_file(err_file());
    const std::size_t at = err.find("Failed to setup app: ");
    if (at == std::string::npos) return {};
    return err.substr(at, err.find('\n', at) - at);
  }

  // Checks the start-up failure a user sees: the dialog in place of the window, the report as
  // standard error has it (copied from the dialog as a user would), the program waiting for
  // the dialog and ending with 101 once `close` closed it. Yields the report.
  std::string expect_failure_dialog(const std::string& message,
                                    const std::function<void(const std::string&)>& close) {
    const std::string dialog = wait_for_window(FAILURE_TITLE);
    EXPECT_FALSE(dialog.empty()) << "no dialog; stderr: " << read_file(err_file());
    if (dialog.empty()) return {};
    const std::string report = failure_line();
    EXPECT_NE(report.find("error encountered during setup hook: " + message), std::string::npos)
        << read_file(err_file());
    run({"sh", "-c",
         "xdotool search --all --onlyvisible --pid " + std::to_string(app_) +
             " --name '^Quillmore$' > '" + (root_ / "main").string() + "'"},
        env_, 10s);
    EXPECT_EQ(read_file(root_ / "main"), "") << "the page's window stayed behind the dialog";
    // A dialog just mapped may not yet take keys.
    std::this_thread::sleep_for(500ms);
    // Tab reaches the report, which selects it whole; Ctrl+C copies it.
    EXPECT_TRUE(press(env_, "Tab"));
    EXPECT_TRUE(press(env_, "ctrl+c"));
    EXPECT_EQ(clipboard_text(env_.at("DISPLAY"), 5s).value_or("(nothing copied)"), report);
    EXPECT_TRUE(press(env_, "shift+Tab"));  // back to the button
    EXPECT_FALSE(wait_exit(app_, 1s).has_value()) << "the program ended under its dialog";
    close(dialog);
    const auto status = wait_exit(app_, 15s);
    EXPECT_TRUE(status.has_value()) << "the program kept running after its dialog closed";
    if (status) {
      EXPECT_EQ(*status, 101);
      EXPECT_TRUE(wait_group_gone(app_, 10s));
      app_ = -1;
    }
    return report;
  }

  std::function<void(const std::string&)> pressing(const std::string& keys) {
    return [this, keys](const std::string&) { EXPECT_TRUE(press(env_, keys)); };
  }
};

TEST_F(ShellTest, ADamagedFileShowsItsDamageInADialogThatEnterCloses) {
  fs::create_directories(db_file().parent_path());
  // A leaf in the middle of 2,000 tasks overwritten: the damage a look at the interior pages
  // alone let through to an empty Inbox.
  ASSERT_TRUE(testing_support::make_leaf_damaged_database(db_file(), 2'000));
  const std::string before = testing_support::file_bytes(db_file());
  start(FIXTURE_APP);
  expect_failure_dialog("Database file is damaged, left unchanged: ", pressing("Return"));
  EXPECT_TRUE(testing_support::file_bytes(db_file()) == before) << "the damaged file changed";
}

TEST_F(ShellTest, AnUncreatableDataFolderShowsADialogThatEscapeCloses) {
  const fs::path blocker = root_ / "not-a-directory";
  std::ofstream(blocker) << "a file where the data directory's parent should be";
  env_["XDG_DATA_HOME"] = blocker.string();
  start(FIXTURE_APP);
  expect_failure_dialog("Failed to create app data dir: ", pressing("Escape"));
}

TEST_F(ShellTest, ALockedFileShowsADialogThatItsButtonCloses) {
  {
    auto conn = db::init_database_file(db_file(), db::report_nothing);
    ASSERT_TRUE(conn.has_value()) << conn.error();
  }
  auto holder = db::open_connection(db_file().string(), SQLITE_OPEN_READWRITE);
  ASSERT_TRUE(holder.has_value()) << holder.error();
  ASSERT_TRUE(db::execute_batch(*holder,
                                "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                "UPDATE areas SET title = title WHERE 0;"));
  start(FIXTURE_APP);
  // The button has the focus; Space presses it.
  expect_failure_dialog("Failed to set pragmas: database is locked", pressing("space"));
}

// The data folder on a disk with no room left: a small memory file system, filled, mounted in a
// namespace of the program's own so that no privilege is needed where user namespaces are.
TEST_F(ShellTest, AFullDiskShowsADialogThatEnterCloses) {
  if (run({"unshare", "-rm", "true"}, env_, 10s) != 0) {
    GTEST_SKIP() << "no user and mount namespaces here";
  }
  const fs::path full = root_ / "full";
  fs::create_directories(full);
  env_["XDG_DATA_HOME"] = full.string();
  const std::string script = "mount -t tmpfs -o size=16k tmpfs '" + full.string() +
                             "' && { head -c 1048576 /dev/zero > '" + (full / "fill").string() +
                             "' 2>/dev/null; exec \"$0\"; }";
  app_ = spawn({"unshare", "-rm", "sh", "-c", script, FIXTURE_APP}, env_, root_ / "stdout.txt",
               err_file());
  ASSERT_GT(app_, 0);
  expect_failure_dialog("Failed to set pragmas: database or disk is full", pressing("Return"));
}

// Without a session bus there is no hand-over to the first window; the second program is told
// why it cannot start, and closing its dialog as a window manager would ends it.
TEST_F(ShellTest, ASecondProgramOnTheSameFolderShowsADialogThatTheWindowCloseCloses) {
  env_["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + (root_ / "no-bus").string();
  start(FIXTURE_APP);
  ASSERT_FALSE(wait_for_window("Quillmore").empty()) << read_file(err_file());
  const pid_t first = app_;
  start(FIXTURE_APP);
  expect_failure_dialog(
      "Another Quillmore is already running with the data directory ",
      [this](const std::string& dialog) { EXPECT_TRUE(ask_to_close(env_.at("DISPLAY"), dialog)); });
  EXPECT_FALSE(wait_exit(first, 0ms).has_value()) << "the first program ended";
  app_ = first;
}

// The menus are read as drawn: each item's line holds its title and, apart from it, its keys.
// Before, the Edit items and Hide drew their titles alone.
TEST_F(ShellTest, TheMenusShowTheKeysOfEveryItemThatHasOne) {
  start(FIXTURE_APP);
  const std::string window = wait_for_window("Quillmore");
  ASSERT_FALSE(window.empty()) << read_file(err_file());
  // The page is up, so the setup hook has put the program's own menu bar in place.
  const auto ready = std::chrono::steady_clock::now() + 15s;
  const auto page_ready = [&] {
    const auto titles = task_titles(db_file());
    return std::ranges::find(titles, "fixture-ready") != titles.end();
  };
  while (!page_ready()) {
    ASSERT_LT(std::chrono::steady_clock::now(), ready) << read_file(err_file());
    std::this_thread::sleep_for(100ms);
  }
  const auto menu_lines = [&](const std::vector<int>& wanted) {
    std::vector<int> seen;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (auto menu = largest_popup(env_.at("DISPLAY"))) seen = text_runs_per_line(*menu);
      if (seen == wanted) break;
      std::this_thread::sleep_for(200ms);
    }
    return seen;
  };
  ASSERT_TRUE(press(env_, "F10"));
  // About, Settings… Ctrl+,, Hide Quillmore Ctrl+H, Quit Quillmore Ctrl+Q.
  EXPECT_EQ(menu_lines({1, 2, 2, 2}), (std::vector<int>{1, 2, 2, 2}));
  ASSERT_TRUE(press(env_, "Right"));
  ASSERT_TRUE(press(env_, "Right"));
  // Undo, Redo, Cut, Copy, Paste and Select All, each with its keys.
  EXPECT_EQ(menu_lines({2, 2, 2, 2, 2, 2}), (std::vector<int>{2, 2, 2, 2, 2, 2}));
  ASSERT_TRUE(press(env_, "Escape"));
  ASSERT_TRUE(press(env_, "Escape"));
  std::this_thread::sleep_for(300ms);

  // The keys the Edit items show are not bound to them: they go to the web view and the page's
  // own key handler, never to the items (which would send their events). Ctrl+N, bound, marks
  // when the keys before it have been handled.
  ASSERT_EQ(run({"xdotool", "windowfocus", "--sync", window}, env_, 5s), 0);
  for (const char* keys : {"ctrl+z", "ctrl+shift+z", "ctrl+a", "ctrl+n"}) {
    ASSERT_TRUE(press(env_, keys));
  }
  const auto handled = std::chrono::steady_clock::now() + 10s;
  auto titles = task_titles(db_file());
  while (std::ranges::find(titles, "menu-new-task") == titles.end() &&
         std::chrono::steady_clock::now() < handled) {
    std::this_thread::sleep_for(100ms);
    titles = task_titles(db_file());
  }
  ASSERT_TRUE(std::ranges::find(titles, "menu-new-task") != titles.end()) << "Ctrl+N was not heard";
  for (const char* event : {"menu-undo", "menu-redo", "menu-select-all"}) {
    EXPECT_TRUE(std::ranges::find(titles, event) == titles.end())
        << event << " was sent by its keys";
  }

  // The key Hide shows does what Hide does: the window asks to be minimized.
  IconifyWatch watch(env_.at("DISPLAY"));
  ASSERT_TRUE(watch.listening());
  ASSERT_EQ(run({"xdotool", "windowfocus", "--sync", window}, env_, 5s), 0);
  ASSERT_TRUE(press(env_, "ctrl+h"));
  EXPECT_TRUE(watch.asked(window, 5s)) << "Ctrl+H did not minimize the window";
}

class ShellPageTest : public ShellTest {
 protected:
  // The probe's "shown:" records so far (see probe/journey_probe.js), as JSON.
  std::vector<json> shown() const {
    std::vector<json> all;
    for (const auto& label : query_rows(db_file(),
                                        "SELECT label FROM tag_definitions WHERE label LIKE "
                                        "'journey|%|shown:%' ORDER BY rowid")) {
      const std::size_t at = label.find("|shown:");
      json value = json::parse(label.substr(at + 7), nullptr, false);
      if (!value.is_discarded()) all.push_back(std::move(value));
    }
    return all;
  }

  bool wait_for_shown(const std::function<bool(const json&)>& holds) const {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
      for (const json& one : shown()) {
        if (holds(one)) return true;
      }
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }
};

// With no application for web addresses (a desktop with none installed), Help › User Guide
// once did nothing visible at all.
TEST_F(ShellPageTest, TheUserGuideWithNoApplicationForWebAddressesSaysSoInANotice) {
  const fs::path nothing = root_ / "no-applications";
  fs::create_directories(nothing);
  env_["XDG_DATA_DIRS"] = nothing.string();
  env_["XDG_CONFIG_DIRS"] = nothing.string();
  // A stored task, so that no first-run question stands over the page.
  fs::create_directories(db_file().parent_path());
  const bool filled = testing_support::fill_tasks(db_file(), 1);
  ASSERT_TRUE(filled);
  start(JOURNEY_APP);
  ASSERT_FALSE(wait_for_window("Quillmore").empty()) << read_file(err_file());
  ASSERT_TRUE(wait_for_shown([](const json& s) { return s["titles"] == json{"Task 0"}; }))
      << read_file(err_file());
  ASSERT_TRUE(choose_menu_item(env_, "user_guide"));
  const std::string notice =
      "Could not open the user guide: no application is set to open web addresses";
  EXPECT_TRUE(wait_for_shown([&](const json& s) {
    return s.contains("notices") &&
           std::ranges::find(s["notices"], json(notice)) != s["notices"].end();
  })) << "no notice; stderr: "
      << read_file(err_file());
}

}  // namespace
}  // namespace window_test
