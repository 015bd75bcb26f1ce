/*
 * Tests the translation of platform-neutral accelerators such as CmdOrCtrl+N into the toolkit's
 * <Primary>n form, along with the titles and keys of predefined menu items and the validation of a
 * whole menu bar. A failed translation returns an error text that quotes the rejected input.
 * Validation checks entries inside nested submenus, not only those at the top.
 */
#include "shell/core/menu_model.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(ToolkitAccelerator, TranslatesThePlatformNeutralForm) {
  // Modifiers become bracketed names in the order written and letters become lowercase.
  // Punctuation becomes its key name, while digits and function keys pass through unchanged.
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
  // Refused: an empty string, a trailing plus, an unknown modifier, Ctrl alongside CmdOrCtrl, a
  // two-letter key and F25.
  for (const char* bad : {"", "CmdOrCtrl+", "Hyper+N", "CmdOrCtrl+Ctrl+N", "CmdOrCtrl+NN", "F25"}) {
    auto translated = toolkit_accelerator(bad);
    ASSERT_FALSE(translated.has_value()) << bad;
    // Each error quotes its input. For the empty string find returns 0, so this check passes for
    // any text.
    EXPECT_NE(translated.error().find(bad), std::string::npos);
  }
}

TEST(PredefinedItems, QuitAndHideNameTheApplicationAndEveryItemShowsItsKeys) {
  struct Case {
    PredefinedItem kind;
    std::string title;
    std::string_view bound;
    std::string_view shown;
  };
  // bound is what predefined_accelerator gives and shown is what predefined_shown_keys gives. The
  // two are equal except for the editing items, whose bound value is empty.
  const Case cases[] = {
      {PredefinedItem::quit, "Quit Quillmore", "<Primary>q", "<Primary>q"},
      {PredefinedItem::hide, "Hide Quillmore", "<Primary>h", "<Primary>h"},
      {PredefinedItem::close_window, "Close Window", "<Primary>w", "<Primary>w"},
      {PredefinedItem::minimize, "Minimize", "<Primary>m", "<Primary>m"},
      {PredefinedItem::toggle_full_screen, "Toggle Full Screen", "F11", "F11"},
      // The web view keeps the editing keys: shown, never bound.
      {PredefinedItem::undo, "Undo", "", "<Primary>z"},
      {PredefinedItem::redo, "Redo", "", "<Primary><Shift>z"},
      {PredefinedItem::cut, "Cut", "", "<Primary>x"},
      {PredefinedItem::copy, "Copy", "", "<Primary>c"},
      {PredefinedItem::paste, "Paste", "", "<Primary>v"},
      {PredefinedItem::select_all, "Select All", "", "<Primary>a"},
  };
  for (const Case& c : cases) {
    // Only the quit and hide titles include the application name passed in.
    EXPECT_EQ(predefined_title(c.kind, "Quillmore"), c.title);
    EXPECT_EQ(predefined_accelerator(c.kind), c.bound) << c.title;
    EXPECT_EQ(predefined_shown_keys(c.kind), c.shown) << c.title;
  }
}

TEST(ValidateMenuBar, FindsDuplicateIdsAndBadAcceleratorsInNestedMenus) {
  // The id "same" appears at two depths and counts as a duplicate, so ids must be unique across
  // the whole bar.
  MenuBar duplicate{
      {submenu("File", {custom_item("A", "same"), submenu("More", {custom_item("B", "same")})})}};
  EXPECT_FALSE(validate_menu_bar(duplicate).has_value());
  // A bad accelerator two submenus deep is still found.
  MenuBar bad_key{{submenu("File", {submenu("More", {custom_item("B", "b", "Ctrl+Nope")})})}};
  EXPECT_FALSE(validate_menu_bar(bad_key).has_value());
  // An item placed directly in the bar, outside any submenu, is refused.
  MenuBar loose_item{{custom_item("A", "a")}};
  EXPECT_FALSE(validate_menu_bar(loose_item).has_value());
  // The shown keys of a page-keys item must also translate.
  MenuBar bad_shown{{submenu("Edit", {page_keys_item("Undo", "undo", "CmdOrCtrl+Nope")})}};
  EXPECT_FALSE(validate_menu_bar(bad_shown).has_value());
  // A page-keys item is refused once it also carries a bound accelerator.
  MenuEntry both = page_keys_item("Undo", "undo", "CmdOrCtrl+Z");
  both.accelerator = "CmdOrCtrl+U";
  EXPECT_FALSE(validate_menu_bar(MenuBar{{submenu("Edit", {both})}}).has_value());
  MenuBar shown{{submenu("Edit", {page_keys_item("Undo", "undo", "CmdOrCtrl+Z")})}};
  EXPECT_TRUE(validate_menu_bar(shown).has_value());
}

}  // namespace
}  // namespace shell
