#include "shell/gtk/view_settings.h"

namespace shell {

void apply_context_settings(WebKitWebContext* context) {
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
}

void apply_view_settings(WebKitWebView* view, bool developer_extras) {
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_developer_extras(settings, developer_extras);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  // A page of lists and cards paints quickly in software; compositing it on the GPU (or on
  // its software stand-in where there is none) doubles the web view's memory and busies it
  // for seconds after a large list is drawn.
  webkit_settings_set_hardware_acceleration_policy(settings,
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

}  // namespace shell
