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

TEST(TextFile, RefusesWhatIsNotUtf8Text) {
  testing_support::TempDir temp;
  const auto file = temp.path / "latin1.csv";
  std::ofstream(file) << "caf\xE9";
  EXPECT_FALSE(read_text_file(file).has_value());
  EXPECT_FALSE(read_text_file(temp.path).has_value());  // a directory
  EXPECT_FALSE(read_text_file(temp.path / "missing.csv").has_value());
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
