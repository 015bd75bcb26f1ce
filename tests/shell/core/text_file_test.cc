#include "shell/core/text_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <thread>

#include "support/temp_dir.h"

namespace shell {
namespace {

TEST(TextFile, ReadDropsALeadingByteOrderMarkOnly) {
  testing_support::TempDir temp;
  const auto file = temp.path / "tasks.csv";
  ASSERT_TRUE(write_text_file(file, "\xEF\xBB\xBFTitle,\xEF\xBB\xBFNotes\n").has_value());
  EXPECT_EQ(read_text_file(file).value(), "Title,\xEF\xBB\xBFNotes\n");
}

std::string error_of(const std::expected<std::string, std::string>& read) {
  return read ? "(read)" : read.error();
}

// The bytes other programs save as text, each read as its UTF-8 text or refused with the reason.
TEST(TextFile, ReadsUtf8AndUtf16BehindItsMarkAndRefusesAnyOtherBytesWithTheReason) {
  testing_support::TempDir temp;
  // "Café ☕ 😀\n": two, three and four bytes in UTF-8, one surrogate pair in UTF-16.
  const std::string text = "Caf\xC3\xA9 \xE2\x98\x95 \xF0\x9F\x98\x80\n";
  const std::string le(
      "\xFF\xFE"
      "C\0a\0f\0\xE9\0 \0\x15\x26 \0\x3D\xD8\x00\xDE\n\0",
      22);
  const std::string be(
      "\xFE\xFF"
      "\0C\0a\0f\0\xE9\0 \x26\x15\0 \xD8\x3D\xDE\x00\0\n",
      22);
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::string> text;  // nothing: refused
  };
  const std::vector<Case> cases = {
      {"UTF-8", text, text},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + text, text},
      {"UTF-16 LE with its mark", le, text},
      {"UTF-16 BE with its mark", be, text},
      {"an empty file", "", ""},
      {"a mark alone", "\xFF\xFE", ""},
      {"Windows-1252", "Caf\xE9 cr\xE8me\n", std::nullopt},
      {"UTF-16 LE without its mark", le.substr(2), std::nullopt},
      {"UTF-16 with an odd byte", le + "x", std::nullopt},
      {"UTF-16 with half a surrogate pair",
       std::string("\xFF\xFE\x3D\xD8"
                   "a\0",
                   6),
       std::nullopt},
      {"UTF-16 BE with a lone low surrogate", std::string("\xFE\xFF\xDE\x00", 4), std::nullopt},
      {"UTF-8 holding a NUL", std::string("a,b\0c\n", 6), std::nullopt},
      {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), std::nullopt},
  };
  for (const Case& c : cases) {
    const auto file = temp.path / "file.csv";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    const auto read = read_text_file(file);
    if (c.text) {
      EXPECT_EQ(read, *c.text) << c.name << ": " << (read ? "" : read.error());
    } else {
      EXPECT_EQ(error_of(read), "cannot read " + file.string() + ": it is not UTF-8 text")
          << c.name;
    }
  }
}

TEST(TextFile, ReadRefusesWhatIsNoFileWithTheReason) {
  testing_support::TempDir temp;
  EXPECT_EQ(error_of(read_text_file(temp.path)),
            "cannot read " + temp.path.string() + ": not a regular file");
  EXPECT_EQ(error_of(read_text_file(temp.path / "missing.csv")),
            "cannot read " + (temp.path / "missing.csv").string() + ": No such file or directory");
}

namespace fs = std::filesystem;
std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in `folder`, so a test can see that no temporary file was left behind.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::ranges::sort(names);
  return names;
}

// Runs `write` on a thread of its own and yields its answer, or nothing when it has not
// answered within two seconds (the thread is then left to whatever holds it).
std::optional<std::expected<void, std::string>> answer_within_seconds(
    std::function<std::expected<void, std::string>()> write) {
  auto answer = std::make_shared<std::promise<std::expected<void, std::string>>>();
  auto future = answer->get_future();
  std::thread([answer, write] { answer->set_value(write()); }).detach();
  if (future.wait_for(std::chrono::seconds(2)) != std::future_status::ready) return std::nullopt;
  return future.get();
}

TEST(TextFile, AWriteReplacesTheWholeFileAndKeepsItsPermissions) {
  testing_support::TempDir temp;
  const auto file = temp.path / "tasks.csv";
  std::ofstream(file) << std::string(10'000, 'o');
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(write_text_file(file, "Title\nNew\n").has_value());
  EXPECT_EQ(file_bytes(file), "Title\nNew\n");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(names_in(temp.path), std::vector<std::string>{"tasks.csv"});
}

// A pipe as the target once held the call forever: nothing answered the page, and a quit
// waited for it. A pipe, a folder and a link are refused at once; none of them is touched.
TEST(TextFile, AWriteToWhatIsNoRegularFileIsRefusedWithoutWaiting) {
  testing_support::TempDir temp;
  ASSERT_EQ(::mkfifo((temp.path / "pipe.csv").c_str(), 0600), 0);
  fs::create_directory(temp.path / "folder.csv");
  std::ofstream(temp.path / "target.txt") << "kept";
  fs::create_symlink(temp.path / "target.txt", temp.path / "link.csv");
  for (const char* name : {"pipe.csv", "folder.csv", "link.csv"}) {
    const fs::path file = temp.path / name;
    const auto answer = answer_within_seconds([file] { return write_text_file(file, "x"); });
    ASSERT_TRUE(answer.has_value()) << name << " did not answer";
    ASSERT_FALSE(answer->has_value()) << name;
    EXPECT_TRUE(answer->error().starts_with("cannot write " + file.string() + ": "))
        << answer->error();
  }
  EXPECT_TRUE(fs::is_fifo(temp.path / "pipe.csv"));
  EXPECT_EQ(file_bytes(temp.path / "target.txt"), "kept");
  EXPECT_EQ(names_in(temp.path),
            (std::vector<std::string>{"folder.csv", "link.csv", "pipe.csv", "target.txt"}));
  const auto read = answer_within_seconds([&temp]() -> std::expected<void, std::string> {
    auto text = read_text_file(temp.path / "pipe.csv");
    if (!text) return std::unexpected(text.error());
    return {};
  });
  ASSERT_TRUE(read.has_value()) << "reading a pipe did not answer";
  EXPECT_FALSE(read->has_value());
}

// Replacing through a rename needs only the folder to be writable; a file made read-only
// stays refused as it was when it was written in place. Run as "nobody" when run as root.
TEST(TextFile, AReadOnlyTargetIsRefusedAndKept) {
  testing_support::TempDir temp;
  const fs::path folder = temp.path / "shared";
  fs::create_directory(folder);
  fs::permissions(temp.path, fs::perms::all);
  fs::permissions(folder, fs::perms::all);
  const fs::path file = folder / "kept.csv";
  std::ofstream(file) << "kept";
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t NOBODY = 65534;
    if (::geteuid() == 0 && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) std::_Exit(2);
    std::_Exit(write_text_file(file, "replaced").has_value() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the read-only file was replaced";
  EXPECT_EQ(file_bytes(file), "kept");
  EXPECT_EQ(names_in(folder), std::vector<std::string>{"kept.csv"});
}

// An export over an earlier one on a nearly full disk once cut the old file to the new,
// partial content and answered success. Under a file-size limit (with its signal ignored,
// as the programs do at start) the write fails, says so, and leaves the old file and no
// temporary one.
TEST(TextFile, AWriteThatCannotFinishKeepsTheOldFileByteForByte) {
  testing_support::TempDir temp;
  const auto file = temp.path / "export.csv";
  const std::string old(2'000, 'o');
  std::ofstream(file) << old;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const auto written = write_text_file(file, std::string(1 << 20, 'n'));
    const bool told = !written && written.error().starts_with("cannot write " + file.string());
    std::_Exit(told ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not answer an error";
  EXPECT_TRUE(file_bytes(file) == old);
  EXPECT_EQ(names_in(temp.path), std::vector<std::string>{"export.csv"});
}

}  // namespace
}  // namespace shell
