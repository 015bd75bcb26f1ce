/*
 * Reads X server state for window tests. Each free function opens its own display connection and
 * closes it before it returns. clipboard_text asks the CLIPBOARD owner for UTF-8 text on a 1×1
 * window it creates, then polls until a deadline. largest_popup copies the biggest viewable
 * override-redirect child of the root into a Picture, which text_runs_per_line scans for bands of
 * ink. IconifyWatch keeps one connection open from construction, so asked() sees WM_CHANGE_STATE
 * messages sent after the watch was made.
 */
#include "x_reading.h"

// Xlib's macros (None, Status, Bool...) stay in this file.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <thread>

namespace window_test {
namespace {

using namespace std::chrono_literals;

// Returning 0 discards X errors, such as a window vanishing between XQueryTree and
// XGetWindowAttributes, so the failing call only reports failure instead of Xlib's default handler
// exiting the program.
int ignore_error(::Display*, XErrorEvent*) { return 0; }

::Display* open(const std::string& display) {
  ::Display* x = XOpenDisplay(display.c_str());
  // XSetErrorHandler is process-wide, not per display, so the handler stays in place after this
  // connection closes.
  if (x != nullptr) XSetErrorHandler(ignore_error);
  return x;
}

// A colour's distance from another, summed over the channels.
int distance(std::uint32_t a, std::uint32_t b) {
  int sum = 0;
  // Only the low three bytes count, one per channel: 0x102030 against 0x0f2535 gives 1 + 5 + 5 =
  // 11, and the largest possible sum is 765.
  for (int shift : {0, 8, 16}) sum += std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff));
  return sum;
}

}  // namespace

std::optional<std::string> clipboard_text(const std::string& display,
                                          std::chrono::milliseconds timeout) {
  ::Display* x = open(display);
  if (x == nullptr) return std::nullopt;
  const ::Window asker = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(x, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(x, "UTF8_STRING", False);
  const Atom target = XInternAtom(x, "QUILLMORE_TEST_CLIPBOARD", False);
  std::optional<std::string> text;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // A new XConvertSelection is sent only after the previous one has been answered by a
  // SelectionNotify.
  bool waiting = false;
  while (!text && std::chrono::steady_clock::now() < deadline) {
    if (!waiting) {
      XConvertSelection(x, clipboard, utf8, target, asker, CurrentTime);
      XFlush(x);
      waiting = true;
    }
    while (XPending(x) > 0) {
      XEvent event;
      XNextEvent(x, &event);
      if (event.type != SelectionNotify) continue;
      waiting = false;
      // A None property means the conversion was refused, for example because there is no owner
      // yet; waiting is already cleared, so the next outer pass asks again until the deadline.
      if (event.xselection.property == None) continue;  // no owner yet: ask again
      Atom type = None;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      // A length of LONG_MAX / 4, counted in 32-bit units, asks for the whole property, and
      // delete=True removes it from the window once read. Only 8-bit data is taken as text, and
      // then count is its byte count.
      if (XGetWindowProperty(x, asker, target, 0, LONG_MAX / 4, True, AnyPropertyType, &type,
                             &format, &count, &after, &data) == Success &&
          data != nullptr && format == 8) {
        text = std::string(reinterpret_cast<char*>(data), count);
      }
      if (data != nullptr) XFree(data);
    }
    if (!text) std::this_thread::sleep_for(20ms);
  }
  XDestroyWindow(x, asker);
  XCloseDisplay(x);
  return text;
}

std::optional<Picture> largest_popup(const std::string& display) {
  ::Display* x = open(display);
  if (x == nullptr) return std::nullopt;
  ::Window root = 0, parent = 0;
  ::Window* children = nullptr;
  unsigned int count = 0;
  std::optional<Picture> picture;
  ::Window best = 0;
  long best_area = 0;
  // Only direct children of the root are considered.
  if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count) != 0) {
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(x, children[i], &attributes) == 0) continue;
      // A tie in area keeps the child found first, because the comparison below is strict.
      if (attributes.map_state != IsViewable || !attributes.override_redirect) continue;
      const long area = long(attributes.width) * attributes.height;
      if (area > best_area) {
        best_area = area;
        best = children[i];
      }
    }
  }
  if (children != nullptr) XFree(children);
  XWindowAttributes attributes{};
  if (best != 0 && XGetWindowAttributes(x, best, &attributes) != 0) {
    XImage* image =
        XGetImage(x, best, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (image != nullptr) {
      Picture read{attributes.width, attributes.height, {}};
      read.pixels.reserve(static_cast<std::size_t>(read.width) * read.height);
      for (int y = 0; y < read.height; ++y) {
        for (int x_at = 0; x_at < read.width; ++x_at) {
          // Keeps the low 24 bits of each pixel value so the Picture holds 0xRRGGBB.
          read.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x_at, y) & 0xffffff));
        }
      }
      XDestroyImage(image);
      picture = std::move(read);
    }
  }
  XCloseDisplay(x);
  return picture;
}

std::vector<int> text_runs_per_line(const Picture& picture) {
  // Ink is what stands out from its row's own background, so a highlighted row (light text
  // on a coloured bar) reads like the others. The border and the menu's padding are cut off.
  constexpr int MARGIN = 4;
  // Ink means the three channels together differ from the row's background by more than 150 out of
  // a possible 765.
  constexpr int INK = 150;
  // Words of one title lie closer together than a title and its key.
  constexpr int GAP = 12;
  // With a width of 8 or less, right <= left, and the max(0, …) below then gives empty rows rather
  // than a negative size.
  const int left = MARGIN, right = picture.width - MARGIN;
  std::vector<std::vector<bool>> ink;
  for (int y = MARGIN; y < picture.height - MARGIN; ++y) {
    std::map<std::uint32_t, int> counts;
    for (int x = left; x < right; ++x) ++counts[picture.at(x, y)];
    // The background is the row's most frequent colour. On equal counts max_element keeps the
    // first, which in map order is the numerically smallest colour.
    const std::uint32_t background =
        std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; })->first;
    std::vector<bool> row(static_cast<std::size_t>(std::max(0, right - left)));
    for (int x = left; x < right; ++x) row[x - left] = distance(picture.at(x, y), background) > INK;
    ink.push_back(std::move(row));
  }
  std::vector<int> lines;
  for (std::size_t y = 0; y < ink.size();) {
    if (std::ranges::none_of(ink[y], [](bool b) { return b; })) {
      ++y;
      continue;
    }
    std::vector<bool> columns(ink[y].size());
    for (; y < ink.size() && std::ranges::any_of(ink[y], [](bool b) { return b; }); ++y) {
      // A column of the band counts as inked when any row of that line inks it.
      for (std::size_t x = 0; x < columns.size(); ++x) columns[x] = columns[x] || ink[y][x];
    }
    int runs = 0;
    // Starting at GAP lets the first inked column open a run. Ink at columns 0–9, blank columns
    // 10–24 (15 of them) and ink at 25 gives 2 runs, while a 5-column gap joins them into 1.
    int blank = GAP;
    for (const bool inked : columns) {
      if (inked && blank >= GAP) ++runs;
      blank = inked ? 0 : blank + 1;
    }
    lines.push_back(runs);
  }
  return lines;
}

bool ask_to_close(const std::string& display, const std::string& window) {
  ::Display* x = open(display);
  if (x == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::strtoul(window.c_str(), nullptr, 10);
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask, the event goes to the client that created the target window.
  const bool sent = XSendEvent(x, event.xclient.window, False, NoEventMask, &event) != 0;
  XSync(x, False);
  XCloseDisplay(x);
  return sent;
}

IconifyWatch::IconifyWatch(const std::string& display) {
  ::Display* x = open(display);
  if (x == nullptr) return;
  // SubstructureNotify on the root delivers ClientMessages that windows send to the root with that
  // mask. XSync makes the selection take effect before the constructor returns.
  XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
  XSync(x, False);
  x_ = x;
}

IconifyWatch::~IconifyWatch() {
  if (x_ != nullptr) XCloseDisplay(static_cast<::Display*>(x_));
}

bool IconifyWatch::asked(const std::string& window, std::chrono::milliseconds timeout) {
  auto* x = static_cast<::Display*>(x_);
  if (x == nullptr) return false;
  const ::Window id = std::strtoul(window.c_str(), nullptr, 10);
  const Atom change_state = XInternAtom(x, "WM_CHANGE_STATE", False);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    while (XPending(x) > 0) {
      XEvent event;
      XNextEvent(x, &event);
      // Every other pending event is consumed and dropped, so a later call cannot see it.
      if (event.type == ClientMessage && event.xclient.message_type == change_state &&
          event.xclient.window == id && event.xclient.data.l[0] == IconicState) {
        return true;
      }
    }
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

}  // namespace window_test
