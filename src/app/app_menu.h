// The application's native menu bar.
#pragma once

#include <expected>
#include <string>

#include "shell/core/menu_model.h"

namespace app {

// The six menus Quillmore, File, Edit, View, Window and "Help " with their items, or the
// menu builder's error when an entry is invalid.
std::expected<shell::MenuBar, std::string> build_app_menu();

}  // namespace app
