// plugin:shell|open: hands an allowed address to the system's handler.
#include "shell/gtk/plugins/plugin_call.h"

namespace shell {

namespace {

struct OpenJob {
  std::function<void(std::expected<void, std::string>)> done;
};

void on_opened(GObject*, GAsyncResult* result, gpointer data) {
  std::unique_ptr<OpenJob> job(static_cast<OpenJob*>(data));
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri_finish(result, &error)) {
    job->done({});
    return;
  }
  std::string message = error->message;
  g_error_free(error);
  job->done(std::unexpected(std::move(message)));
}

// What a user would have to set up for `address`, in words.
std::string_view kind_of_address(std::string_view address) {
  if (address.starts_with("mailto:")) return "mail links";
  if (address.starts_with("tel:")) return "phone numbers";
  return "web addresses";
}

}  // namespace

void open_with_system(App&, std::string address,
                      std::function<void(std::expected<void, std::string>)> done) {
  // Without a handler for the scheme the toolkit falls back to treating the address as a
  // file, and its error then names a file operation instead of what is missing.
  gchar* scheme = g_uri_parse_scheme(address.c_str());
  GAppInfo* handler = scheme != nullptr ? g_app_info_get_default_for_uri_scheme(scheme) : nullptr;
  g_free(scheme);
  if (handler == nullptr) {
    done(std::unexpected("no application is set to open " + std::string(kind_of_address(address))));
    return;
  }
  g_object_unref(handler);
  auto* job = new OpenJob{std::move(done)};
  g_app_info_launch_default_for_uri_async(address.c_str(), nullptr, nullptr, on_opened, job);
}

namespace plugins {

void open_call(App& app, const nlohmann::json& args, PageReply pending) {
  const nlohmann::json* address = string_arg(args, "path");
  if (address == nullptr) return finish_error(pending, missing_arg("plugin:shell|open", "path"));
  const std::string text = address->get<std::string>();
  if (!is_openable_address(text)) {
    // An address too long to open is too long to repeat in full.
    constexpr std::size_t SHOWN = 200;
    const std::string shown = text.size() > SHOWN ? text.substr(0, SHOWN) + "..." : text;
    return finish_error(pending, "plugin:shell|open: address not allowed: " + shown);
  }
  open_with_system(app, text, [pending](std::expected<void, std::string> opened) mutable {
    if (opened)
      finish_ok(pending, "null");
    else
      finish_error(pending, opened.error());
  });
}

}  // namespace plugins
}  // namespace shell
