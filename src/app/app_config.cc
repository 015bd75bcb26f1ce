/*
 * Assembles the shell's configuration: identity, main-window size, page files and icon. A content
 * security policy is built from five fixed directives plus one hash for each script file. A grant
 * lists the plugin calls the page may make and the file scopes it may read and write.
 */
#include "app/app_config.h"

#include <array>

#include "app/app_icon.h"
#include "db/bootstrap.h"
#include "db/instance_lock.h"
#include "shell/core/csp.h"

namespace app {

std::span<const std::string_view> csp_directives() {
  static constexpr std::array<std::string_view, 5> DIRECTIVES{
      "default-src 'self'",
      "script-src 'self'",
      "style-src 'self' 'unsafe-inline'",
      "img-src 'self' asset: https://asset.localhost",
      "connect-src ipc: http://ipc.localhost",
  };
  return DIRECTIVES;
}

std::vector<std::string> script_hashes(std::span<const shell::Asset> assets) {
  std::vector<std::string> hashes;
  for (const shell::Asset& asset : assets) {
    // Only paths ending in ".js" get a source expression, made by prefixing the asset's digest
    // text with "sha256-"; stylesheets and other files add nothing.
    if (asset.path.ends_with(".js")) hashes.push_back("sha256-" + std::string(asset.sha256));
  }
  return hashes;
}

shell::Grant app_grant() {
  const std::string database = db::DATABASE_FILE_NAME;
  return shell::Grant{
      .window = std::string(MAIN_WINDOW),
      .commands = {"plugin:event|listen", "plugin:event|unlisten", "plugin:window|set_badge_label",
                   "plugin:window|set_theme", "plugin:dialog|open", "plugin:dialog|save",
                   "plugin:fs|read_text_file", "plugin:fs|write_text_file", "plugin:shell|open",
                   "plugin:app|quit"},
      .read_scope = {"$APPDATA/**", "$HOME/**"},
      .write_scope = {"$APPDATA/**", "$DOWNLOAD/**"},
      // The page may keep files beside the database, never write over the live one.
      .write_denied = {"$APPDATA/" + database, "$APPDATA/" + database + "-wal",
                       "$APPDATA/" + database + "-shm", "$APPDATA/" + database + "-journal",
                       "$APPDATA/" + std::string(db::LOCK_FILE_NAME)},
  };
}

shell::AppConfig generated_application_context(std::span<const shell::Asset> assets) {
  shell::AppConfig config;
  config.identifier = std::string(IDENTIFIER);
  config.product_name = std::string(PRODUCT_NAME);
  config.version = std::string(VERSION);
  config.window = shell::WindowConfig{
      .label = std::string(MAIN_WINDOW),
      .url = "index.html",
      .title = std::string(PRODUCT_NAME),
      .width = 1280.0,
      .height = 800.0,
      .min_width = 900.0,
      .min_height = 600.0,
      .drag_drop_enabled = false,
  };
  // The hashes come from the same `assets` that the config then carries, so the policy matches the
  // files it serves.
  const std::vector<std::string> hashes = script_hashes(assets);
  config.content_security_policy = shell::build_csp(csp_directives(), hashes);
  config.assets = assets;
  config.icon_rgba = APP_ICON_RGBA;
  config.icon_size = APP_ICON_SIZE;
  config.grant = app_grant();
#ifdef QUILLMORE_DEV_SERVER
  // Development builds load the page from the Vite server instead of the packed files.
  config.dev_server_origin = "http://127.0.0.1:5173";
#endif
  return config;
}

}  // namespace app
