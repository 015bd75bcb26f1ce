/*
 * Finds the home, XDG data, config, cache and download directories from environment variables, the
 * user database and user-dirs.dirs. Each result is an absolute path, or an error when a needed
 * home directory is unknown.
 */
#include "shell/core/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace shell {
namespace fs = std::filesystem;

namespace {

std::optional<fs::path> absolute_env(const char* name) {
  const char* value = std::getenv(name);
  // An unset, empty or relative value counts as absent, so the caller falls back.
  if (value == nullptr || *value == '\0') return std::nullopt;
  fs::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

std::expected<fs::path, std::string> xdg_dir(const char* variable, const char* fallback) {
  if (auto path = absolute_env(variable)) return *path;
  auto home = home_dir();
  if (!home) return home;
  return *home / fallback;
}

// A value of user-dirs.dirs: a quoted path that is absolute or starts with $HOME/.
std::optional<fs::path> user_dir_value(std::string_view value, const fs::path& home) {
  // Only a double-quoted value counts: "$HOME/Downloads" gives home/Downloads and "$HOME" alone
  // gives home, while "$HOMEX" or an unquoted path is ignored.
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
  value = value.substr(1, value.size() - 2);
  if (value.starts_with("$HOME")) {
    std::string_view rest = value.substr(5);
    if (rest.empty()) return home;
    if (rest.front() != '/') return std::nullopt;
    // The slash is dropped before joining, since joining an absolute part would replace home.
    return home / fs::path(rest.substr(1));
  }
  if (!value.starts_with('/')) return std::nullopt;
  return fs::path(value);
}

}  // namespace

std::expected<fs::path, std::string> home_dir() {
  if (auto home = absolute_env("HOME")) return *home;
  if (const passwd* entry = getpwuid(getuid());
      entry != nullptr && entry->pw_dir != nullptr && fs::path(entry->pw_dir).is_absolute()) {
    return fs::path(entry->pw_dir);
  }
  return std::unexpected("the home directory is unknown");
}

std::expected<fs::path, std::string> app_data_dir(std::string_view identifier) {
  auto base = xdg_dir("XDG_DATA_HOME", ".local/share");
  if (!base) return base;
  return *base / identifier;
}

std::expected<fs::path, std::string> app_config_dir(std::string_view identifier) {
  auto base = xdg_dir("XDG_CONFIG_HOME", ".config");
  if (!base) return base;
  return *base / identifier;
}

std::expected<fs::path, std::string> app_cache_dir(std::string_view identifier) {
  auto base = xdg_dir("XDG_CACHE_HOME", ".cache");
  if (!base) return base;
  return *base / identifier;
}

std::expected<fs::path, std::string> download_dir() {
  auto home = home_dir();
  if (!home) return home;
  auto config = xdg_dir("XDG_CONFIG_HOME", ".config");
  // A missing config directory or file is no error; nothing is read and ~/Downloads is used.
  if (config) {
    std::ifstream in(*config / "user-dirs.dirs");
    std::string line;
    static constexpr std::string_view KEY = "XDG_DOWNLOAD_DIR=";
    // The first XDG_DOWNLOAD_DIR line with a usable value wins; an unusable value is skipped and
    // later lines are still tried.
    while (std::getline(in, line)) {
      if (!line.starts_with(KEY)) continue;
      if (auto dir = user_dir_value(std::string_view(line).substr(KEY.size()), *home)) {
        return *dir;
      }
    }
  }
  return *home / "Downloads";
}

}  // namespace shell
