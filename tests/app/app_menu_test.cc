/*
 * Checks the menu bar from build_app_menu in three ways: flattened into text lines against one
 * fixed list, its custom item ids against menu_event_table as multisets, and its accelerators and
 * shown keys for parseability and uniqueness, including the keys of the platform's predefined
 * items.
 */
#include "app/app_menu.h"

#include <gtest/gtest.h>

#include <set>

#include "app/app_config.h"
#include "app/menu_events.h"

namespace app {
namespace {

using shell::MenuEntry;
using shell::MenuEntryKind;

// One line per entry, "Menu > Submenu > entry", so the whole bar compares as one list.
void flatten(const std::vector<MenuEntry>& entries, const std::string& path,
             std::vector<std::string>& lines) {
  // Each entry kind has its own line form, so a change of kind changes the line even when the
  // title stays the same.
  for (const MenuEntry& entry : entries) {
    switch (entry.kind) {
      case MenuEntryKind::separator:
        lines.push_back(path + "---");
        break;
      case MenuEntryKind::predefined: {
        // A predefined item shows its platform title in brackets and, when it has any, the keys
        // that predefined_shown_keys gives.
        const std::string keys(shell::predefined_shown_keys(entry.predefined));
        lines.push_back(path + "[" + shell::predefined_title(entry.predefined, PRODUCT_NAME) + "]" +
                        (keys.empty() ? "" : " " + keys));
        break;
      }
      case MenuEntryKind::custom:
        // A custom item shows its text, '#' and its id, then its accelerator, or, after "shows",
        // keys that are only displayed.
        lines.push_back(path + entry.text + " #" + entry.id +
                        (entry.accelerator.empty() ? "" : " " + entry.accelerator) +
                        (entry.shown_keys.empty() ? "" : " shows " + entry.shown_keys));
        break;
      case MenuEntryKind::submenu:
        // Submenus recurse with their title appended, so nesting appears as "File > Import > ".
        flatten(entry.entries, path + entry.text + " > ", lines);
        break;
    }
  }
}

TEST(AppMenu, HasTheTitlesIdsOrderAndAcceleratorsOfTheBar) {
  auto bar = build_app_menu();
  ASSERT_TRUE(bar.has_value()) << bar.error();
  std::vector<std::string> lines;
  flatten(bar->submenus, "", lines);
  // The doubled space in "Help  >" comes from the sixth title, "Help ", joined with " > ".
  const std::vector<std::string> expected = {
      "Quillmore > About Quillmore #about",
      "Quillmore > ---",
      "Quillmore > Settings\u2026 #settings CmdOrCtrl+,",
      "Quillmore > ---",
      "Quillmore > [Hide Quillmore] <Primary>h",
      "Quillmore > ---",
      "Quillmore > [Quit Quillmore] <Primary>q",
      "File > New Task #new_task CmdOrCtrl+N",
      "File > New Area #new_area CmdOrCtrl+Alt+N",
      "File > New Project #new_project CmdOrCtrl+Shift+N",
      "File > ---",
      "File > Import > Import CSV #import_csv",
      "File > Export > Export CSV #export_csv",
      "File > ---",
      "File > [Close Window] <Primary>w",
      "Edit > Undo #undo shows CmdOrCtrl+Z",
      "Edit > Redo #redo shows CmdOrCtrl+Shift+Z",
      "Edit > ---",
      "Edit > [Cut] <Primary>x",
      "Edit > [Copy] <Primary>c",
      "Edit > [Paste] <Primary>v",
      "Edit > Select All #select_all shows CmdOrCtrl+A",
      "View > Task View #view_task CmdOrCtrl+1",
      "View > Timeline View #view_timeline CmdOrCtrl+2",
      "View > Timebox View #view_timebox CmdOrCtrl+3",
      "View > ---",
      "View > Toggle Sidebar #toggle_sidebar CmdOrCtrl+\\",
      "View > Toggle Inbox #toggle_inbox CmdOrCtrl+Shift+I",
      "View > ---",
      "View > Zoom In #zoom_in CmdOrCtrl+=",
      "View > Zoom Out #zoom_out CmdOrCtrl+-",
      "View > Actual Size #zoom_reset CmdOrCtrl+0",
      "View > ---",
      "View > [Toggle Full Screen] F11",
      "Window > [Minimize] <Primary>m",
      "Window > ---",
      "Window > [Toggle Full Screen] F11",
      "Help  > User Guide #user_guide",
      "Help  > Keyboard Shortcuts #keyboard_shortcuts",
      "Help  > ---",
      "Help  > Install Sample Data... #install_sample",
      "Help  > ---",
      "Help  > Send Feedback... #send_feedback",
  };
  EXPECT_EQ(lines, expected);
  ASSERT_EQ(bar->submenus.size(), 6u);
  EXPECT_EQ(bar->submenus[5].text, "Help ");
}

void collect_ids(const std::vector<MenuEntry>& entries, std::multiset<std::string>& ids) {
  for (const MenuEntry& entry : entries) {
    // Only custom items carry ids here; the multiset keeps duplicates, so a repeated id makes the
    // comparison fail.
    if (entry.kind == MenuEntryKind::custom) ids.insert(entry.id);
    if (entry.kind == MenuEntryKind::submenu) collect_ids(entry.entries, ids);
  }
}

TEST(AppMenu, EveryCustomItemHasExactlyOneEventAndEveryEventAnItem) {
  std::multiset<std::string> menu_ids;
  collect_ids(build_app_menu()->submenus, menu_ids);
  std::multiset<std::string> event_ids;
  for (const MenuEvent& row : menu_event_table()) event_ids.insert(std::string(row.id));
  EXPECT_EQ(menu_ids, event_ids);
  // Twenty-two is the count of custom items in the expected list above.
  EXPECT_EQ(menu_ids.size(), 22u);
}

// The platform's items count too: a custom item on Ctrl+M or Ctrl+Q would never be reached,
// and keys only shown (the editing items') are keys the user presses as well.
TEST(AppMenu, AcceleratorsAndShownKeysAreDistinctAndValid) {
  std::set<std::string> seen;
  std::set<shell::PredefinedItem> predefined;
  int shown = 0;
  // A std::function lets the lambda call itself for submenus.
  std::function<void(const std::vector<MenuEntry>&)> walk = [&](const auto& entries) {
    for (const MenuEntry& entry : entries) {
      if (entry.kind == MenuEntryKind::submenu) walk(entry.entries);
      if (entry.kind == MenuEntryKind::predefined) predefined.insert(entry.predefined);
      if (entry.kind != MenuEntryKind::custom) continue;
      // The test requires at most one of accelerator and shown keys per custom item.
      EXPECT_TRUE(entry.accelerator.empty() || entry.shown_keys.empty()) << entry.text;
      for (const std::string& neutral : {entry.accelerator, entry.shown_keys}) {
        if (neutral.empty()) continue;
        auto keys = shell::toolkit_accelerator(neutral);
        ASSERT_TRUE(keys.has_value()) << keys.error();
        // insert reports false for a key already seen, and the message names the neutral string
        // that clashes.
        EXPECT_TRUE(seen.insert(*keys).second) << neutral;
      }
      if (!entry.shown_keys.empty()) ++shown;
    }
  };
  walk(build_app_menu()->submenus);
  EXPECT_EQ(shown, 3);  // Undo, Redo and Select All
  // Fifteen is the twelve custom accelerators plus the three shown keys.
  EXPECT_EQ(seen.size(), 15u);
  // Predefined kinds go into a set, so Toggle Full Screen, which appears in both View and Window,
  // counts once among the eight kinds added to reach 23.
  for (const shell::PredefinedItem kind : predefined) {
    const std::string keys(shell::predefined_shown_keys(kind));
    // Predefined keys join the same set, so one equal to a custom item's converted keys fails the
    // insert.
    if (!keys.empty()) EXPECT_TRUE(seen.insert(keys).second) << keys;
  }
  // With Hide, Quit, Close Window, Cut, Copy, Paste, Minimize and Toggle Full Screen.
  EXPECT_EQ(seen.size(), 23u);
}

}  // namespace
}  // namespace app
