// Serves the page files under the program's own scheme, each with the security policy.
#include <libsoup/soup.h>

#include <algorithm>

#include "shell/core/brotli_codec.h"
#include "shell/core/content_type.h"
#include "shell/gtk/app_internal.h"

namespace shell {

namespace {

// Answers one scheme request with `body` as the whole response, and every status carries the
// configured Content-Security-Policy header.
void respond(WebKitURISchemeRequest* request, const App& app, int status, const char* reason,
             std::string body, std::string_view content_type) {
  // g_bytes_new copies the body, so the local string may end when this returns; the local
  // references are released after the request is finished.
  GBytes* bytes = g_bytes_new(body.data(), body.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(body.size()));
  webkit_uri_scheme_response_set_status(response, status, reason);
  webkit_uri_scheme_response_set_content_type(response, std::string(content_type).c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Security-Policy",
                              app.config.content_security_policy.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  const App& app = *static_cast<const App*>(data);
  const std::string_view uri = webkit_uri_scheme_request_get_uri(request);
  std::string path = webkit_uri_scheme_request_get_path(request);
  // The bare origin maps to the index page: a path of "" or "/" serves /index.html.
  if (path.empty() || path == "/") path = "/index.html";
  const auto asset = std::ranges::find(app.config.assets, path, &Asset::path);
  // A URI that is_app_uri rejects gets the same 404 as an unknown path.
  if (!is_app_uri(app, uri) || asset == app.config.assets.end()) {
    respond(request, app, 404, "Not Found", "not found", "text/plain");
    return;
  }
  // Assets are stored Brotli-compressed and are expanded on each request; a decoding failure goes
  // to the page as a 500 with the decoder's message.
  auto bytes = brotli_decompress(asset->brotli);
  if (!bytes) {
    respond(request, app, 500, "Internal Server Error", bytes.error(), "text/plain");
    return;
  }
  // The content type comes from the path after the index rewrite, not from the raw request path.
  respond(request, app, 200, "OK", std::move(*bytes), content_type_for(path));
}

}  // namespace

void register_asset_scheme(App& app, WebKitWebContext* context) {
  // The App pointer is registered without a destroy function, so App must outlive this web
  // context.
  webkit_web_context_register_uri_scheme(context, "quillmore", on_scheme_request, &app, nullptr);
  // Secure, so the page is a secure context (crypto.randomUUID needs one). Deliberately not
  // registered as local: the web view refuses module scripts from local schemes.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "quillmore");
}

}  // namespace shell
