/*
 * Scans os-release text line by line and returns the first line whose text before the first '='
 * equals the key exactly, with the value's quoting removed. No white space is trimmed around the
 * key or the value.
 */
#include "system_info/os_release.h"

namespace system_info {
namespace {

std::string unquote(std::string_view raw) {
  // Single-quoted values are taken literally, with no escape handling.
  if (raw.size() >= 2 && raw.front() == '\'' && raw.back() == '\'') {
    return std::string(raw.substr(1, raw.size() - 2));
  }
  if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') {
    std::string value;
    const std::string_view inner = raw.substr(1, raw.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
      // A backslash keeps the byte after it, so an escaped quote yields a quote; a backslash as
      // the last inner byte is kept as it is.
      if (inner[i] == '\\' && i + 1 < inner.size()) ++i;
      value.push_back(inner[i]);
    }
    return value;
  }
  return std::string(raw);
}

}  // namespace

std::optional<std::string> os_release_value(std::string_view text, std::string_view key) {
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    // Strips the CR of a CRLF line ending so that the value does not carry it.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || line.substr(0, equals) != key) continue;
    return unquote(line.substr(equals + 1));
  }
  return std::nullopt;
}

}  // namespace system_info
