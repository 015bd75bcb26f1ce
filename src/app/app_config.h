// The build-time configuration that hosts the page: identity, window, security policy,
// access grant, icon and page files.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/core/asset.h"
#include "shell/core/grant.h"
#include "shell/gtk/app.h"

namespace app {

inline constexpr std::string_view PRODUCT_NAME = "Quillmore";
inline constexpr std::string_view VERSION = "0.2.0-beta.1";
inline constexpr std::string_view IDENTIFIER = "com.quillmore";
inline constexpr std::string_view MAIN_WINDOW = "main";

// The page files, packed at build time (defined by the packed page that the executable
// links: the real page, or a test fixture).
extern const std::span<const shell::Asset> ASSET_TABLE;

// The five policy directives, in the order they are sent.
std::span<const std::string_view> csp_directives();

// "sha256-" + Base64 digest for each script file (".js") of `assets`, in table order.
std::vector<std::string> script_hashes(std::span<const shell::Asset> assets);

// What the page may call beyond the program's own commands, and on which files.
shell::Grant app_grant();

// The whole configuration for the shell, with `assets` as the page files.
shell::AppConfig generated_application_context(std::span<const shell::Asset> assets);

}  // namespace app
