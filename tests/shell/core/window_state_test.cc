#include "shell/core/window_state.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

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

}  // namespace
}  // namespace shell
