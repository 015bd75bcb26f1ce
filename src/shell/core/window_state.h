// The window's size, position and state, kept between runs in ".window-state.json".
#pragma once

#include <expected>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace shell {

inline constexpr const char* WINDOW_STATE_FILE_NAME = ".window-state.json";

// A state file larger than this is no file the program wrote (a window's entry takes under
// a hundred bytes) and counts as nothing saved.
inline constexpr long MAX_WINDOW_STATE_BYTES = 64 * 1024;

struct WindowState {
  int width = 0;
  int height = 0;
  std::optional<int> x;  // absent: the platform places the window
  std::optional<int> y;
  bool maximized = false;
  bool fullscreen = false;
};

// Window label -> state.
using WindowStates = std::map<std::string, WindowState>;

// The states saved in `file`. A missing, unreadable or damaged file, one that is not a
// regular file (a directory, a pipe, a device) or is larger than MAX_WINDOW_STATE_BYTES,
// and any entry with a missing or ill-typed
// member or a size below 1, count as nothing saved for it.
WindowStates read_window_states(const std::filesystem::path& file);

// Writes `states` to `file`, creating its directory; replaces the file atomically through a
// fresh temporary file (never a link or a pipe someone put in its place), so a crash or a
// full disk while saving leaves the previous state.
std::expected<void, std::string> write_window_states(const std::filesystem::path& file,
                                                     const WindowStates& states);

}  // namespace shell
