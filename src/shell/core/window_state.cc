/*
 * Loads and saves per-window geometry as a JSON object keyed by window label. Reading is a
 * bounded, non-blocking read of a regular file and a non-throwing parse, followed by per-entry
 * checks that drop a bad entry while keeping the rest; any failure yields an empty map, not an
 * error. Writing builds the same shape, creates the parent folders and hands the text to
 * replace_own_file.
 */
#include "shell/core/window_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>

#include "shell/core/text_file.h"

namespace shell {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::optional<int> int_member(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  const auto value = it->get<std::int64_t>();
  // Values outside plus or minus 1,000,000 are refused, which also keeps the cast to int from
  // truncating.
  if (value < -1'000'000 || value > 1'000'000) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<WindowState> parse_state(const json& object) {
  if (!object.is_object()) return std::nullopt;
  WindowState state;
  auto width = int_member(object, "width");
  auto height = int_member(object, "height");
  if (!width || !height || *width < 1 || *height < 1) return std::nullopt;
  state.width = *width;
  state.height = *height;
  state.x = int_member(object, "x");
  state.y = int_member(object, "y");
  // A position is kept only as a pair; with one coordinate missing, both are dropped and the
  // platform places the window.
  if (!state.x || !state.y) state.x = state.y = std::nullopt;
  for (auto [key, flag] :
       {std::pair{"maximized", &state.maximized}, std::pair{"fullscreen", &state.fullscreen}}) {
    auto it = object.find(key);
    // A missing or non-boolean flag keeps its default of false rather than rejecting the entry.
    if (it != object.end() && it->is_boolean()) *flag = it->get<bool>();
  }
  return state;
}

// The file's text when it is a regular file of at most MAX_WINDOW_STATE_BYTES; opened
// without waiting, since opening a pipe would wait for a writer and a device may never end.
std::optional<std::string> read_small_file(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text;
  struct stat info {};
  // The size is checked before reading, and the running total again during it, because the bytes
  // read can exceed what fstat reported.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= MAX_WINDOW_STATE_BYTES) {
    text.emplace();
    char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0 || text->size() + static_cast<std::size_t>(got) > MAX_WINDOW_STATE_BYTES) {
        text.reset();
        break;
      }
      if (got == 0) break;
      text->append(buffer, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return text;
}

}  // namespace

WindowStates read_window_states(const fs::path& file) {
  const std::optional<std::string> text = read_small_file(file);
  if (!text) return {};
  // With exceptions off, malformed text yields a discarded value, which is not an object and so
  // reads as nothing saved.
  const json document = json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!document.is_object()) return {};
  WindowStates states;
  for (const auto& [label, value] : document.items()) {
    if (auto state = parse_state(value)) states.emplace(label, *state);
  }
  return states;
}

std::expected<void, std::string> write_window_states(const fs::path& file,
                                                     const WindowStates& states) {
  json document = json::object();
  for (const auto& [label, state] : states) {
    json entry = {{"width", state.width},
                  {"height", state.height},
                  {"maximized", state.maximized},
                  {"fullscreen", state.fullscreen}};
    // The position is written only as a pair, matching what parse_state accepts.
    if (state.x && state.y) {
      entry["x"] = *state.x;
      entry["y"] = *state.y;
    }
    document[label] = std::move(entry);
  }
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  if (error)
    return std::unexpected("cannot create " + file.parent_path().string() + ": " + error.message());
  return replace_own_file(file, document.dump());
}

}  // namespace shell
