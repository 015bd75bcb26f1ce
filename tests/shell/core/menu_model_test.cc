#include "shell/core/menu_model.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(ToolkitAccelerator, TranslatesThePlatformNeutralForm) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"CmdOrCtrl+N", "<Primary>n"},
      {"CmdOrCtrl+Shift+N", "<Primary><Shift>n"},
      {"CmdOrCtrl+Alt+N", "<Primary><Alt>n"},
      {"CmdOrCtrl+,", "<Primary>comma"},
      {"CmdOrCtrl+\\", "<Primary>backslash"},
      {"CmdOrCtrl+=", "<Primary>equal"},
      {"CmdOrCtrl+-", "<Primary>minus"},
      {"CmdOrCtrl+0", "<Primary>0"},
      {"F11", "F11"},
  };
  for (const auto& [neutral, toolkit] : cases) {
    auto translated = toolkit_accelerator(neutral);
    ASSERT_TRUE(translated.has_value()) << neutral << ": " << translated.error();
    EXPECT_EQ(*translated, toolkit) << neutral;
  }
}

TEST(ToolkitAccelerator, RejectsWhatTheSyntaxDoesNotAllow) {
  for (const char* bad : {"", "CmdOrCtrl+", "Hyper+N", "CmdOrCtrl+Ctrl+N", "CmdOrCtrl+NN", "F25"}) {
    auto translated = toolkit_accelerator(bad);
    ASSERT_FALSE(translated.has_value()) << bad;
    EXPECT_NE(translated.error().find(bad), std::string::npos);
  }
}

TEST(ValidateMenuBar, FindsDuplicateIdsAndBadAcceleratorsInNestedMenus) {
  MenuBar duplicate{
      {submenu("File", {custom_item("A", "same"), submenu("More", {custom_item("B", "same")})})}};
  EXPECT_FALSE(validate_menu_bar(duplicate).has_value());
  MenuBar bad_key{{submenu("File", {submenu("More", {custom_item("B", "b", "Ctrl+Nope")})})}};
  EXPECT_FALSE(validate_menu_bar(bad_key).has_value());
  MenuBar loose_item{{custom_item("A", "a")}};
  EXPECT_FALSE(validate_menu_bar(loose_item).has_value());
}

}  // namespace
}  // namespace shell
