// The web-view settings every view of the program runs with, stated once so that a bare window
// measured beside the program (the start-up benchmark's floor) runs with the same ones.
#pragma once

#include <webkit2/webkit2.h>

namespace shell {

// The cache model of a context serving one packed page.
void apply_context_settings(WebKitWebContext* context);

// Scripts may not open windows, the page paints in software, and the inspector is there only
// when `developer_extras` is set (the development build).
void apply_view_settings(WebKitWebView* view, bool developer_extras);

}  // namespace shell
