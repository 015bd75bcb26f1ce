// Keeps the view on the page's own origin and refuses the page's native dialogs.
#include "shell/gtk/app_internal.h"

namespace shell {

namespace {

bool is_external_address(std::string_view uri) {
  return uri.starts_with("http://") || uri.starts_with("https://") || uri.starts_with("mailto:") ||
         uri.starts_with("tel:");
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer data) {
  App& app = *static_cast<App*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // A link with target "_blank": hand web and mail addresses to the system, open nothing
    // inside the program.
    webkit_policy_decision_ignore(decision);
    if (is_external_address(uri) && is_openable_address(uri)) {
      open_with_system(app, uri, [uri](std::expected<void, std::string> opened) {
        if (!opened) g_warning("cannot open %s: %s", uri.c_str(), opened.error().c_str());
      });
    }
    return TRUE;
  }
  if (is_app_uri(app, uri) || uri == "about:blank")
    webkit_policy_decision_use(decision);
  else
    webkit_policy_decision_ignore(decision);
  return TRUE;
}

gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer) {
  // The grant allows no native dialog for the page: alert shows nothing, confirm and
  // prompt answer "no", and leaving the page is never held up.
  switch (webkit_script_dialog_get_dialog_type(dialog)) {
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
      webkit_script_dialog_confirm_set_confirmed(dialog, FALSE);
      break;
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
      webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
      break;
    default:
      break;
  }
  return TRUE;
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  // A new document has none of the old one's listeners.
  if (event == WEBKIT_LOAD_COMMITTED) forget_listeners(static_cast<App*>(data)->events);
}

}  // namespace

bool is_app_uri(const App& app, std::string_view uri) {
  return uri.starts_with(app.origin) && uri.size() > app.origin.size() &&
         uri[app.origin.size()] == '/';
}

void connect_navigation(App& app, WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), &app);
  g_signal_connect(view, "script-dialog", G_CALLBACK(on_script_dialog), &app);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), &app);
}

}  // namespace shell
