#include "screen_pixel.h"

// Xlib's macros (None, Status, Bool...) stay in this file.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

namespace window_test {
namespace {

// A window unmapped between the look-up and the read is an error the test expects, not a
// reason for Xlib to end the process.
int ignore_error(::Display*, XErrorEvent*) { return 0; }

}  // namespace

std::optional<std::uint32_t> centre_pixel(const std::string& display, const std::string& window) {
  ::Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) return std::nullopt;
  XSetErrorHandler(ignore_error);
  const ::Window id = std::strtoul(window.c_str(), nullptr, 10);
  std::optional<std::uint32_t> colour;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(x, id, &attributes) != 0 && attributes.map_state == IsViewable) {
    XImage* image = XGetImage(x, id, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes,
                              ZPixmap);
    if (image != nullptr) {
      colour = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xffffff);
      XDestroyImage(image);
    }
  }
  XCloseDisplay(x);
  return colour;
}

}  // namespace window_test
