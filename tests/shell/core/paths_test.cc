/*
 * Tests that the per-app data, config and cache folders follow the XDG base-directory variables,
 * falling back under HOME when one is unset or relative, and that download_dir takes the download
 * entry from user-dirs.dirs in the config home. ScopedEnv changes the process environment for one
 * test and puts every earlier value back when it goes out of scope, so no test leaks variables
 * into the next.
 */
#include "shell/core/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/temp_dir.h"

namespace shell {
namespace {

// Sets environment variables for one test and restores them after.
struct ScopedEnv {
  // Each changed name with the value it had before the change, or nullopt when it was unset; a
  // name set twice gets two entries.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  // A null value unsets the variable instead of setting it.
  void set(const std::string& name, const char* value) {
    const char* old = std::getenv(name.c_str());
    saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
      setenv(name.c_str(), value, 1);
    else
      unsetenv(name.c_str());
  }
  ~ScopedEnv() {
    // Restores in reverse order, so a name set twice ends with the earliest saved value, the one
    // it had before the test.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }
};

TEST(AppDirs, FollowTheXdgVariablesAndIgnoreRelativeOnes) {
  ScopedEnv env;
  env.set("HOME", "/home/ann");
  env.set("XDG_DATA_HOME", "/data");
  // A relative config home is treated as unset and falls back to $HOME/.config, as the unset cache
  // home falls back to $HOME/.cache.
  env.set("XDG_CONFIG_HOME", "relative/config");
  env.set("XDG_CACHE_HOME", nullptr);
  EXPECT_EQ(app_data_dir("com.quillmore").value(), "/data/com.quillmore");
  EXPECT_EQ(app_config_dir("com.quillmore").value(), "/home/ann/.config/com.quillmore");
  EXPECT_EQ(app_cache_dir("com.quillmore").value(), "/home/ann/.cache/com.quillmore");
}

TEST(DownloadDir, ReadsTheUserDirsFileAndFallsBackToDownloads) {
  testing_support::TempDir temp;
  ScopedEnv env;
  env.set("HOME", temp.path.c_str());
  env.set("XDG_CONFIG_HOME", (temp.path / "config").c_str());
  // With no user-dirs.dirs file yet, the fallback is Downloads under HOME.
  EXPECT_EQ(download_dir().value(), temp.path / "Downloads");
  std::filesystem::create_directories(temp.path / "config");
  std::ofstream(temp.path / "config/user-dirs.dirs")
      << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      << "XDG_DOWNLOAD_DIR=\"$HOME/Telechargements\"\n";
  // The file's download line, with $HOME expanded to the temp folder, replaces the fallback; the
  // comment and desktop lines do not affect it.
  EXPECT_EQ(download_dir().value(), temp.path / "Telechargements");
}

}  // namespace
}  // namespace shell
