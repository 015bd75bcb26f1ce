// The page's calls: one script message per call, answered through its reply object.
#include <malloc.h>

#include <nlohmann/json.hpp>

#include "shell/core/internals_script.h"
#include "shell/core/page_call.h"
#include "shell/gtk/app_internal.h"
#include "text/json_parse.h"

namespace shell {

namespace {

constexpr std::size_t LARGE_REPLY_BYTES = 1 << 20;

std::function<void()>& first_command_observer() {
  static std::function<void()> observer;
  return observer;
}

bool page_is_ours(const App& app) {
  if (!app.window) return false;
  const char* uri = webkit_web_view_get_uri(app.window->view);
  return uri != nullptr && is_app_uri(app, uri);
}

gboolean on_page_call(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                      gpointer data) {
  App& app = *static_cast<App*>(data);
  PageReply pending = hold_reply(reply, message);
  if (auto& observer = first_command_observer()) {
    observer();
    observer = nullptr;
  }
  if (!jsc_value_is_string(message)) {
    finish_error(pending, "a call must be one JSON text");
    return TRUE;
  }
  // As bytes, not as a C string: a NUL inside the text must reach the parser, not end it.
  GBytes* bytes = jsc_value_to_string_as_bytes(message);
  gsize size = 0;
  const auto* text = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  auto call = parse_page_call(std::string_view(text == nullptr ? "" : text, size));
  g_bytes_unref(bytes);
  if (!call) {
    finish_error(pending, call.error());
    return TRUE;
  }
  const std::string& command = call->command;
  const nlohmann::json& args = call->args;
  const std::string label = app.window ? app.window->label : std::string();

  if (command.starts_with("plugin:")) {
    if (auto allowed = check_command(app.config.grant, label, page_is_ours(app), command);
        !allowed) {
      finish_error(pending, allowed.error());
      return TRUE;
    }
    handle_plugin_call(app, command, args, pending);
    return TRUE;
  }
  if (!page_is_ours(app)) {
    finish_error(pending, command + " is not allowed from a page of another origin");
    return TRUE;
  }
  dispatch::Reply answer = app.hooks.command
                               ? app.hooks.command(command, args)
                               : dispatch::Reply{false, "Command " + command + " not found"};
  if (answer.ok)
    finish_ok(pending, answer.body);
  else
    finish_error(pending, answer.body);
  // A snapshot's megabytes are freed into the heap, where they would stay for the rest of
  // the run: an idle window gives them back.
  if (answer.body.size() >= LARGE_REPLY_BYTES) {
    std::string().swap(answer.body);
    malloc_trim(0);
  }
  return TRUE;
}

}  // namespace

PageReply hold_reply(WebKitScriptMessageReply* reply, JSCValue* message) {
  return {webkit_script_message_reply_ref(reply),
          JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)))};
}

void finish_ok(PageReply& pending, std::string_view json_text) {
  if (pending.reply == nullptr) return;
  // A large answer's text is made in a script context of its own, dropped right after: in
  // the message's context, which lives on, its megabytes would be held until that context
  // is next collected, long after the window is idle. The context shares the message's
  // virtual machine: a machine of its own for each answer ended the program (SIGTRAP) at
  // the second large answer, such as the reload after a CSV import.
  JSCContext* context =
      json_text.size() >= LARGE_REPLY_BYTES
          ? jsc_context_new_with_virtual_machine(jsc_context_get_virtual_machine(pending.context))
          : JSC_CONTEXT(g_object_ref(pending.context));
  // The value copies the text as it is made, so the bytes need not be a copy of their own.
  GBytes* bytes = g_bytes_new_static(json_text.data(), json_text.size());
  JSCValue* value = jsc_value_new_string_from_bytes(context, bytes);
  g_bytes_unref(bytes);
  webkit_script_message_reply_return_value(pending.reply, value);
  g_object_unref(value);
  g_object_unref(context);
  webkit_script_message_reply_unref(pending.reply);
  g_object_unref(pending.context);
  pending = {};
}

void finish_error(PageReply& pending, std::string_view text) {
  if (pending.reply == nullptr) return;
  webkit_script_message_reply_return_error_message(pending.reply, text::escape_nul(text).c_str());
  webkit_script_message_reply_unref(pending.reply);
  g_object_unref(pending.context);
  pending = {};
}

void connect_page_calls(App& app, WebKitUserContentManager* content) {
  const std::string name(MESSAGE_HANDLER_NAME);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, name.c_str(),
                                                                         nullptr);
  const std::string signal = "script-message-with-reply-received::" + name;
  g_signal_connect(content, signal.c_str(), G_CALLBACK(on_page_call), &app);
}

void set_first_command_observer(std::function<void()> observer) {
  first_command_observer() = std::move(observer);
}

}  // namespace shell
