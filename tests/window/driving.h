// What the real-window tests do as a user would: keys, menu items and file dialogs; and what
// they read behind the program: its database file and its processes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"

namespace window_test {

// The local day `offset` days from today, as the page writes days ("2026-12-17").
std::string day_text(int offset);

// Presses `keys` once, as xdotool names them ("ctrl+q"), with no modifier held from before.
bool press(const Env& env, const std::string& keys);

// Types `text` into the focused window, one character after another.
bool type_text(const Env& env, const std::string& text);

// Chooses one of the program's own menu items by its id, through the action every menu item
// of the bar activates (the application exports it on its session bus).
bool choose_menu_item(const Env& env, const std::string& id);

// Waits for the file dialog titled `title`, presses `field_keys` to reach its file name
// field, types `path` as a user would and accepts it. False when no such dialog showed.
bool answer_file_dialog(const Env& env, const std::string& title, const std::filesystem::path& path,
                        const std::string& field_keys);

// The first column of the first row `sql` yields in the database file `db`, or nothing.
std::optional<std::string> query_text(const std::filesystem::path& db, const std::string& sql);

// Every row `sql` yields in `db`, its columns joined by " | " (a null column as "-"); empty
// when the file cannot be read.
std::vector<std::string> query_rows(const std::filesystem::path& db, const std::string& sql);

// Runs `sql` on `db`; false when it could not.
bool execute(const std::filesystem::path& db, const std::string& sql);

// The processes below `root` (children, their children, ...) whose command name is `name`.
std::vector<pid_t> descendants_named(pid_t root, std::string_view name);

}  // namespace window_test
