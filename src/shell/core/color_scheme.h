// The desktop's light or dark preference, as the settings portal and the toolkit give it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace shell {

// Whether the window should prefer a dark theme. The portal's colour-scheme value decides
// when it states a preference (1 dark, 2 light); "no preference" (0), an unknown value or
// no portal at all fall back to the toolkit's own setting as it was before the portal
// spoke.
bool prefers_dark(std::optional<std::uint32_t> portal_scheme, bool toolkit_prefers_dark);

// Whether the window's own parts (its menu bar) are drawn dark: as the page's theme says when
// it is "dark" or "light", as the desktop prefers for "auto" or any other text.
bool window_prefers_dark(std::string_view page_theme, bool desktop_prefers_dark);

// The page's own background in its dark or light theme ("#rrggbb"), which the window and the
// web view paint until the page does, so the first frames are not white.
std::string_view theme_background(bool dark);

}  // namespace shell
