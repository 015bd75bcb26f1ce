/*
 * Builds menu entries as plain values, gives the titles and toolkit key strings of predefined
 * items, and checks a bar before the shell shows it. Each builder fills only the fields its kind
 * uses. toolkit_accelerator splits the platform-neutral form on '+' and maps each modifier and the
 * final key through private tables. validate_menu_bar walks the bar recursively with one id set
 * for the whole bar.
 */
#include "shell/core/menu_model.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <utility>

namespace shell {

MenuEntry custom_item(std::string text, std::string id, std::string accelerator) {
  MenuEntry entry;
  entry.kind = MenuEntryKind::custom;
  entry.text = std::move(text);
  entry.id = std::move(id);
  entry.accelerator = std::move(accelerator);
  return entry;
}

// Built on custom_item with no accelerator, so only shown_keys is set and validation never sees
// both.
MenuEntry page_keys_item(std::string text, std::string id, std::string keys) {
  MenuEntry entry = custom_item(std::move(text), std::move(id));
  entry.shown_keys = std::move(keys);
  return entry;
}

MenuEntry predefined_item(PredefinedItem kind) {
  MenuEntry entry;
  entry.kind = MenuEntryKind::predefined;
  entry.predefined = kind;
  return entry;
}

// A default MenuEntry already has kind separator and no text, id or entries.
MenuEntry separator() { return MenuEntry{}; }

MenuEntry submenu(std::string title, std::vector<MenuEntry> entries) {
  MenuEntry entry;
  entry.kind = MenuEntryKind::submenu;
  entry.text = std::move(title);
  entry.entries = std::move(entries);
  return entry;
}

std::string predefined_title(PredefinedItem kind, std::string_view app_name) {
  switch (kind) {
    case PredefinedItem::quit:
      return "Quit " + std::string(app_name);
    case PredefinedItem::close_window:
      return "Close Window";
    case PredefinedItem::minimize:
      return "Minimize";
    case PredefinedItem::toggle_full_screen:
      return "Toggle Full Screen";
    case PredefinedItem::hide:
      return "Hide " + std::string(app_name);
    case PredefinedItem::undo:
      return "Undo";
    case PredefinedItem::redo:
      return "Redo";
    case PredefinedItem::cut:
      return "Cut";
    case PredefinedItem::copy:
      return "Copy";
    case PredefinedItem::paste:
      return "Paste";
    case PredefinedItem::select_all:
      return "Select All";
  }
  // Reached only for a value outside the enumerators, such as one cast from an integer.
  return "";
}

std::string_view predefined_accelerator(PredefinedItem kind) {
  switch (kind) {
    case PredefinedItem::quit:
      return "<Primary>q";
    case PredefinedItem::close_window:
      return "<Primary>w";
    case PredefinedItem::minimize:
      return "<Primary>m";
    case PredefinedItem::toggle_full_screen:
      // F11, as full screen is toggled elsewhere on Linux desktops.
      return "F11";
    case PredefinedItem::hide:
      // The page binds no Ctrl+H and the web view's text fields do nothing with it.
      return "<Primary>h";
    default:
      return "";
  }
}

// Only the six editing items differ from predefined_accelerator: undo shows "<Primary>z" here but
// binds "".
std::string_view predefined_shown_keys(PredefinedItem kind) {
  switch (kind) {
    case PredefinedItem::undo:
      return "<Primary>z";
    case PredefinedItem::redo:
      return "<Primary><Shift>z";
    case PredefinedItem::cut:
      return "<Primary>x";
    case PredefinedItem::copy:
      return "<Primary>c";
    case PredefinedItem::paste:
      return "<Primary>v";
    case PredefinedItem::select_all:
      return "<Primary>a";
    default:
      return predefined_accelerator(kind);
  }
}

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Key names of the platform-neutral form and their toolkit names.
std::expected<std::string, std::string> toolkit_key(std::string_view key) {
  // Looked up after lowering the key, so "Enter" and "ENTER" both give "Return"; the toolkit names
  // on the right keep their own case.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 24> NAMED{{
      {",", "comma"},
      {".", "period"},
      {"=", "equal"},
      {"-", "minus"},
      {"\\", "backslash"},
      {"/", "slash"},
      {";", "semicolon"},
      {"'", "apostrophe"},
      {"[", "bracketleft"},
      {"]", "bracketright"},
      {"`", "grave"},
      {"plus", "plus"},
      {"space", "space"},
      {"tab", "Tab"},
      {"enter", "Return"},
      {"escape", "Escape"},
      {"backspace", "BackSpace"},
      {"delete", "Delete"},
      {"home", "Home"},
      {"end", "End"},
      {"up", "Up"},
      {"down", "Down"},
      {"left", "Left"},
      {"right", "Right"},
  }};
  // A single letter or digit is its own toolkit name in lower case: "N" gives "n".
  if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0]))) return lower(key);
  const std::string lowered = lower(key);
  for (const auto& [name, toolkit] : NAMED) {
    if (name == lowered) return std::string(toolkit);
  }
  // Function keys are "F" with one or two digits in any case; "F0" and "F25" fail the range test,
  // and "F123" fails the size test.
  if (lowered.size() >= 2 && lowered.size() <= 3 && lowered[0] == 'f' &&
      std::ranges::all_of(lowered.substr(1), [](char c) { return c >= '0' && c <= '9'; })) {
    // The digits are checked first, so stoi cannot throw; "F05" gives 5 and becomes "F5".
    const int number = std::stoi(lowered.substr(1));
    if (number >= 1 && number <= 24) return "F" + std::to_string(number);
  }
  return std::unexpected("unknown key");
}

// Every Ctrl and Cmd spelling maps to <Primary>, the toolkit's main modifier.
std::expected<std::string, std::string> toolkit_modifier(std::string_view modifier) {
  const std::string lowered = lower(modifier);
  if (lowered == "cmdorctrl" || lowered == "commandorcontrol" || lowered == "ctrl" ||
      lowered == "control" || lowered == "cmd" || lowered == "command") {
    return std::string("<Primary>");
  }
  if (lowered == "shift") return std::string("<Shift>");
  if (lowered == "alt" || lowered == "option") return std::string("<Alt>");
  if (lowered == "super") return std::string("<Super>");
  return std::unexpected("unknown modifier");
}

}  // namespace

// "CmdOrCtrl+Shift+N" splits into CmdOrCtrl, Shift and N and gives "<Primary><Shift>n"; modifiers
// keep their written order.
std::expected<std::string, std::string> toolkit_accelerator(std::string_view accelerator) {
  auto fail = [&](std::string_view why) {
    return std::unexpected("invalid accelerator \"" + std::string(accelerator) +
                           "\": " + std::string(why));
  };
  // The key itself may be "+"-free punctuation such as "-" or "=", so split on '+' from
  // the left and treat the remainder after the last modifier as the key.
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // With <=, a trailing '+' as in "Ctrl+" still pushes an empty last part, which is then reported
  // as a missing key; an empty accelerator gives one empty part too.
  while (start <= accelerator.size()) {
    const std::size_t plus = accelerator.find('+', start);
    if (plus == std::string_view::npos) {
      parts.push_back(accelerator.substr(start));
      break;
    }
    parts.push_back(accelerator.substr(start, plus - start));
    start = plus + 1;
  }
  if (parts.empty() || parts.back().empty()) return fail("missing key");
  std::string modifiers;
  std::set<std::string> seen;
  // Every part but the last is a modifier, so the empty middle part of "Ctrl++N" is an unknown
  // modifier.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    auto modifier = toolkit_modifier(parts[i]);
    if (!modifier) return fail(modifier.error() + " \"" + std::string(parts[i]) + "\"");
    // Compared after mapping, so "Ctrl+Cmd+K" is a repeat: both become <Primary>.
    if (!seen.insert(*modifier).second) return fail("repeated modifier");
    modifiers += *modifier;
  }
  auto key = toolkit_key(parts.back());
  if (!key) return fail(key.error() + " \"" + std::string(parts.back()) + "\"");
  return modifiers + *key;
}

namespace {

// Recurses with the same id set, so an id reused in another submenu is still a duplicate; the
// first error in order ends the walk.
std::expected<void, std::string> validate_entries(const std::vector<MenuEntry>& entries,
                                                  std::set<std::string>& ids) {
  for (const MenuEntry& entry : entries) {
    if (entry.kind == MenuEntryKind::submenu) {
      if (auto done = validate_entries(entry.entries, ids); !done) return done;
      continue;
    }
    if (entry.kind != MenuEntryKind::custom) continue;
    if (entry.id.empty()) return std::unexpected("menu item \"" + entry.text + "\" has no id");
    if (!ids.insert(entry.id).second) return std::unexpected("duplicate menu id: " + entry.id);
    if (!entry.accelerator.empty() && !entry.shown_keys.empty()) {
      return std::unexpected("menu item \"" + entry.text + "\" both binds and shows keys");
    }
    // Both key fields are translated only to catch errors; the result is discarded.
    for (const std::string& keys : {entry.accelerator, entry.shown_keys}) {
      if (keys.empty()) continue;
      if (auto accel = toolkit_accelerator(keys); !accel) return std::unexpected(accel.error());
    }
  }
  return {};
}

}  // namespace

// All top-level kinds are checked first, so a stray item is reported before errors inside earlier
// submenus.
std::expected<void, std::string> validate_menu_bar(const MenuBar& bar) {
  std::set<std::string> ids;
  for (const MenuEntry& top : bar.submenus) {
    if (top.kind != MenuEntryKind::submenu) {
      return std::unexpected("a menu bar holds only submenus");
    }
  }
  return validate_entries(bar.submenus, ids);
}

}  // namespace shell
