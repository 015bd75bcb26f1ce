// Runs a page callback for one event delivery.
#include "shell/gtk/app_internal.h"

namespace shell {

void deliver(App& app, const EventDelivery& delivery) {
  if (!app.window) return;
  const std::string script = delivery_script(delivery);
  webkit_web_view_evaluate_javascript(app.window->view, script.c_str(),
                                      static_cast<gssize>(script.size()), nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
}

}  // namespace shell
