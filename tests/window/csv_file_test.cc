// CSV files imported in the real window with the real built page: each picked in the native
// open dialog as a user picks it, its result read from the database file and from the notices
// the page showed. A probe beside the page clicks Import in the mapping dialog and writes what
// the page showed into the tag list (see probe/csv_probe.js).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "driving.h"
#include "harness.h"
#include "probe_records.h"
#include "window_fixture.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;

// The first bytes of a PNG picture, with a comma and a line end among them.
constexpr char PICTURE_START[] = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x01\xFF\xD8,\n";

const std::string NOT_TEXT_NOTICE = "Failed to read CSV file: it is not UTF-8 text";

// `text` (no character above U+FFFF) as UTF-16 code units, low byte first or high byte first,
// behind its byte-order mark.
std::string utf16_with_mark(std::u16string_view text, bool little_endian) {
  std::string bytes;
  for (const char16_t unit : u"\uFEFF" + std::u16string(text)) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += little_endian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

class CsvFileTest : public WindowFixture {
 protected:
  // The probe's records so far, without their prefix, in the order they were made.
  std::vector<std::string> records() const {
    return probe_records(db_file(),
                         "SELECT label FROM tag_definitions WHERE label LIKE "
                         "'csv|%' ORDER BY rowid");
  }

  std::string failure_note() const {
    std::string note = "stderr: " + read_file(root_ / "stderr.txt") + "\nrecords:";
    for (const auto& text : records()) note += "\n  " + text.substr(0, 300);
    return note;
  }

  // The index of the first record at or after `since` that is `text`; waited for.
  std::optional<std::size_t> wait_for_record(const std::string& text, std::size_t since,
                                             std::chrono::seconds patience = 30s) const {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
      const auto all = records();
      for (std::size_t i = since; i < all.size(); ++i) {
        if (all[i] == text) return i;
      }
      std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
  }

  // The first notice shown at or after record `since`, waited for; empty when none came.
  std::string wait_for_notice(std::size_t since) const {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
      const auto all = records();
      for (std::size_t i = since; i < all.size(); ++i) {
        if (all[i].starts_with("notice:")) return all[i].substr(7);
      }
      std::this_thread::sleep_for(100ms);
    }
    return {};
  }

  void start() {
    app_ = spawn({CSV_APP}, env_, root_ / "stdout.txt", root_ / "stderr.txt");
    ASSERT_GT(app_, 0);
    ASSERT_TRUE(focus_window(env_, root_ / "window-id").has_value())
        << "no focused window; " << failure_note();
    ASSERT_TRUE(wait_for_record("ready", 0).has_value()) << failure_note();
  }

  // Picks `file` in the open dialog of the menu's Import CSV; yields the number of records
  // made before, from which what the page showed for this file is read.
  std::size_t pick(const fs::path& file) {
    const std::size_t since = records().size();
    EXPECT_TRUE(choose_menu_item(env_, "import_csv")) << failure_note();
    EXPECT_TRUE(answer_file_dialog(env_, "Open", file, "ctrl+l")) << failure_note();
    focus_window(env_, root_ / "window-id");
    return since;
  }

  std::optional<int> quit() {
    focus_window(env_, root_ / "window-id");
    press(env_, "ctrl+q");
    auto status = wait_exit(app_, 30s);
    if (status) {
      wait_group_gone(app_, 10s);
      app_ = -1;
    }
    return status;
  }
};

// Files as other programs save "CSV": each either imported with its accents intact or refused
// with the reason, and nothing stored from a refused one.
TEST_F(CsvFileTest, TextInUtf8OrUtf16WithItsMarkIsImportedAndAnyOtherFileIsRefusedWithTheReason) {
  const std::string utf8 = "Title,Notes\nCaf\u00E9 cr\u00E8me,na\u00EFve \u2013 \U0001F600\n";
  const std::u16string utf16 = u"Title,Notes\nCaf\u00E9 cr\u00E8me,na\u00EFve \u2013 \U0001F600\n";
  const std::string title = "Caf\u00E9 cr\u00E8me";
  const std::string notes = "na\u00EFve \u2013 \U0001F600";
  struct Case {
    std::string name;
    std::string bytes;
    bool imported;
  };
  const std::vector<Case> cases = {
      {"utf-8", utf8, true},
      {"utf-8-with-mark", "\xEF\xBB\xBF" + utf8, true},
      {"utf-16le-with-mark", utf16_with_mark(utf16, true), true},
      {"utf-16be-with-mark", utf16_with_mark(utf16, false), true},
      {"windows-1252", "Title,Notes\nCaf\xE9 cr\xE8me,na\xEFve \x96 :)\n", false},
      // Valid UTF-8 byte for byte, but every other byte a NUL.
      {"utf-16le-without-mark", utf16_with_mark(utf16, true).substr(2), false},
      {"binary", std::string(PICTURE_START, sizeof PICTURE_START - 1), false},
  };
  ASSERT_NO_FATAL_FAILURE(start());
  std::size_t stored = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = home_ / (c.name + ".csv");
    std::ofstream(file, std::ios::binary) << c.bytes;
    const std::size_t since = pick(file);
    const std::string notice = wait_for_notice(since);
    if (c.imported) {
      EXPECT_EQ(notice, "Imported 1 tasks") << failure_note();
      ++stored;
    } else {
      EXPECT_EQ(notice, NOT_TEXT_NOTICE) << failure_note();
    }
    // The store answers the import before the page tells of it.
    EXPECT_EQ(query_rows(db_file(), "SELECT title, notes FROM tasks ORDER BY rowid"),
              std::vector<std::string>(stored, title + " | " + notes));
  }
  EXPECT_EQ(quit(), 0);
}

// One field of megabytes: the dialog draws a few hundred characters of it, and the import
// stores it whole.
TEST_F(CsvFileTest, AFieldOfMegabytesIsPreviewedInAFewHundredCharactersAndStoredWhole) {
  constexpr std::size_t NOTES = 5'000'000;
  std::string notes;
  while (notes.size() < NOTES) notes += "words, \"quoted\"\nand more ";
  notes.resize(NOTES - 1);
  notes += '.';  // no blank at the end for the import to trim
  std::string quoted;
  for (const char c : notes) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  const fs::path file = home_ / "big.csv";
  std::ofstream(file) << "Title,Notes\nBig notes,\"" << quoted << "\"\n";
  ASSERT_NO_FATAL_FAILURE(start());
  const std::size_t since = pick(file);
  const auto told = wait_for_record("notice:Imported 1 tasks", since, 60s);
  ASSERT_TRUE(told.has_value()) << failure_note();
  const auto all = records();
  const auto drawn = std::find_if(all.begin() + static_cast<std::ptrdiff_t>(since), all.end(),
                                  [](const std::string& r) { return r.starts_with("dialog:"); });
  ASSERT_NE(drawn, all.end()) << failure_note();
  // Two hundred characters and an ellipsis.
  EXPECT_EQ(json::parse(drawn->substr(7)).value("longestCell", 0), 201) << *drawn;
  const auto stored = query_text(db_file(), "SELECT notes FROM tasks WHERE title = 'Big notes'");
  // Compared here, so that a failure does not print the megabytes.
  EXPECT_EQ(stored.value_or("").size(), NOTES);
  EXPECT_TRUE(stored == notes);
  EXPECT_EQ(quit(), 0);
}

// A large file's import takes seconds: the Import button says so in the frames the window
// paints until the import is stored and told of.
TEST_F(CsvFileTest, ALargeImportShowsItIsWorkingUntilItIsDone) {
  constexpr int ROWS = 100'000;
  const fs::path file = home_ / "many.csv";
  {
    std::ofstream out(file);
    out << "Title,Project,Status,Tags,Notes";
    for (int i = 0; i < ROWS; ++i) {
      out << "\nImported " << i << ",Project " << i % 10 << "," << (i % 3 ? "open" : "done")
          << ",csv; t" << i % 5 << ",\"Note " << i << ", with a comma\"";
    }
  }
  ASSERT_NO_FATAL_FAILURE(start());
  const std::size_t since = pick(file);
  const std::string notice = "notice:Imported " + std::to_string(ROWS) + " tasks";
  const auto told = wait_for_record(notice, since, 120s);
  ASSERT_TRUE(told.has_value()) << failure_note();
  const auto all = records();
  const auto clicked = std::find_if(all.begin() + static_cast<std::ptrdiff_t>(since), all.end(),
                                    [](const std::string& r) { return r.starts_with("dialog:"); });
  ASSERT_NE(clicked, all.end()) << failure_note();
  EXPECT_EQ(json::parse(clicked->substr(7)).value("button", ""),
            "Import " + std::to_string(ROWS) + " Tasks");
  // A frame drawn after the click, before the notice, with the button telling of the work.
  const auto working = std::find(clicked, all.begin() + static_cast<std::ptrdiff_t>(*told),
                                 std::string("frame:Importing\u2026|disabled"));
  EXPECT_NE(working, all.begin() + static_cast<std::ptrdiff_t>(*told)) << failure_note();
  EXPECT_EQ(query_text(db_file(), "SELECT count(*) FROM tasks WHERE title LIKE 'Imported %'"),
            std::to_string(ROWS));
  EXPECT_EQ(quit(), 0);
}

}  // namespace
}  // namespace window_test
