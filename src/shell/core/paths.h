// Where the program keeps its files on this machine, by the XDG base-directory rules.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace shell {

// $HOME, or the user database's home directory when HOME is unset or not absolute.
std::expected<std::filesystem::path, std::string> home_dir();

// $XDG_DATA_HOME/<identifier> (default ~/.local/share/<identifier>); the application-data
// directory. Relative XDG values are ignored, as the XDG rules say.
std::expected<std::filesystem::path, std::string> app_data_dir(std::string_view identifier);
// $XDG_CONFIG_HOME/<identifier> (default ~/.config/<identifier>).
std::expected<std::filesystem::path, std::string> app_config_dir(std::string_view identifier);
// $XDG_CACHE_HOME/<identifier> (default ~/.cache/<identifier>).
std::expected<std::filesystem::path, std::string> app_cache_dir(std::string_view identifier);

// The user's download directory: XDG_DOWNLOAD_DIR from $XDG_CONFIG_HOME/user-dirs.dirs,
// else ~/Downloads.
std::expected<std::filesystem::path, std::string> download_dir();

}  // namespace shell
