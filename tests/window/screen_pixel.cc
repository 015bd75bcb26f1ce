/*
 * Each function opens its own connection to the X display, installs an error handler that ignores
 * X errors, reads pixels or window state, and closes the connection before returning. A display
 * that cannot be opened yields nothing. A failed pixel read also yields nothing, while
 * shown_tooltips still returns its count. Pixel values keep only their low 24 bits.
 */
#include "screen_pixel.h"

// Xlib's macros (None, Status, Bool...) stay in this file.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

namespace window_test {
namespace {

// A window unmapped between the look-up and the read is an error the test expects, not a
// reason for Xlib to end the process.
int ignore_error(::Display*, XErrorEvent*) { return 0; }

// Whether `id` names its type as `tooltip` in its _NET_WM_WINDOW_TYPE property.
bool is_of_type(::Display* x, ::Window id, Atom type_property, Atom tooltip) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Reads at most 16 items of the property as atoms. A missing property or a failed read counts as
  // not a tooltip.
  if (XGetWindowProperty(x, id, type_property, 0, 16, False, XA_ATOM, &actual, &format, &count,
                         &after, &data) != Success ||
      data == nullptr) {
    return false;
  }
  bool found = false;
  // Xlib returns format-32 data as an array of long-sized values, so stepping through it as Atom
  // has the right stride.
  if (actual == XA_ATOM && format == 32) {
    const auto* types = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) found = found || types[i] == tooltip;
  }
  XFree(data);
  return found;
}

}  // namespace

std::optional<std::vector<std::uint32_t>> screen_area(const std::string& display, int x, int y,
                                                      int width, int height) {
  ::Display* server = XOpenDisplay(display.c_str());
  if (server == nullptr) return std::nullopt;
  // The handler is process-wide and replaces any earlier one. A failed XGetImage then returns null
  // instead of ending the program.
  XSetErrorHandler(ignore_error);
  std::optional<std::vector<std::uint32_t>> colours;
  XImage* image =
      XGetImage(server, DefaultRootWindow(server), x, y, width, height, AllPlanes, ZPixmap);
  if (image != nullptr) {
    colours.emplace();
    // The pixels go row after row. For example, a 3 by 2 area gives 6 entries, with row 0's three
    // pixels first.
    colours->reserve(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        colours->push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row) & 0xffffff));
      }
    }
    XDestroyImage(image);
  }
  XCloseDisplay(server);
  return colours;
}

std::optional<int> shown_tooltips(const std::string& display) {
  ::Display* server = XOpenDisplay(display.c_str());
  if (server == nullptr) return std::nullopt;
  XSetErrorHandler(ignore_error);
  const Atom type_property = XInternAtom(server, "_NET_WM_WINDOW_TYPE", False);
  const Atom tooltip = XInternAtom(server, "_NET_WM_WINDOW_TYPE_TOOLTIP", False);
  ::Window root = 0, parent = 0;
  ::Window* children = nullptr;
  unsigned int count = 0;
  int shown = 0;
  // Only direct children of the root window are checked. A nonzero result means the query
  // succeeded and `children` must be freed.
  if (XQueryTree(server, DefaultRootWindow(server), &root, &parent, &children, &count) != 0) {
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(server, children[i], &attributes) != 0 &&
          attributes.map_state == IsViewable &&
          is_of_type(server, children[i], type_property, tooltip)) {
        ++shown;
      }
    }
    if (children != nullptr) XFree(children);
  }
  XCloseDisplay(server);
  return shown;
}

std::optional<std::uint32_t> centre_pixel(const std::string& display, const std::string& window) {
  ::Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) return std::nullopt;
  XSetErrorHandler(ignore_error);
  // The id is parsed as decimal, and text that is not a number parses as 0.
  const ::Window id = std::strtoul(window.c_str(), nullptr, 10);
  std::optional<std::uint32_t> colour;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(x, id, &attributes) != 0 && attributes.map_state == IsViewable) {
    XImage* image =
        XGetImage(x, id, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
    if (image != nullptr) {
      colour = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xffffff);
      XDestroyImage(image);
    }
  }
  XCloseDisplay(x);
  return colour;
}

}  // namespace window_test
