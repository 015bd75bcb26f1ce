// plugin:app|quit: the page has answered a quit request and every write it sent is done.
#include "shell/gtk/plugins/plugin_call.h"

namespace shell::plugins {

void quit_call(App& app, const nlohmann::json&, PageReply pending) {
  // The reply goes out first; the loop then ends once it is idle.
  finish_ok(pending, "null");
  quit_after_reply(app);
}

}  // namespace shell::plugins
