#include "shell/core/window_state.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace shell {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::optional<int> int_member(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  const auto value = it->get<std::int64_t>();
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
  if (!state.x || !state.y) state.x = state.y = std::nullopt;
  for (auto [key, flag] :
       {std::pair{"maximized", &state.maximized}, std::pair{"fullscreen", &state.fullscreen}}) {
    auto it = object.find(key);
    if (it != object.end() && it->is_boolean()) *flag = it->get<bool>();
  }
  return state;
}

}  // namespace

WindowStates read_window_states(const fs::path& file) {
  // Opening a pipe would wait for a writer and reading a device might never end.
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  const json document = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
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
  const fs::path temporary = fs::path(file).concat(".tmp");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << document.dump();
    if (!out.flush()) return std::unexpected("cannot write " + temporary.string());
  }
  fs::rename(temporary, file, error);
  if (error) return std::unexpected("cannot replace " + file.string() + ": " + error.message());
  return {};
}

}  // namespace shell
