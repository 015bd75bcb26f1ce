// The program in a real window under Xvfb, with a fixture page that records what reaches it
// as tasks in the database.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "db/bootstrap.h"
#include "db/sqlite.h"
#include "harness.h"
#include "screen_pixel.h"
#include "support/damaged_database.h"
#include "window_fixture.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class WindowTest : public WindowFixture {
 protected:
  fs::path out_file() const { return root_ / "stdout.txt"; }
  fs::path err_file() const { return root_ / "stderr.txt"; }

  void start_app() {
    app_ = spawn({FIXTURE_APP}, env_, out_file(), err_file());
    ASSERT_GT(app_, 0);
  }

  // Waits for `pid` to end after a failed start; under a display it shows the failure in a
  // dialog until that is closed, here with Escape.
  std::optional<int> exit_after_failure_dialog(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
      run({"sh", "-c",
           "xdotool search --all --onlyvisible --pid " + std::to_string(pid) +
               " --name '^Quillmore could not start$' windowfocus --sync %1 key Escape"},
          env_, 10s);
      if (auto status = wait_exit(pid, 500ms)) return status;
    }
    return std::nullopt;
  }

  // Starts the program and expects it to end with status 101 once its setup hook failed
  // with a message that begins with `message`.
  void start_and_expect_setup_failure(const std::string& message) {
    start_app();
    const auto status = exit_after_failure_dialog(app_);
    ASSERT_TRUE(status.has_value()) << "the program kept running";
    EXPECT_EQ(*status, 101);
    EXPECT_TRUE(wait_group_gone(app_, 10s));
    app_ = -1;
    const std::string err = read_file(err_file());
    EXPECT_NE(err.find("Failed to setup app: error encountered during setup hook: " + message),
              std::string::npos)
        << err;
  }

  // Finds the visible window and gives it the keyboard.
  void focus_window() {
    auto id = window_test::focus_window(env_, root_ / "window-id");
    ASSERT_TRUE(id.has_value()) << "no visible window; stderr: " << read_file(err_file());
    window_id_ = *id;
  }

  void press(const std::string& keys) {
    ASSERT_EQ(run({"xdotool", "key", "--clearmodifiers", keys}, env_, 10s), 0);
  }

  // The titles of all tasks, in the order they were created.
  std::vector<std::string> task_titles() const { return window_test::task_titles(db_file()); }

  bool has_title(const std::string& title) const {
    const auto titles = task_titles();
    return std::ranges::find(titles, title) != titles.end();
  }

  // Waits for the fixture page to record `title`.
  bool wait_for_title(const std::string& title, std::chrono::milliseconds timeout = 15s) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      if (has_title(title)) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  // Quits through the menu's accelerator, as a user would, and yields the exit status.
  std::optional<int> quit_app() {
    press("ctrl+q");
    auto status = wait_exit(app_, 15s);
    if (status) wait_group_gone(app_, 10s);
    return status;
  }

  std::string started_and_quit_output() {
    start_app();
    focus_window();
    EXPECT_TRUE(wait_for_title("fixture-ready")) << read_file(err_file());
    EXPECT_EQ(quit_app(), 0);
    app_ = -1;
    return read_file(out_file());
  }

  std::string window_id_;
};

std::size_t count_migration_lines(const std::string& output) {
  static const std::regex LINE("^Applied migration: \\d{3}_\\w+\\.sql$", std::regex::multiline);
  return std::distance(std::sregex_iterator(output.begin(), output.end(), LINE),
                       std::sregex_iterator());
}

TEST_F(WindowTest, FirstStartMigratesTheNewDatabaseAndASecondStartAppliesNothing) {
  const std::string first = started_and_quit_output();
  EXPECT_EQ(count_migration_lines(first), 8u) << first;
  EXPECT_TRUE(fs::exists(db_file()));
  // Quitting saved the window's state for the next start.
  EXPECT_NE(read_file(home_ / ".config/com.quillmore/.window-state.json").find("\"main\""),
            std::string::npos);

  const std::string second = started_and_quit_output();
  EXPECT_EQ(count_migration_lines(second), 0u) << second;
}

TEST_F(WindowTest, TheWindowShowsTheThemesBackgroundFromItsFirstFrameUntilThePagePaints) {
  // The fixture page paints no background of its own, so the web view's shows throughout:
  // before the page loads, the window's and the web view's must both be the theme's, the
  // light one here (the toolkit's own setting under Xvfb), never the toolkit's white.
  constexpr std::uint32_t LIGHT_THEME = 0xe8e8e8;
  start_app();
  std::string id;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (id.empty() && std::chrono::steady_clock::now() < deadline) {
    run({"sh", "-c",
         "xdotool search --onlyvisible --name '^Quillmore$' | head -n1 > '" +
             (root_ / "window-id").string() + "'"},
        env_, 10s);
    id = read_file(root_ / "window-id");
    while (!id.empty() && id.back() == '\n') id.pop_back();
  }
  ASSERT_FALSE(id.empty()) << "no visible window; stderr: " << read_file(err_file());
  std::vector<std::uint32_t> seen;
  std::optional<std::chrono::steady_clock::time_point> stop;
  const auto give_up = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < stop.value_or(give_up)) {
    if (auto colour = centre_pixel(env_.at("DISPLAY"), id)) {
      if (seen.empty() || seen.back() != *colour) seen.push_back(*colour);
    }
    // Watched until a second after the page has loaded, through its first frames.
    if (!stop && has_title("fixture-ready")) stop = std::chrono::steady_clock::now() + 1s;
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_TRUE(has_title("fixture-ready")) << read_file(err_file());
  EXPECT_EQ(seen, std::vector<std::uint32_t>{LIGHT_THEME});
}

TEST_F(WindowTest, ADataDirectoryThatCannotBeCreatedEndsWithStatus101) {
  const fs::path blocker = root_ / "not-a-directory";
  std::ofstream(blocker) << "a file where the data directory's parent should be";
  env_["XDG_DATA_HOME"] = blocker.string();
  start_and_expect_setup_failure("Failed to create app data dir: ");
  EXPECT_EQ(count_migration_lines(read_file(out_file())), 0u);
}

// Without a session bus there is no hand-over to the first window, so the lock on the data
// directory keeps a second program off the same database.
TEST_F(WindowTest, WithoutASessionBusASecondProgramEndsWithStatus101) {
  env_["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + (root_ / "no-bus").string();
  start_app();
  focus_window();
  const pid_t second =
      spawn({FIXTURE_APP}, env_, root_ / "second-out.txt", root_ / "second-err.txt");
  ASSERT_GT(second, 0);
  const auto status = exit_after_failure_dialog(second);
  if (!status) stop_group(second);
  ASSERT_TRUE(status.has_value()) << "the second program kept running";
  EXPECT_EQ(*status, 101);
  EXPECT_NE(read_file(root_ / "second-err.txt")
                .find("Failed to setup app: error encountered during setup hook: Another Quillmore "
                      "is already running with the data directory "),
            std::string::npos)
      << read_file(root_ / "second-err.txt");
  EXPECT_FALSE(wait_exit(app_, 0ms).has_value()) << "the first program ended";
}

// A damaged database once opened as an empty Inbox and was written into; now the program
// refuses it at start, as it does any other bootstrap failure, and leaves it as it was.
TEST_F(WindowTest, ADamagedDatabaseEndsWithStatus101AndKeepsItsBytes) {
  fs::create_directories(db_file().parent_path());
  ASSERT_TRUE(testing_support::make_damaged_database(db_file(), 2'000));
  const std::string before = testing_support::file_bytes(db_file());
  start_and_expect_setup_failure("Database file is damaged, left unchanged: ");
  EXPECT_TRUE(testing_support::file_bytes(db_file()) == before);
}

TEST_F(WindowTest, MenuAcceleratorsReachThePageAsTheirEvents) {
  start_app();
  focus_window();
  ASSERT_TRUE(wait_for_title("fixture-ready")) << read_file(err_file());
  press("ctrl+n");
  press("ctrl+2");
  press("ctrl+comma");
  EXPECT_TRUE(wait_for_title("menu-new-task"));
  EXPECT_TRUE(wait_for_title("menu-view:timeline"));
  EXPECT_TRUE(wait_for_title("menu-settings"));
  EXPECT_EQ(quit_app(), 0);
  app_ = -1;
}

TEST_F(WindowTest, ThePolicyRefusesInlineScriptsAndTheGrantRefusesFilesOutsideItsScope) {
  start_app();
  focus_window();
  ASSERT_TRUE(wait_for_title("fixture-ready")) << read_file(err_file());
  EXPECT_TRUE(has_title("csp-refused:script-src-elem") || has_title("csp-refused:script-src"));
  EXPECT_FALSE(has_title("inline-script-ran"));
  const auto titles = task_titles();
  const auto refused = std::ranges::find_if(
      titles, [](const std::string& title) { return title.starts_with("fs-refused:"); });
  ASSERT_NE(refused, titles.end()) << "the read outside the scope was not refused";
  EXPECT_NE(refused->find("outside the granted scope"), std::string::npos) << *refused;
  EXPECT_EQ(quit_app(), 0);
  app_ = -1;
}

// A snapshot of megabytes, with text of every width of UTF-8 and characters JSON escapes,
// reaches the page whole, and again when it is asked for a second time.
TEST_F(WindowTest, ALargeSnapshotReachesThePageWhole) {
  const std::string tricky = "Grüße ✓ 😀 \"q\" \\ tab\tline\nend";
  const std::string filler(2'000, 'x');
  constexpr int TASKS = 700;
  std::size_t units = 0;  // UTF-16 code units, as the page counts them
  auto utf16_units = [](const std::string& text) {
    std::size_t n = 0;
    for (unsigned char byte : text) n += (byte & 0xC0) != 0x80 ? (byte >= 0xF0 ? 2 : 1) : 0;
    return n;
  };
  {
    auto conn = db::init_database_file(db_file(), db::report_nothing);
    ASSERT_TRUE(conn.has_value()) << conn.error();
    ASSERT_TRUE(db::execute_batch(*conn, "BEGIN").has_value());
    for (int i = 0; i < TASKS; ++i) {
      const std::string notes = i == 0 ? tricky : tricky + filler + std::to_string(i);
      units += utf16_units(notes);
      ASSERT_TRUE(db::execute(*conn,
                              "INSERT INTO tasks (id, project_id, title, notes, sort_order) "
                              "VALUES (?1, 'project-inbox', ?2, ?3, ?4)",
                              {"big-" + std::to_string(i), "Big " + std::to_string(i), notes,
                               std::int64_t{i}})
                      .has_value());
    }
    ASSERT_TRUE(db::execute_batch(*conn, "COMMIT").has_value());
  }
  start_app();
  focus_window();
  const std::string expected =
      "snapshot:" + std::to_string(TASKS) + ":" + std::to_string(units) + ":" + tricky;
  EXPECT_TRUE(wait_for_title(expected, 30s)) << read_file(err_file());
  // A second large answer once ended the program with SIGTRAP.
  EXPECT_TRUE(wait_for_title("snapshot-again:" + std::to_string(TASKS), 30s))
      << read_file(err_file());
  EXPECT_EQ(quit_app(), 0);
  app_ = -1;
}

// What a hostile page can post to the shell: an address of 30,000 characters once ended the
// program with SIGSEGV, a write to the database path overwrote the live database, and text
// that did not parse, or an error text with a NUL, came back misleading or cut short.
TEST_F(WindowTest, HostileBridgeCallsAreRefusedWithWhatWasWrong) {
  const std::string db_path = db_file().string();
  const std::vector<std::pair<std::string, std::string>> probes = {
      {"probe-address", R"({"cmd":"plugin:shell|open","args":{"path":"https://)" +
                            std::string(30'000, 'a') + R"("}})"},
      {"probe-db", R"({"cmd":"plugin:fs|write_text_file","args":{"path":")" + db_path +
                       R"(","contents":"overwritten"}})"},
      {"probe-wal", R"({"cmd":"plugin:fs|write_text_file","args":{"path":")" + db_path +
                        R"(-wal","contents":"overwritten"}})"},
      {"probe-nul", std::string(R"({"cmd":"load_all)") + '\0' + R"("})"},
      {"probe-surrogate", R"({"cmd":"load_all","args":{"t":"\ud800"}})"},
      {"probe-name", R"({"cmd":"no\u0000such"})"},
  };
  {
    auto conn = db::init_database_file(db_file(), db::report_nothing);
    ASSERT_TRUE(conn.has_value()) << conn.error();
    std::int64_t order = 0;
    for (const auto& [id, message] : probes) {
      ASSERT_TRUE(db::execute(*conn,
                              "INSERT INTO tasks (id, project_id, title, notes, sort_order) "
                              "VALUES (?1, 'project-inbox', ?1, ?2, ?3)",
                              {id, message, order++})
                      .has_value());
    }
  }
  start_app();
  focus_window();
  const std::vector<std::string> expected = {
      "probe-address:err:plugin:shell|open: address not allowed: https://aaa",
      "probe-db:err:writing is not allowed outside the granted scope: " + db_path,
      "probe-wal:err:writing is not allowed outside the granted scope: " + db_path + "-wal",
      "probe-nul:err:not valid JSON: ",
      "probe-surrogate:err:not valid JSON: ",
      "probe-name:err:Command no\\u0000such not found",
  };
  const auto recorded = [this](const std::string& prefix) {
    return std::ranges::any_of(task_titles(),
                               [&](const std::string& title) { return title.starts_with(prefix); });
  };
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!std::ranges::all_of(expected, recorded) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(100ms);
  }
  for (const std::string& prefix : expected) {
    EXPECT_TRUE(recorded(prefix)) << prefix
                                  << "\nrecorded: " << testing::PrintToString(task_titles());
  }
  // The program is still running and quits as usual; the database was never overwritten.
  EXPECT_EQ(quit_app(), 0);
  app_ = -1;
  EXPECT_FALSE(testing_support::file_bytes(db_file()).starts_with("overwritten"));
}

// Saved on a monitor that is gone, and larger than the 1600x1000 screen that is left: the
// window comes back wholly on that screen, and that is what the next start finds saved.
TEST_F(WindowTest, AWindowSavedOffScreenAndOversizedComesBackOnTheScreen) {
  const fs::path state_file = home_ / ".config/com.quillmore/.window-state.json";
  fs::create_directories(state_file.parent_path());
  std::ofstream(state_file) << R"({"main": {"width": 4000, "height": 3000, "x": 5000,
                                             "y": 4000, "maximized": false,
                                             "fullscreen": false}})";
  started_and_quit_output();
  const nlohmann::json saved = nlohmann::json::parse(read_file(state_file), nullptr, false);
  ASSERT_TRUE(saved.contains("main")) << saved.dump();
  const nlohmann::json& main = saved["main"];
  const int x = main.value("x", -1), y = main.value("y", -1);
  const int width = main.value("width", 0), height = main.value("height", 0);
  EXPECT_GE(x, 0) << main.dump();
  EXPECT_GE(y, 0) << main.dump();
  EXPECT_LE(x + width, 1600) << main.dump();
  EXPECT_LE(y + height, 1000) << main.dump();
  EXPECT_GE(width, 900) << main.dump();  // the window's minimum still holds
}

// A pipe put at the state file's old temporary name froze Ctrl+Q forever, and a 512 MB state
// file took 24.6 s and 2.67 GB to start. The program starts, quits and saves its state as
// usual, and leaves the pipe alone.
TEST_F(WindowTest, WhatOthersPutAtTheStateFileStallsNeitherTheStartNorTheQuit) {
  const fs::path state_file = home_ / ".config/com.quillmore/.window-state.json";
  fs::create_directories(state_file.parent_path());
  std::ofstream(state_file) << "{";
  fs::resize_file(state_file, std::uintmax_t{512} << 20);
  const fs::path pipe = fs::path(state_file).concat(".tmp");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const auto started = std::chrono::steady_clock::now();
  started_and_quit_output();
  EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
  EXPECT_TRUE(fs::is_fifo(pipe));
  const nlohmann::json saved = nlohmann::json::parse(read_file(state_file), nullptr, false);
  EXPECT_TRUE(saved.contains("main")) << fs::file_size(state_file);
}

// Another program holding the database past the busy timeout once had the program call a
// sound file damaged; it now waits, says the file is locked, and leaves it as it was.
TEST_F(WindowTest, ALockedDatabaseEndsWithStatus101AndSaysSo) {
  {
    auto conn = db::init_database_file(db_file(), db::report_nothing);
    ASSERT_TRUE(conn.has_value()) << conn.error();
  }
  const std::string before = testing_support::file_bytes(db_file());
  auto holder = db::open_connection(db_file().string(), SQLITE_OPEN_READWRITE);
  ASSERT_TRUE(holder.has_value()) << holder.error();
  ASSERT_TRUE(db::execute_batch(*holder,
                                "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                "UPDATE areas SET title = title WHERE 0;"));
  start_and_expect_setup_failure("Failed to set pragmas: database is locked");
  ASSERT_TRUE(db::execute_batch(*holder, "COMMIT"));
  holder = std::unexpected(std::string());
  EXPECT_TRUE(testing_support::file_bytes(db_file()) == before);
}

}  // namespace
}  // namespace window_test
