/*
 * Tests the hub that routes named events from the shell to page listeners. An emit with no
 * listener for its name keeps only the latest payload in held and returns no deliveries. The first
 * listen for that name then releases it, addressed to the new listener's handler and id. Once
 * listeners exist, emit returns one delivery per listener and holds nothing. forget_listeners
 * drops every listener, so later emits are held again.
 */
#include "shell/core/event_hub.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(EventHub, HoldsTheLatestEventOfEachNameUntilItsFirstListener) {
  EventHub hub;
  // An emit without a listener answers with an empty delivery list, not an error. The second emit
  // of each name replaces the one held before it.
  ASSERT_TRUE(emit(hub, "menu-new-task", "null").value().empty());
  ASSERT_TRUE(emit(hub, "menu-view", "\"timeline\"").value().empty());
  ASSERT_TRUE(emit(hub, "menu-new-task", "null").value().empty());
  ASSERT_TRUE(emit(hub, "menu-view", "\"timebox\"").value().empty());

  auto listened = listen(hub, "menu-new-task", 7);
  ASSERT_TRUE(listened.has_value());
  // menu-new-task was emitted twice, but only one held event is released.
  ASSERT_EQ(listened->released.size(), 1u);
  EXPECT_EQ(listened->released[0].handler, 7);
  EXPECT_EQ(listened->released[0].id, listened->id);
  EXPECT_EQ(listened->released[0].event, "menu-new-task");
  // The other name is still waiting for its own listener, with the choice made last.
  auto view = listen(hub, "menu-view", 8);
  ASSERT_EQ(view->released.size(), 1u);
  EXPECT_EQ(view->released[0].payload_json, "\"timebox\"");
  // Both names have now been released, so nothing is left held.
  EXPECT_TRUE(hub.held.empty());
}

// A page that never listens to a name (an older page, a failed load) must not make the
// shell keep every choice of it for the rest of the run.
TEST(EventHub, RepeatsOfAnEventNobodyListensToAreHeldOnce) {
  EventHub hub;
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(emit(hub, "menu-zoom-in", "null").has_value());
    ASSERT_TRUE(emit(hub, "menu-zoom-out", std::to_string(i)).has_value());
  }
  // Two thousand emits of two names leave exactly one held entry per name, carrying the last
  // payload.
  EXPECT_EQ(hub.held.size(), 2u);
  auto released = listen(hub, "menu-zoom-out", 1)->released;
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0].payload_json, "999");
}

TEST(EventHub, DeliversToEveryListenerOfTheNameAndHoldsNothingThen) {
  EventHub hub;
  const auto first = listen(hub, "menu-settings", 1)->id;
  listen(hub, "menu-settings", 2);
  listen(hub, "menu-about", 3);
  auto deliveries = emit(hub, "menu-settings", "null");
  // Both menu-settings listeners get a delivery and menu-about's does not. Nothing is held because
  // the name had listeners.
  ASSERT_EQ(deliveries->size(), 2u);
  EXPECT_TRUE(hub.held.empty());

  // unlisten removes only the listener with that id, so handler 2 remains.
  unlisten(hub, "menu-settings", first);
  deliveries = emit(hub, "menu-settings", "null");
  ASSERT_EQ(deliveries->size(), 1u);
  EXPECT_EQ((*deliveries)[0].handler, 2);
}

TEST(EventHub, ANewDocumentStartsWithoutListenersSoEventsAreHeldAgain) {
  EventHub hub;
  listen(hub, "menu-about", 1);
  forget_listeners(hub);
  // After forget_listeners the emit finds no listener. It is held and released to the next listen
  // of the name.
  EXPECT_TRUE(emit(hub, "menu-about", "null")->empty());
  EXPECT_EQ(listen(hub, "menu-about", 2)->released.size(), 1u);
}

// Quitting asks the page only while it listens: a page gone or never loaded cannot answer.
TEST(EventHub, KnowsWhetherTheNameHasAListenerUntilItLeavesOrTheDocumentGoes) {
  EventHub hub;
  EXPECT_FALSE(has_listener(hub, "quit-requested"));
  const auto first = listen(hub, "quit-requested", 1)->id;
  listen(hub, "menu-view", 2);
  EXPECT_TRUE(has_listener(hub, "quit-requested"));
  unlisten(hub, "quit-requested", first);
  EXPECT_FALSE(has_listener(hub, "quit-requested"));
  listen(hub, "quit-requested", 3);
  forget_listeners(hub);
  EXPECT_FALSE(has_listener(hub, "quit-requested"));
}

TEST(EventHub, RejectsInvalidNamesWithoutHoldingThem) {
  EventHub hub;
  // Refused by both emit and listen: an empty name, a space, a quote, a semicolon and a non-ASCII
  // letter. Colons, slashes, underscores, digits and hyphens are accepted.
  for (const char* name : {"", "menu about", "menu-\"x\"", "menu;alert(1)", "ménu"}) {
    EXPECT_FALSE(emit(hub, name, "null").has_value()) << name;
    EXPECT_FALSE(listen(hub, name, 1).has_value()) << name;
  }
  EXPECT_TRUE(hub.held.empty());
  EXPECT_TRUE(is_valid_event_name("plugin:window/moved_2-x"));
}

TEST(EventHub, DeliveryScriptCallsTheCallbackWithTheEventRecord) {
  // Handler 12 becomes the callback number and id 3 goes into the record. The payload is inserted
  // as raw JSON text, so the quoted string keeps its quotes.
  EXPECT_EQ(delivery_script({12, "menu-view", 3, "\"timebox\""}),
            "window.__QUILLMORE_INTERNALS__.runCallback(12, {event: \"menu-view\", id: 3, "
            "payload: \"timebox\"});");
}

}  // namespace
}  // namespace shell
