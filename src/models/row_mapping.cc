#include "models/row_mapping.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "models/json_writer.h"

namespace models {

namespace {

bool is_json_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The shape the store itself writes: an array of strings without escapes. Calls `each`
// with every label in order and yields true; yields false for any other text (possibly
// after some calls), which then goes to the full JSON parser.
template <typename Each>
bool visit_plain_tags(std::string_view text, Each each) {
  std::size_t i = 0;
  auto skip_space = [&] {
    while (i < text.size() && is_json_space(text[i])) ++i;
  };
  skip_space();
  if (i == text.size() || text[i++] != '[') return false;
  skip_space();
  if (i < text.size() && text[i] == ']') {
    ++i;
  } else {
    for (;;) {
      if (i == text.size() || text[i++] != '"') return false;
      const std::size_t start = i;
      while (i < text.size() && text[i] != '"') {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\' || c < 0x20) return false;
        ++i;
      }
      if (i == text.size()) return false;
      each(text.substr(start, i - start));
      ++i;
      skip_space();
      if (i == text.size()) return false;
      if (text[i] == ']') {
        ++i;
        break;
      }
      if (text[i++] != ',') return false;
      skip_space();
    }
  }
  skip_space();
  return i == text.size();
}

}  // namespace

std::vector<std::string> parse_tags(std::string_view text) {
  std::vector<std::string> tags;
  if (visit_plain_tags(text, [&](std::string_view tag) { tags.emplace_back(tag); })) return tags;
  tags.clear();
  const auto parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_array()) return tags;
  tags.reserve(parsed.size());
  for (const auto& element : parsed) {
    if (!element.is_string()) return {};
    tags.push_back(element.get<std::string>());
  }
  return tags;
}

void write_tags_json(std::string& out, std::string_view text) {
  const std::size_t mark = out.size();
  out.push_back('[');
  bool first = true;
  const bool plain = visit_plain_tags(text, [&](std::string_view tag) {
    if (!first) out.push_back(',');
    first = false;
    write_string(out, tag);
  });
  if (plain) {
    out.push_back(']');
    return;
  }
  out.resize(mark);
  write_string_array(out, parse_tags(text));
}

}  // namespace models
