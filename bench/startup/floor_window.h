// The one window every floor of the start-up benchmark shows: a bare WebKitGTK view at the
// program's default size and with its web-view settings, whose page comes from the "floor"
// scheme and reports its "floor" message's first arrival as the first command.
#pragma once

#include <webkit2/webkit2.h>

namespace bench {

struct FloorWindow {
  WebKitURISchemeRequestCallback serve;  // answers every request of the page
  // Anything more the view needs before its page loads: handlers, settings.
  void (*prepare)(WebKitUserContentManager*, WebKitWebView*) = nullptr;
};

// Shows the window and runs until it is closed or killed; yields the exit status.
int run_floor_window(const FloorWindow& window);

}  // namespace bench
