#include "shell/core/event_hub.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(EventHub, HoldsAnEventUntilItsFirstListenerAndReleasesItInOrder) {
  EventHub hub;
  ASSERT_TRUE(emit(hub, "menu-new-task", "null").value().empty());
  ASSERT_TRUE(emit(hub, "menu-view", "\"timeline\"").value().empty());
  ASSERT_TRUE(emit(hub, "menu-new-task", "null").value().empty());

  auto listened = listen(hub, "menu-new-task", 7);
  ASSERT_TRUE(listened.has_value());
  ASSERT_EQ(listened->released.size(), 2u);
  for (const EventDelivery& delivery : listened->released) {
    EXPECT_EQ(delivery.handler, 7);
    EXPECT_EQ(delivery.id, listened->id);
    EXPECT_EQ(delivery.event, "menu-new-task");
  }
  // The other name is still waiting for its own listener.
  auto view = listen(hub, "menu-view", 8);
  ASSERT_EQ(view->released.size(), 1u);
  EXPECT_EQ(view->released[0].payload_json, "\"timeline\"");
  EXPECT_TRUE(hub.held.empty());
}

TEST(EventHub, DeliversToEveryListenerOfTheNameAndHoldsNothingThen) {
  EventHub hub;
  const auto first = listen(hub, "menu-settings", 1)->id;
  listen(hub, "menu-settings", 2);
  listen(hub, "menu-about", 3);
  auto deliveries = emit(hub, "menu-settings", "null");
  ASSERT_EQ(deliveries->size(), 2u);
  EXPECT_TRUE(hub.held.empty());

  unlisten(hub, "menu-settings", first);
  deliveries = emit(hub, "menu-settings", "null");
  ASSERT_EQ(deliveries->size(), 1u);
  EXPECT_EQ((*deliveries)[0].handler, 2);
}

TEST(EventHub, ANewDocumentStartsWithoutListenersSoEventsAreHeldAgain) {
  EventHub hub;
  listen(hub, "menu-about", 1);
  forget_listeners(hub);
  EXPECT_TRUE(emit(hub, "menu-about", "null")->empty());
  EXPECT_EQ(listen(hub, "menu-about", 2)->released.size(), 1u);
}

TEST(EventHub, RejectsInvalidNamesWithoutHoldingThem) {
  EventHub hub;
  for (const char* name : {"", "menu about", "menu-\"x\"", "menu;alert(1)", "ménu"}) {
    EXPECT_FALSE(emit(hub, name, "null").has_value()) << name;
    EXPECT_FALSE(listen(hub, name, 1).has_value()) << name;
  }
  EXPECT_TRUE(hub.held.empty());
  EXPECT_TRUE(is_valid_event_name("plugin:window/moved_2-x"));
}

TEST(EventHub, DeliveryScriptCallsTheCallbackWithTheEventRecord) {
  EXPECT_EQ(delivery_script({12, "menu-view", 3, "\"timebox\""}),
            "window.__QUILLMORE_INTERNALS__.runCallback(12, {event: \"menu-view\", id: 3, "
            "payload: \"timebox\"});");
}

}  // namespace
}  // namespace shell
