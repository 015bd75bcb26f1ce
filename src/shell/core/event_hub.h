// The page's event listeners and the events waiting for one.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct EventListener {
  std::string event;
  std::int64_t id = 0;       // what `listen` answered; the page unlistens with it
  std::int64_t handler = 0;  // the page's callback handle
};

// One call of a page callback: runCallback(handler, {event, id, payload}).
struct EventDelivery {
  std::int64_t handler = 0;
  std::string event;
  std::int64_t id = 0;
  std::string payload_json;
};

struct HeldEvent {
  std::string event;
  std::string payload_json;
};

// An event emitted while no listener of its name exists is held, so that a menu choice
// made while the page is still starting is not lost; the first listener gets it. One event
// is held per name, the latest, so a page that never listens holds nothing up.
struct EventHub {
  std::int64_t next_id = 1;
  std::vector<EventListener> listeners;
  std::vector<HeldEvent> held;
};

// True for a non-empty name of letters, digits and the characters - / : _ only.
bool is_valid_event_name(std::string_view name);

// Registers `handler` for `event`; yields the listener id and the held event of that name,
// if any, which is released to it. Rejects an invalid name.
struct ListenResult {
  std::int64_t id = 0;
  std::vector<EventDelivery> released;
};
std::expected<ListenResult, std::string> listen(EventHub& hub, std::string_view event,
                                                std::int64_t handler);

// Removes the listener `id` of `event`; an unknown one is ignored.
void unlisten(EventHub& hub, std::string_view event, std::int64_t id);

// The deliveries for every listener of `event`; none when nobody listens, and the event is
// held in place of any earlier one of its name. Rejects an invalid name without holding it.
std::expected<std::vector<EventDelivery>, std::string> emit(EventHub& hub, std::string_view event,
                                                            std::string payload_json);

// True while the page listens for `event`.
bool has_listener(const EventHub& hub, std::string_view event);

// Forgets every listener (the page was reloaded); held events stay held.
void forget_listeners(EventHub& hub);

// The script that runs one delivery in the page.
std::string delivery_script(const EventDelivery& delivery);

}  // namespace shell
