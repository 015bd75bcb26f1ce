// plugin:event: the page's listeners for the events the shell emits.
#include "shell/gtk/plugins/plugin_call.h"

namespace shell::plugins {

using nlohmann::json;

// The handler is the page's integer callback id.
void listen_call(App& app, const json& args, PageReply pending) {
  const json* event = string_arg(args, "event");
  auto handler = args.is_object() ? args.find("handler") : args.end();
  if (event == nullptr || handler == args.end() || !handler->is_number_integer()) {
    finish_error(pending, "plugin:event|listen needs an event name and a handler");
    return;
  }
  auto listened = listen(app.events, event->get<std::string>(), handler->get<std::int64_t>());
  if (!listened) {
    finish_error(pending, listened.error());
    return;
  }
  // The reply carrying the new listener's id goes out before any released events are delivered, so
  // the page has the id first.
  finish_ok(pending, std::to_string(listened->id));
  for (const EventDelivery& delivery : listened->released) deliver(app, delivery);
}

void unlisten_call(App& app, const json& args, PageReply pending) {
  const json* event = string_arg(args, "event");
  auto id = args.is_object() ? args.find("eventId") : args.end();
  // Both arguments are required; the reply is null whatever unlisten does with them.
  if (event == nullptr || id == args.end() || !id->is_number_integer()) {
    finish_error(pending, "plugin:event|unlisten needs an event name and an event id");
    return;
  }
  unlisten(app.events, event->get<std::string>(), id->get<std::int64_t>());
  finish_ok(pending, "null");
}

}  // namespace shell::plugins
