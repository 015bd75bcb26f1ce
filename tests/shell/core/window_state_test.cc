#include "shell/core/window_state.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <future>

#include "support/temp_dir.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

TEST(WindowStateFile, WritesAndReadsBackEveryWindow) {
  testing_support::TempDir temp;
  const fs::path file = temp.path / "config/com.quillmore" / WINDOW_STATE_FILE_NAME;
  WindowStates states;
  states["main"] = {1400, 900, 40, -20, true, false};
  states["other"] = {1000, 700, std::nullopt, std::nullopt, false, true};
  ASSERT_TRUE(write_window_states(file, states).has_value());
  const WindowStates read = read_window_states(file);
  ASSERT_EQ(read.size(), 2u);
  const WindowState& main = read.at("main");
  EXPECT_EQ(main.width, 1400);
  EXPECT_EQ(main.height, 900);
  EXPECT_EQ(main.x, 40);
  EXPECT_EQ(main.y, -20);
  EXPECT_TRUE(main.maximized);
  EXPECT_FALSE(read.at("other").x.has_value());
  EXPECT_TRUE(read.at("other").fullscreen);
}

TEST(WindowStateFile, ADamagedFileOrEntryCountsAsNothingSaved) {
  testing_support::TempDir temp;
  const fs::path file = temp.path / WINDOW_STATE_FILE_NAME;
  for (const char* damaged : {"", "{\"main\": {\"width\": 1200, \"hei", "[1, 2]", "\xff\xfe{}"}) {
    write(file, damaged);
    EXPECT_TRUE(read_window_states(file).empty()) << damaged;
  }
  write(file,
        R"({"main": {"width": "wide", "height": 800},
            "tiny": {"width": 0, "height": 800},
            "half": {"width": 1000, "height": 700, "x": 5},
            "ok": {"width": 1000, "height": 700, "maximized": "yes"}})");
  const WindowStates read = read_window_states(file);
  EXPECT_FALSE(read.contains("main"));
  EXPECT_FALSE(read.contains("tiny"));
  ASSERT_TRUE(read.contains("half"));
  EXPECT_FALSE(read.at("half").x.has_value());  // a position needs both coordinates
  ASSERT_TRUE(read.contains("ok"));
  EXPECT_FALSE(read.at("ok").maximized);
  EXPECT_TRUE(read_window_states(temp.path / "missing.json").empty());
}

// Reading a pipe would wait for a writer that never comes and hold up the window.
TEST(WindowStateFile, AStateFileThatIsNotARegularFileIsIgnored) {
  testing_support::TempDir temp;
  const fs::path pipe = temp.path / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_TRUE(read_window_states(pipe).empty());
  const fs::path folder = temp.path / "folder";
  fs::create_directory(folder);
  EXPECT_TRUE(read_window_states(folder).empty());
}

// A pipe at the old temporary name froze Ctrl+Q forever, and a link there had its target
// overwritten. The temporary file is a fresh one, made where nothing was.
TEST(WindowStateFile, SavingIgnoresWhatOthersPutBesideTheFile) {
  testing_support::TempDir temp;
  const fs::path file = temp.path / WINDOW_STATE_FILE_NAME;
  const fs::path old_temporary = fs::path(file).concat(".tmp");
  ASSERT_EQ(mkfifo(old_temporary.c_str(), 0600), 0);
  write(temp.path / "victim", "untouched");
  fs::create_symlink(temp.path / "victim", temp.path / "link.tmp");
  auto saved = std::async(std::launch::async, [&file] {
    return write_window_states(file, {{"main", {1400, 900, 10, 20, false, false}}});
  });
  ASSERT_EQ(saved.wait_for(std::chrono::seconds(2)), std::future_status::ready)
      << "saving waited on the pipe";
  ASSERT_TRUE(saved.get().has_value());
  EXPECT_EQ(read_window_states(file).at("main").width, 1400);
  EXPECT_TRUE(fs::is_fifo(old_temporary));
  std::ifstream victim(temp.path / "victim");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "untouched");
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.path), fs::directory_iterator()), 4);
}

// A 512 MB state file once took 24.6 s and 2.67 GB to start; one over the cap is nothing
// saved, read no further than its size.
TEST(WindowStateFile, AStateFileOverTheCapCountsAsNothingSaved) {
  testing_support::TempDir temp;
  const fs::path file = temp.path / WINDOW_STATE_FILE_NAME;
  const std::string entry = R"("main": {"width": 1400, "height": 900})";
  std::string text = "{" + entry + ", \"pad\": \"";
  text += std::string(MAX_WINDOW_STATE_BYTES, ' ') + "\"}";
  write(file, text);
  EXPECT_TRUE(read_window_states(file).empty());
  write(file, "{" + entry + "}");
  EXPECT_EQ(read_window_states(file).size(), 1u);
  // Far past the cap without a byte on disk: only its size is looked at.
  fs::resize_file(file, std::uintmax_t{512} << 20);
  EXPECT_TRUE(read_window_states(file).empty());
}

}  // namespace
}  // namespace shell
