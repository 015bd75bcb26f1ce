// Reads what the X server holds for the user beside the window's own pixels: the clipboard,
// the menus popped up, and what the program asks of the window manager.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace window_test {

// The text on the clipboard of X display `display`, once an owner answers within `timeout`;
// nothing when there is none or it holds no text.
std::optional<std::string> clipboard_text(const std::string& display,
                                          std::chrono::milliseconds timeout);

// A window's pixels as 0xRRGGBB, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The largest pop-up window (a menu: mapped, not managed by a window manager) on `display`,
// read whole; nothing while none is shown.
std::optional<Picture> largest_popup(const std::string& display);

// The lines of text drawn in a menu `picture`, top to bottom, each as the number of separate
// runs of text along it: a row with a key beside its title has two, a title alone one.
// Separators and the menu's border are not lines.
std::vector<int> text_runs_per_line(const Picture& picture);

// Asks window `window` (an X id in decimal) to close, as a window manager's close button does.
bool ask_to_close(const std::string& display, const std::string& window);

// Listens on the root window of `display` for a window asking the window manager to iconify
// it (the request a window's minimize sends, seen even with no window manager running).
class IconifyWatch {
 public:
  explicit IconifyWatch(const std::string& display);
  ~IconifyWatch();
  IconifyWatch(const IconifyWatch&) = delete;
  IconifyWatch& operator=(const IconifyWatch&) = delete;
  bool listening() const { return x_ != nullptr; }
  // Whether window `window` (an X id in decimal) asked within `timeout`.
  bool asked(const std::string& window, std::chrono::milliseconds timeout);

 private:
  void* x_ = nullptr;  // the connection, kept free of Xlib's names
};

}  // namespace window_test
