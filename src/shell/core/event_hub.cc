/*
 * Keeps the page's listeners and held events in an EventHub. listen registers a handler and
 * releases the held event of its name, emit fans a payload out to matching listeners or holds it,
 * and delivery_script turns each delivery into a call of the page's callback. Listener ids come
 * from next_id, counting up from 1 with no reset.
 */
#include "shell/core/event_hub.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace shell {

bool is_valid_event_name(std::string_view name) {
  return !name.empty() && std::ranges::all_of(name, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '/' || c == ':' || c == '_';
  });
}

std::expected<ListenResult, std::string> listen(EventHub& hub, std::string_view event,
                                                std::int64_t handler) {
  if (!is_valid_event_name(event)) {
    return std::unexpected("invalid event name: " + std::string(event));
  }
  ListenResult result{hub.next_id++, {}};
  hub.listeners.push_back({std::string(event), result.id, handler});
  // stable_partition moves held events of this name to the front; their payloads are moved into
  // deliveries and that range erased. Because emit holds one per name, at most one is released.
  auto first_other = std::ranges::stable_partition(
      hub.held, [&](const HeldEvent& held) { return held.event == event; });
  for (auto it = hub.held.begin(); it != first_other.begin(); ++it) {
    result.released.push_back({handler, it->event, result.id, std::move(it->payload_json)});
  }
  hub.held.erase(hub.held.begin(), first_other.begin());
  return result;
}

void unlisten(EventHub& hub, std::string_view event, std::int64_t id) {
  // Both id and name must match, so an id given with another event name removes nothing.
  std::erase_if(hub.listeners, [&](const EventListener& listener) {
    return listener.id == id && listener.event == event;
  });
}

std::expected<std::vector<EventDelivery>, std::string> emit(EventHub& hub, std::string_view event,
                                                            std::string payload_json) {
  if (!is_valid_event_name(event)) {
    return std::unexpected("invalid event name: " + std::string(event));
  }
  std::vector<EventDelivery> deliveries;
  // Each matching listener gets its own copy of the payload, so one handler registered twice is
  // called twice.
  for (const EventListener& listener : hub.listeners) {
    if (listener.event == event) {
      deliveries.push_back({listener.handler, listener.event, listener.id, payload_json});
    }
  }
  // Only an emit that reached nobody is held, replacing the payload of an earlier held event of
  // that name.
  if (deliveries.empty()) {
    auto held = std::ranges::find(hub.held, event, &HeldEvent::event);
    if (held != hub.held.end())
      held->payload_json = std::move(payload_json);
    else
      hub.held.push_back({std::string(event), std::move(payload_json)});
  }
  return deliveries;
}

bool has_listener(const EventHub& hub, std::string_view event) {
  return std::ranges::find(hub.listeners, event, &EventListener::event) != hub.listeners.end();
}

void forget_listeners(EventHub& hub) { hub.listeners.clear(); }

std::string delivery_script(const EventDelivery& delivery) {
  // The name passed validation and the payload is JSON text, so both are safe to splice.
  return "window.__QUILLMORE_INTERNALS__.runCallback(" + std::to_string(delivery.handler) +
         ", {event: " + nlohmann::json(delivery.event).dump() +
         ", id: " + std::to_string(delivery.id) + ", payload: " + delivery.payload_json + "});";
}

}  // namespace shell
