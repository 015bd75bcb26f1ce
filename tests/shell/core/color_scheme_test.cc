#include "shell/core/color_scheme.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace shell {
namespace {

TEST(ColorScheme, ThePortalDecidesOnlyWhenItStatesAPreference) {
  struct Case {
    std::optional<std::uint32_t> portal;
    bool toolkit;
    bool dark;
  };
  const Case cases[] = {
      {1u, false, true},          {1u, true, true},              // dark
      {2u, true, false},          {2u, false, false},            // light
      {0u, true, true},           {0u, false, false},            // no preference
      {7u, true, true},           {7u, false, false},            // a value the portal may add later
      {std::nullopt, true, true}, {std::nullopt, false, false},  // no portal
  };
  for (const Case& c : cases) {
    EXPECT_EQ(prefers_dark(c.portal, c.toolkit), c.dark)
        << (c.portal ? std::to_string(*c.portal) : "none") << " over " << c.toolkit;
  }
}

TEST(ColorScheme, TheWindowFollowsThePagesThemeAndTheDesktopOnlyForAuto) {
  struct Case {
    std::string_view theme;
    bool desktop;
    bool dark;
  };
  const Case cases[] = {
      {"dark", false, true},  {"dark", true, true},  // the page's dark holds over a light desktop
      {"light", true, false}, {"light", false, false},  // and its light over a dark one
      {"auto", true, true},   {"auto", false, false},   // auto: as the desktop prefers
      {"sepia", true, true},  {"", false, false},       // an unknown word is auto
  };
  for (const Case& c : cases) {
    EXPECT_EQ(window_prefers_dark(c.theme, c.desktop), c.dark) << c.theme << " over " << c.desktop;
  }
}

// The --bg-app of the sheet's block that starts with `opening`.
std::string page_background(const std::string& css, const std::string& opening) {
  const auto block = css.find(opening);
  if (block == std::string::npos) return "no " + opening;
  const auto value = css.find("--bg-app:", block);
  if (value == std::string::npos || value > css.find('}', block)) return "no --bg-app";
  const auto start = css.find('#', value);
  return css.substr(start, css.find(';', start) - start);
}

TEST(ThemeBackgroundTest, IsThePagesOwnBackgroundOfEachTheme) {
  std::ifstream file(QUILLMORE_THEME_CSS);
  ASSERT_TRUE(file) << QUILLMORE_THEME_CSS;
  const std::string css{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_EQ(theme_background(true), page_background(css, ":root {"));
  EXPECT_EQ(theme_background(false), page_background(css, ":root[data-theme='light'] {"));
}

}  // namespace
}  // namespace shell
