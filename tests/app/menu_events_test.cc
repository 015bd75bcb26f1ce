/*
 * Checks the table that maps menu item ids to an event name and an optional payload. Each known id
 * must resolve to its row, look-ups must match ids exactly, and the whole table must name twenty
 * distinct events that the event hub accepts.
 */
#include "app/menu_events.h"

#include <gtest/gtest.h>

#include <set>

#include "shell/core/event_hub.h"

namespace app {
namespace {

TEST(MenuEvents, MapsEachIdToItsEventAndPayload) {
  struct Case {
    const char* id;
    const char* event;
    const char* payload;
  };
  // The three view ids share one event and differ only by payload; ids without a payload carry the
  // empty string.
  const Case cases[] = {
      {"about", "menu-about", ""},
      {"settings", "menu-settings", ""},
      {"new_area", "menu-new-area", ""},
      {"view_task", "menu-view", "task"},
      {"view_timeline", "menu-view", "timeline"},
      {"view_timebox", "menu-view", "timebox"},
      {"zoom_reset", "menu-zoom-reset", ""},
      {"install_sample", "menu-install-sample", ""},
      {"undo", "menu-undo", ""},
      {"redo", "menu-redo", ""},
      {"select_all", "menu-select-all", ""},
  };
  for (const Case& c : cases) {
    const MenuEvent* row = menu_event_for(c.id);
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_EQ(row->event, c.event);
    EXPECT_EQ(row->payload, c.payload);
  }
}

TEST(MenuEvents, MatchesIdsExactlyOnly) {
  // Changed case, surrounding spaces, prefixes, extensions, the empty string and ids with no row
  // all give null, so the look-up neither trims nor matches prefixes.
  for (const char* id : {"About", "about ", " about", "abou", "about_", "", "quit", "copy"}) {
    EXPECT_EQ(menu_event_for(id), nullptr) << '"' << id << '"';
  }
}

TEST(MenuEvents, NamesTwentyValidMenuEvents) {
  std::set<std::string_view> events;
  for (const MenuEvent& row : menu_event_table()) {
    EXPECT_TRUE(row.event.starts_with("menu-")) << row.event;
    EXPECT_TRUE(shell::is_valid_event_name(row.event)) << row.event;
    events.insert(row.event);
  }
  // A set counts each distinct event once, so the shared menu-view counts once toward the twenty.
  EXPECT_EQ(events.size(), 20u);
}

}  // namespace
}  // namespace app
