// The store's trouble as the user meets it in the real window: the disk under the data folder
// fills while the window is open. What the page shows is read from the file a watching probe
// writes outside the data folder (see probe/trouble_probe.js); what is stored, from the
// database file.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <chrono>
#include <cstring>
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
using nlohmann::json;
using namespace std::chrono_literals;

constexpr const char* TASK_ID = "7d3c1a52-5e0b-4c1f-9a41-2f0c9e8b6d10";

class StoreTroubleTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (HasFatalFailure()) return;
    data_ = home_ / ".local/share";
    records_ = home_ / "Downloads/trouble.json";
    fs::create_directories(data_);
    fs::create_directories(records_.parent_path());
  }

  void TearDown() override {
    stop_group(app_);
    app_ = -1;
    if (mounted_) umount2(data_.c_str(), MNT_DETACH);
    WindowFixture::TearDown();
  }

  // A small file system of its own under the data folder, so the test can fill it.
  bool mount_small_disk(std::string& why) {
    if (mount("tmpfs", data_.c_str(), "tmpfs", 0, "size=4m,mode=0700") != 0) {
      why = std::strerror(errno);
      return false;
    }
    mounted_ = true;
    return true;
  }

  // Writes a file into the data folder's file system until it has no room left.
  bool fill_disk() {
    std::FILE* filler = std::fopen((data_ / "filler").c_str(), "wb");
    if (filler == nullptr) return false;
    const std::string chunk(4096, 'x');
    std::size_t written = 0;
    while (std::fwrite(chunk.data(), 1, chunk.size(), filler) == chunk.size() &&
           std::fflush(filler) == 0) {
      written += chunk.size();
    }
    std::fclose(filler);
    return written > 0;
  }

  // What the page showed last; null before the probe wrote anything.
  json shown() const {
    const json value = json::parse(read_file(records_), nullptr, false);
    return value.is_discarded() ? json() : value;
  }

  std::string failure_note() const {
    return "stderr: " + read_file(root_ / "stderr.txt") + "\nshown: " + shown().dump();
  }

  json wait_for_shown(const std::function<bool(const json&)>& holds,
                      std::chrono::milliseconds timeout = 20s) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      const json now = shown();
      if (now.is_object() && holds(now)) return now;
      std::this_thread::sleep_for(100ms);
    }
    return json();
  }

  void start() {
    app_ = spawn({TROUBLE_APP}, env_, root_ / "stdout.txt", root_ / "stderr.txt");
    ASSERT_GT(app_, 0);
    ASSERT_TRUE(focus_window(env_, root_ / "window-id").has_value()) << failure_note();
  }

  // Where the page's (0, 0) lies on the screen: the pointer moved to a known place, and where
  // the page saw it come to rest.
  std::optional<std::pair<int, int>> page_origin() {
    if (origin_) return origin_;
    constexpr int X = 420, Y = 320;
    run({"xdotool", "mousemove", std::to_string(X), std::to_string(Y)}, env_, 10s);
    const json seen = wait_for_shown([](const json& s) { return s["pointer"].is_array(); }, 10s);
    if (!seen.is_object()) return std::nullopt;
    origin_ = std::pair{X - seen["pointer"][0].get<int>(), Y - seen["pointer"][1].get<int>()};
    return origin_;
  }

  // Clicks the middle of the page rectangle [left, top, width, height].
  void click(const json& rect) {
    ASSERT_TRUE(rect.is_array() && rect.size() == 4) << rect.dump() << "; " << failure_note();
    const auto origin = page_origin();
    ASSERT_TRUE(origin.has_value()) << "the page saw no pointer move; " << failure_note();
    const int x = origin->first + rect[0].get<int>() + rect[2].get<int>() / 2;
    const int y = origin->second + rect[1].get<int>() + rect[3].get<int>() / 2;
    ASSERT_EQ(run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}, env_, 10s), 0);
    std::this_thread::sleep_for(100ms);
    ASSERT_EQ(run({"xdotool", "click", "1"}, env_, 10s), 0);
  }

  // Clicks the named target once the page shows it.
  void click_target(const std::string& name) {
    const json now = wait_for_shown([&](const json& s) { return s["targets"][name].is_array(); });
    ASSERT_TRUE(now.is_object()) << "no " << name << " shown; " << failure_note();
    click(now["targets"][name]);
  }

  std::optional<std::string> stored_title() const {
    return query_text(db_file(),
                      std::string("SELECT title FROM tasks WHERE id = '") + TASK_ID + "'");
  }

  fs::path data_, records_;
  bool mounted_ = false;
  std::optional<std::pair<int, int>> origin_;
};

TEST_F(StoreTroubleTest,
       ARenameRefusedByAFullDiskStaysMarkedQuittingAsksAndTheRestartShowsTheStore) {
  std::string why;
  if (!mount_small_disk(why))
    GTEST_SKIP() << "cannot mount a small tmpfs as the data folder: " << why;

  // The first start makes the database; the test then gives it one task and the probe's file.
  app_ = spawn({TROUBLE_APP}, env_, root_ / "stdout.txt", root_ / "stderr.txt");
  ASSERT_GT(app_, 0);
  const auto made = std::chrono::steady_clock::now() + 20s;
  while (!query_text(db_file(), "SELECT id FROM projects WHERE id = 'project-inbox'") &&
         std::chrono::steady_clock::now() < made) {
    std::this_thread::sleep_for(100ms);
  }
  stop_group(app_);
  app_ = -1;
  const std::string seed =
      std::string("INSERT INTO tasks (id, project_id, title, status, tags, sort_order) ") +
      "VALUES ('" + TASK_ID + "', 'project-inbox', 'Stored title', 'open', '[]', 0); " +
      "INSERT INTO tag_definitions (id, label, color) " + "VALUES ('probe', 'trouble|" +
      records_.string() + "', '#000000');";
  ASSERT_TRUE(execute(db_file(), seed)) << failure_note();

  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(wait_for_shown([](const json& s) {
                return s["ready"] == true && s["titles"] == json::array({"Stored title"});
              }).is_object())
      << failure_note();
  ASSERT_TRUE(fill_disk());

  ASSERT_NO_FATAL_FAILURE(click_target("card"));
  ASSERT_NO_FATAL_FAILURE(click_target("edit"));
  ASSERT_NO_FATAL_FAILURE(click_target("title"));
  ASSERT_TRUE(press(env_, "ctrl+a"));
  ASSERT_TRUE(type_text(env_, "Typed title"));
  ASSERT_NO_FATAL_FAILURE(click_target("save"));

  const json refused = wait_for_shown([](const json& s) { return s["mark"].is_string(); });
  ASSERT_TRUE(refused.is_object()) << "no mark of the refused rename; " << failure_note();
  const std::string mark = refused["mark"];
  EXPECT_TRUE(mark.starts_with("Not saved: ") && mark.find("full") != std::string::npos) << mark;
  EXPECT_EQ(stored_title(), "Stored title");

  // Long after its notice has gone, the mark and the typed title are still there.
  std::this_thread::sleep_for(6s);
  const json later = shown();
  EXPECT_EQ(later["mark"], mark) << failure_note();
  EXPECT_EQ(later["toasts"], json::array()) << failure_note();
  EXPECT_EQ(later["titles"], json::array({"Typed title"})) << failure_note();

  // Ctrl+Q asks; Cancel stays with the mark. Closing the window (Ctrl+W) asks the same.
  ASSERT_TRUE(press(env_, "ctrl+q"));
  const std::string reason = mark.substr(std::string("Not saved: ").size());
  const std::string question = "1 change could not be saved: " + reason + ". Quit anyway?";
  const auto asks = [&](const json& s) { return s["question"] == question; };
  const json asked = wait_for_shown(asks);
  ASSERT_TRUE(asked.is_object()) << "Ctrl+Q did not ask \"" << question << "\"; " << failure_note();
  EXPECT_FALSE(wait_exit(app_, 1s).has_value()) << "the program quit without the answer";
  ASSERT_TRUE(asked["dialog"].contains("Cancel")) << asked.dump();
  ASSERT_NO_FATAL_FAILURE(click(asked["dialog"]["Cancel"]));
  const json stayed = wait_for_shown([](const json& s) { return s["question"].is_null(); });
  ASSERT_TRUE(stayed.is_object()) << failure_note();
  EXPECT_EQ(stayed["mark"], mark);
  EXPECT_FALSE(wait_exit(app_, 500ms).has_value()) << "Cancel quit the program";

  ASSERT_TRUE(press(env_, "ctrl+w"));
  const json closing = wait_for_shown(asks);
  ASSERT_TRUE(closing.is_object()) << "closing the window did not ask; " << failure_note();
  ASSERT_TRUE(closing["dialog"].contains("Quit Anyway")) << closing.dump();
  ASSERT_NO_FATAL_FAILURE(click(closing["dialog"]["Quit Anyway"]));
  const auto status = wait_exit(app_, 15s);
  ASSERT_EQ(status, 0) << failure_note();
  wait_group_gone(app_, 10s);
  app_ = -1;

  // With room again, the restart shows what the store held all along.
  fs::remove(data_ / "filler");
  EXPECT_EQ(stored_title(), "Stored title");
  fs::remove(records_);
  ASSERT_NO_FATAL_FAILURE(start());
  const json restarted = wait_for_shown([](const json& s) { return s["ready"] == true; });
  ASSERT_TRUE(restarted.is_object()) << failure_note();
  EXPECT_EQ(restarted["titles"], json::array({"Stored title"}));
  EXPECT_TRUE(restarted["mark"].is_null());
}

}  // namespace
}  // namespace window_test
