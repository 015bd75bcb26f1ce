/*
 * An explicit value wins and anything else falls back to the flag passed in; theme_background then
 * maps the outcome to the page's background colour.
 */
#include "shell/core/color_scheme.h"

namespace shell {

bool prefers_dark(std::optional<std::uint32_t> portal_scheme, bool toolkit_prefers_dark) {
  if (portal_scheme == 1u) return true;
  if (portal_scheme == 2u) return false;
  return toolkit_prefers_dark;
}

bool window_prefers_dark(std::string_view page_theme, bool desktop_prefers_dark) {
  if (page_theme == "dark") return true;
  if (page_theme == "light") return false;
  return desktop_prefers_dark;
}

std::string_view theme_background(bool dark) { return dark ? "#1a1a1a" : "#e8e8e8"; }

}  // namespace shell
