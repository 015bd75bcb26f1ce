// What the user sees of the real built page in a real window, judged on the screen's pixels and
// windows: where the keyboard focus is, an empty date field, and native tooltips. A watching
// probe beside the page tells where things are (see probe/looks_probe.js); the keys and the
// pointer are the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "driving.h"
#include "harness.h"
#include "probe_records.h"
#include "screen_pixel.h"
#include "window_fixture.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

// A rectangle on the screen.
struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

// How far apart two colours are: the largest difference of one channel.
int distance(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift : {0, 8, 16}) {
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                   static_cast<int>((b >> shift) & 0xff)));
  }
  return most;
}

// Colours closer than this are one colour to the eye (anti-aliasing, a shade of a gradient).
constexpr int SEEN = 48;

class LooksTest : public WindowFixture {
 protected:
  // The probe's records so far, without their prefix, in the order they were made.
  std::vector<std::string> records() const {
    return probe_records(db_file(),
                         "SELECT label FROM tag_definitions WHERE label LIKE "
                         "'looks|%' ORDER BY rowid");
  }

  std::string failure_note() const {
    std::string note = "stderr: " + read_file(root_ / "stderr.txt") + "\nlast records:";
    const auto all = records();
    for (std::size_t i = all.size() > 6 ? all.size() - 6 : 0; i < all.size(); ++i) {
      note += "\n  " + all[i].substr(0, 600);
    }
    return note;
  }

  // What the page showed first after record `since` that satisfies `holds`; null when it never
  // did within 20 s.
  json wait_for_shown(const std::function<bool(const json&)>& holds, std::size_t since = 0) const {
    return wait_for_shown_in([this] { return records(); }, holds, since, 20s);
  }

  // The desktop's light or dark preference, read by the toolkit when the program starts.
  void prefer_dark(bool dark) {
    fs::create_directories(home_ / ".config/gtk-3.0");
    std::ofstream(home_ / ".config/gtk-3.0/settings.ini")
        << "[Settings]\ngtk-application-prefer-dark-theme=" << (dark ? 1 : 0) << "\n";
  }

  // Starts the program and waits until its page has loaded.
  void start() {
    const auto loaded = [&] {
      return static_cast<std::size_t>(std::ranges::count_if(
          records(), [](const std::string& text) { return text.starts_with("ready:"); }));
    };
    const std::size_t before = loaded();
    origin_.reset();
    app_ = spawn({LOOKS_APP}, env_, root_ / "stdout.txt", root_ / "stderr.txt");
    ASSERT_GT(app_, 0);
    ASSERT_TRUE(focus_window(env_, root_ / "window-id").has_value())
        << "no focused window; " << failure_note();
    const auto deadline = std::chrono::steady_clock::now() + 25s;
    while (loaded() == before && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(100ms);
    }
    ASSERT_GT(loaded(), before) << "the page did not load; " << failure_note();
  }

  void quit() {
    focus_window(env_, root_ / "window-id");
    press(env_, "ctrl+q");
    if (wait_exit(app_, 15s)) {
      wait_group_gone(app_, 10s);
      app_ = -1;
    }
  }

  // Where the page's (0, 0) lies on the screen, learnt once.
  std::optional<std::pair<int, int>> page_origin() {
    if (origin_) return origin_;
    origin_ = find_page_origin(env_, [this] { return records(); });
    return origin_;
  }

  // The page rectangle [left, top, width, height] on the screen, grown by `margin` on each side.
  std::optional<Box> on_screen(const json& rect, int margin = 0) {
    if (!rect.is_array() || rect.size() != 4) return std::nullopt;
    const auto origin = page_origin();
    if (!origin) return std::nullopt;
    return Box{origin->first + rect[0].get<int>() - margin,
               origin->second + rect[1].get<int>() - margin, rect[2].get<int>() + 2 * margin,
               rect[3].get<int>() + 2 * margin};
  }

  // Rests the pointer on the middle of the page rectangle `rect`.
  void point_at(const json& rect) {
    const auto box = on_screen(rect);
    ASSERT_TRUE(box.has_value()) << "nowhere to point at " << rect.dump() << "; " << failure_note();
    ASSERT_EQ(run({"xdotool", "mousemove", std::to_string(box->x + box->width / 2),
                   std::to_string(box->y + box->height / 2)},
                  env_, 10s),
              0);
  }

  void click(const json& rect) {
    ASSERT_NO_FATAL_FAILURE(point_at(rect));
    std::this_thread::sleep_for(100ms);
    ASSERT_EQ(run({"xdotool", "click", "1"}, env_, 10s), 0);
  }

  std::vector<std::uint32_t> pixels(const Box& box) {
    return screen_area(display_->name, box.x, box.y, box.width, box.height)
        .value_or(std::vector<std::uint32_t>{});
  }

  // Waits for the probe's record of `name` in the part `part` of what the page shows.
  json wait_for_target(const std::string& part, const std::string& name, std::size_t since = 0) {
    const json shown = wait_for_shown([&](const json& s) { return s[part].contains(name); }, since);
    return shown.is_object() ? shown[part][name] : json();
  }

  // The focus as the probe records it: "<tag>:<text>:<classes>".
  json wait_for_focus(const std::string& prefix, std::size_t since = 0) {
    return wait_for_shown(
        [&](const json& s) { return s["focus"].get<std::string>().starts_with(prefix); }, since);
  }

  // A fresh store, answered "No, start fresh", and the program quit again, so that the test can
  // write its tasks into the database before the start it looks at.
  void make_store() {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(click(wait_for_target("dialog", "No, start fresh")));
    ASSERT_TRUE(wait_for_shown([](const json& s) { return s["dialog"].empty(); }).is_object())
        << failure_note();
    quit();
    ASSERT_EQ(app_, -1) << "the program did not quit";
  }

  std::optional<std::pair<int, int>> origin_;
};

// The pixels of `box` in `before` and `after` whose colours differ to the eye, counted in the
// band of `band` pixels around the inner rectangle that lies `band` inside the box's edge.
int changed_in_band(const Box& box, int band, const std::vector<std::uint32_t>& before,
                    const std::vector<std::uint32_t>& after) {
  int changed = 0;
  for (int row = 0; row < box.height; ++row) {
    for (int column = 0; column < box.width; ++column) {
      const bool inside =
          row >= band && row < box.height - band && column >= band && column < box.width - band;
      const auto at = static_cast<std::size_t>(row * box.width + column);
      if (!inside && distance(before[at], after[at]) >= SEEN) ++changed;
    }
  }
  return changed;
}

// The question asked when a typed task would be lost: Tab moves the focus from Save to Discard,
// and the Discard button is then drawn with a ring around it, in the light and the dark theme.
class FocusRingTest : public LooksTest, public testing::WithParamInterface<bool> {};

TEST_P(FocusRingTest, TabInTheQuestionDrawsARingRoundTheFocusedButton) {
  prefer_dark(GetParam());
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(click(wait_for_target("dialog", "No, start fresh")));
  ASSERT_TRUE(press(env_, "ctrl+n"));
  ASSERT_TRUE(wait_for_focus("input:").is_object()) << "no title field; " << failure_note();
  ASSERT_TRUE(type_text(env_, "Draft the agenda"));
  std::size_t since = records().size();
  ASSERT_TRUE(press(env_, "Escape"));
  const json asked = wait_for_shown(
      [](const json& s) {
        return s["dialog"].contains("Discard") && s["dialog"].contains("Save") &&
               s["focus"].get<std::string>().starts_with("button:Save");
      },
      since);
  ASSERT_TRUE(asked.is_object()) << "no question with Save focused; " << failure_note();
  EXPECT_EQ(asked["theme"], GetParam() ? "dark" : "light");

  // The ring lies just outside the button's edge: the band of four pixels around it.
  constexpr int BAND = 4;
  const auto discard = on_screen(asked["dialog"]["Discard"], BAND);
  ASSERT_TRUE(discard.has_value()) << failure_note();
  // The pointer rests away from the buttons, so no hover look changes them.
  ASSERT_EQ(run({"xdotool", "mousemove", "5", "5"}, env_, 10s), 0);
  std::this_thread::sleep_for(500ms);
  const auto before = pixels(*discard);

  since = records().size();
  ASSERT_TRUE(press(env_, "Tab"));
  ASSERT_TRUE(wait_for_focus("button:Discard", since).is_object())
      << "Tab did not move the focus to Discard; " << failure_note();
  std::this_thread::sleep_for(300ms);
  const auto after = pixels(*discard);
  ASSERT_EQ(before.size(), after.size());
  ASSERT_FALSE(before.empty());

  // A ring closed round the button changes at least one pixel for each pixel of its edge.
  const int edge = 2 * (discard->width + discard->height - 4 * BAND);
  EXPECT_GE(changed_in_band(*discard, BAND, before, after), edge)
      << "the focused Discard button looks as it did unfocused; " << failure_note();

  // Enter runs the button the ring shows: the typed task is dropped.
  ASSERT_TRUE(press(env_, "Return"));
  ASSERT_TRUE(wait_for_shown([](const json& s) { return s["dialog"].empty(); }, since).is_object())
      << failure_note();
  EXPECT_EQ(task_titles(db_file()), std::vector<std::string>{});
}

// The task menu opened with the pointer and walked with the arrow keys: the item the keys reach is
// drawn with a ring, which the pointer's hover tint alone would not show.
TEST_P(FocusRingTest, TheArrowKeysInTheTaskMenuDrawARingRoundTheItemTheyReach) {
  prefer_dark(GetParam());
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(click(wait_for_target("dialog", "No, start fresh")));
  ASSERT_TRUE(press(env_, "ctrl+n"));
  ASSERT_TRUE(wait_for_focus("input:").is_object()) << "no title field; " << failure_note();
  ASSERT_TRUE(type_text(env_, "Draft the agenda"));
  ASSERT_TRUE(press(env_, "Return"));
  std::size_t since = records().size();
  ASSERT_NO_FATAL_FAILURE(point_at(wait_for_target("cards", "Draft the agenda")));
  ASSERT_EQ(run({"xdotool", "click", "3"}, env_, 10s), 0);
  const json menu =
      wait_for_shown([](const json& s) { return s["menu"].contains("Start"); }, since);
  ASSERT_TRUE(menu.is_object()) << "no task menu; " << failure_note();

  // The ring lies along the item's edge, inside it.
  constexpr int BAND = 3;
  const auto start_item = on_screen(menu["menu"]["Start"]);
  ASSERT_TRUE(start_item.has_value()) << failure_note();
  ASSERT_EQ(run({"xdotool", "mousemove", "5", "500"}, env_, 10s), 0);
  std::this_thread::sleep_for(500ms);
  const auto before = pixels(*start_item);

  // Down from the menu's first item to the second, "Start".
  since = records().size();
  ASSERT_TRUE(press(env_, "Down"));
  ASSERT_TRUE(press(env_, "Down"));
  ASSERT_TRUE(wait_for_focus("div:Start", since).is_object())
      << "the arrow keys did not reach Start; " << failure_note();
  std::this_thread::sleep_for(300ms);
  const auto after = pixels(*start_item);
  ASSERT_EQ(before.size(), after.size());
  ASSERT_FALSE(before.empty());
  const int edge = 2 * (start_item->width + start_item->height - 4 * BAND);
  EXPECT_GE(changed_in_band(*start_item, BAND, before, after), edge)
      << "the focused item looks as it did unfocused; " << failure_note();
  ASSERT_TRUE(press(env_, "Escape"));
}

INSTANTIATE_TEST_SUITE_P(Themes, FocusRingTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

// The pixels of the date field `box`, its border left out, that stand out from its background
// (the colour most of them have).
int ink_in_field(const std::vector<std::uint32_t>& area, const Box& box, int inset) {
  std::map<std::uint32_t, int> counts;
  for (auto colour : area) ++counts[colour];
  const auto background =
      std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; })->first;
  int ink = 0;
  for (int row = inset; row < box.height - inset; ++row) {
    for (int column = inset; column < box.width - inset; ++column) {
      if (distance(area[static_cast<std::size_t>(row * box.width + column)], background) >= SEEN)
        ++ink;
    }
  }
  return ink;
}

// A task without a deadline opened in the editor: its Deadline field shows nothing, while the
// same field of a task with a deadline shows the date.
TEST_F(LooksTest, AnEmptyDateFieldIsDrawnEmpty) {
  ASSERT_NO_FATAL_FAILURE(make_store());
  ASSERT_TRUE(execute(db_file(),
                      "INSERT INTO tasks (id, project_id, title, deadline, sort_order) VALUES "
                      "('t-open', 'project-inbox', 'Pay the rent', NULL, 0),"
                      "('t-due', 'project-inbox', 'Renew the lease', '2027-03-15', 1);"))
      << failure_note();
  ASSERT_NO_FATAL_FAILURE(start());

  // The ink in the Deadline field of the task titled `title`, opened for editing.
  const auto deadline_ink = [&](const std::string& title, const std::string& value) {
    std::size_t since = records().size();
    click(wait_for_target("cards", title));
    click(wait_for_target("panel", "Edit", since));
    const json form = wait_for_shown(
        [&](const json& s) {
          return s["dates"].contains("Deadline") && s["dateValues"]["Deadline"] == value;
        },
        since);
    EXPECT_TRUE(form.is_object()) << "no Deadline field holding \"" << value << "\"; "
                                  << failure_note();
    if (!form.is_object()) return -1;
    // The pointer rests away from the field, which then has neither hover look nor focus.
    run({"xdotool", "mousemove", "5", "5"}, env_, 10s);
    std::this_thread::sleep_for(500ms);
    const auto box = on_screen(form["dates"]["Deadline"]);
    if (!box) return -1;
    return ink_in_field(pixels(*box), *box, 3);
  };

  const int set = deadline_ink("Renew the lease", "2027-03-15");
  ASSERT_GT(set, 20) << "the test cannot see the date of a set deadline";
  EXPECT_EQ(deadline_ink("Pay the rent", ""), 0) << "the empty Deadline field shows a date";
}

// Whether two page rectangles [left, top, width, height] share more than a pixel's edge.
bool overlap(const json& a, const json& b) {
  const int across =
      std::min(a[0].get<int>() + a[2].get<int>(), b[0].get<int>() + b[2].get<int>()) -
      std::max(a[0].get<int>(), b[0].get<int>());
  const int down = std::min(a[1].get<int>() + a[3].get<int>(), b[1].get<int>() + b[3].get<int>()) -
                   std::max(a[1].get<int>(), b[1].get<int>());
  return across > 1 && down > 1;
}

// The timeline zoomed out as far as it goes, with the sample's tasks: no month label in sight is
// drawn over a day name, the year's too.
TEST_F(LooksTest, MonthLabelsStayOffTheDayNamesAtTheSmallestZoom) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(click(wait_for_target("dialog", "Yes, show me around")));
  std::size_t since = records().size();
  ASSERT_TRUE(press(env_, "2"));
  for (const char* width : {"32px", "24px"}) {
    ASSERT_NO_FATAL_FAILURE(click(wait_for_target("zoom", "Zoom out", since)));
    since = records().size();
    ASSERT_TRUE(wait_for_shown([&](const json& s) { return s["dayWidth"] == width; }).is_object())
        << "the timeline is not at " << width << "; " << failure_note();
  }
  // The pointer away from the header, and the labels of the month starts in sight as they settled.
  ASSERT_EQ(run({"xdotool", "mousemove", "5", "500"}, env_, 10s), 0);
  std::this_thread::sleep_for(500ms);
  since = records().size();
  const json shown = wait_for_shown(
      [](const json& s) { return s["dayWidth"] == "24px" && !s["months"].empty(); }, 0);
  ASSERT_TRUE(shown.is_object()) << "no month label in sight; " << failure_note();
  bool with_year = false;
  for (const auto& month : shown["months"]) {
    with_year = with_year || month["text"].get<std::string>().find(' ') != std::string::npos;
    for (const auto& name : month["names"]) {
      EXPECT_FALSE(overlap(month["rect"], name))
          << month["text"] << " at " << month["rect"] << " over a day name at " << name;
    }
  }
  EXPECT_TRUE(with_year) << "no label of a new year in sight: " << shown["months"];
}

// A native tooltip is a window of its own, which the toolkit shows for the pointer's place in the
// page and hides on the next key or click, not when the page changes under a resting pointer: a
// dialog's button that had one left it on screen. The buttons explain themselves in the page's
// hover pane instead, and no tooltip window is shown while the pointer rests on them or after the
// dialog has gone.
TEST_F(LooksTest, DialogButtonsShowTheirHelpInThePaneAndNoTooltip) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(click(wait_for_target("dialog", "No, start fresh")));
  const auto tooltips = [&] { return shown_tooltips(display_->name).value_or(-1); };
  // The most tooltip windows shown at one time within `span`.
  const auto most_tooltips = [&](std::chrono::milliseconds span) {
    int most = 0;
    for (const auto end = std::chrono::steady_clock::now() + span;
         std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(100ms)) {
      most = std::max(most, tooltips());
    }
    return most;
  };

  // The view buttons keep their native tooltips: the test sees one come.
  ASSERT_NO_FATAL_FAILURE(point_at(wait_for_target("views", "Task View")));
  ASSERT_GT(most_tooltips(2s), 0) << "the test sees no tooltip";
  ASSERT_EQ(run({"xdotool", "mousemove", "5", "500"}, env_, 10s), 0);

  // A task, so that installing the sample asks first; and a file to import.
  ASSERT_TRUE(press(env_, "ctrl+n"));
  ASSERT_TRUE(wait_for_focus("input:").is_object()) << failure_note();
  ASSERT_TRUE(type_text(env_, "Water the plants"));
  ASSERT_TRUE(press(env_, "Return"));
  const fs::path file = home_ / "plan.csv";
  std::ofstream(file) << "Title,Notes\nPaint the fence,Two coats\n";

  struct Dialog {
    std::string name, button, help;
    std::function<void()> open;
  };
  const std::vector<Dialog> dialogs = {
      {"the sample's question", "Install", "Install",
       [&] { ASSERT_TRUE(choose_menu_item(env_, "install_sample")) << failure_note(); }},
      {"the CSV dialog", "Import 1 Tasks", "Import",
       [&] {
         ASSERT_TRUE(choose_menu_item(env_, "import_csv")) << failure_note();
         ASSERT_TRUE(answer_file_dialog(env_, "Open", file, "ctrl+l")) << failure_note();
         focus_window(env_, root_ / "window-id");
       }},
  };
  for (const auto& dialog : dialogs) {
    SCOPED_TRACE(dialog.name);
    std::size_t since = records().size();
    ASSERT_NO_FATAL_FAILURE(dialog.open());
    ASSERT_NO_FATAL_FAILURE(point_at(wait_for_target("dialog", dialog.button, since)));
    EXPECT_TRUE(
        wait_for_shown([&](const json& s) { return s["hover"] == dialog.help; }, since).is_object())
        << "the hover pane does not explain \"" << dialog.button << "\"; " << failure_note();
    // Longer than the toolkit waits before it shows a tooltip.
    EXPECT_EQ(most_tooltips(1500ms), 0) << "a tooltip over \"" << dialog.button << "\"";
    since = records().size();
    ASSERT_TRUE(press(env_, "Escape"));
    ASSERT_TRUE(
        wait_for_shown([](const json& s) { return s["dialog"].empty(); }, since).is_object())
        << "the dialog did not close; " << failure_note();
    EXPECT_EQ(most_tooltips(1500ms), 0) << "a tooltip after " << dialog.name << " closed";
    ASSERT_EQ(run({"xdotool", "mousemove", "5", "500"}, env_, 10s), 0);
  }
}

}  // namespace
}  // namespace window_test
