/*
 * Turns POSIX locale variables into a tag in two steps: posix_locale_setting picks the variable
 * that governs and drops its codeset, then locale_tag rewrites the result, with a region override
 * taking precedence over the territory.
 */
#include "system_info/locale_tag.h"

#include <algorithm>

namespace system_info {
namespace {

constexpr std::string_view REGION_MARKER = "@rg=";
constexpr std::size_t REGION_LENGTH = 2;

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string locale_tag(std::string_view setting) {
  const std::size_t marker = setting.find(REGION_MARKER);
  // Both region bytes must be present: for "en_US@rg=gb" the marker sits at 5, and 5 plus 4 plus 2
  // is 11, which is within the size of 11.
  if (marker != std::string_view::npos &&
      marker + REGION_MARKER.size() + REGION_LENGTH <= setting.size()) {
    std::string tag(setting.substr(0, setting.find('_')));
    tag.push_back('-');
    for (char c : setting.substr(marker + REGION_MARKER.size(), REGION_LENGTH)) {
      tag.push_back(ascii_upper(c));
    }
    return tag;
  }
  std::string tag(setting);
  std::replace(tag.begin(), tag.end(), '_', '-');
  return tag;
}

std::string posix_locale_setting(std::string_view lc_all, std::string_view lc_messages,
                                 std::string_view lang) {
  // An empty variable counts as unset, so an empty LC_ALL falls through to LC_MESSAGES.
  std::string_view chosen = !lc_all.empty() ? lc_all : !lc_messages.empty() ? lc_messages : lang;
  std::string setting(chosen);
  // language[_territory][.codeset][@modifier]: only the codeset goes.
  if (const std::size_t dot = setting.find('.'); dot != std::string::npos) {
    const std::size_t at = setting.find('@', dot);
    // The codeset ends at the '@', if there is one: "de_DE.UTF-8@euro" loses bytes 5 to 10 and
    // keeps "de_DE@euro".
    setting.erase(dot, at == std::string::npos ? std::string::npos : at - dot);
  }
  // This is checked after the codeset is removed, so "C.UTF-8" also gives "".
  if (setting == "C" || setting == "POSIX") return "";
  return setting;
}

}  // namespace system_info
