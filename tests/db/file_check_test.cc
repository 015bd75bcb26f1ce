#include "db/file_check.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "db/bootstrap.h"
#include "support/damaged_database.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::file_bytes;
using testing_support::TempDir;

constexpr const char* DAMAGED = "Database file is damaged, left unchanged: ";

std::expected<db::Connection, std::string> open_quietly(const fs::path& file) {
  ::testing::internal::CaptureStdout();
  auto conn = db::init_database_file(file);
  ::testing::internal::GetCapturedStdout();
  return conn;
}

std::size_t page_size_of(const std::string& bytes) {
  const std::size_t size =
      (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  return size == 1 ? 65536 : size;
}

// The first page of `type` after page 1, or 0.
std::size_t first_page_of_type(const std::string& bytes, unsigned char type) {
  const std::size_t page = page_size_of(bytes);
  for (std::size_t at = page; at + page <= bytes.size(); at += page) {
    if (static_cast<unsigned char>(bytes[at]) == type) return at / page + 1;
  }
  return 0;
}

std::int64_t root_page(const fs::path& file, const std::string& name) {
  auto conn = db::open_connection(file.string(), SQLITE_OPEN_READONLY);
  if (!conn) return 0;
  return db::query_integer(*conn, "SELECT rootpage FROM sqlite_schema WHERE name = ?1", {name})
      .value_or(0);
}

void write_bytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void overwrite_page(std::string& bytes, std::size_t number) {
  const std::size_t page = page_size_of(bytes);
  for (std::size_t i = 0; i < page; ++i)
    bytes[(number - 1) * page + i] = static_cast<char>(0x5A ^ i);
}

// Each kind of damage on a file of 2,000 tasks, made to its bytes after it was written and
// checkpointed. The check reads only interior pages, and each of these shows there.
TEST(FileCheck, EachKindOfDamageIsRefusedAndTheFileLeftUnchanged) {
  struct Damage {
    const char* what;
    std::function<bool(const fs::path&, std::string&)> apply;
  };
  const std::vector<Damage> damages = {
      {"an interior page of a table overwritten",
       [](const fs::path&, std::string& bytes) {
         const std::size_t page = first_page_of_type(bytes, 5);
         if (page == 0) return false;
         overwrite_page(bytes, page);
         return true;
       }},
      {"an interior page of an index overwritten",
       [](const fs::path&, std::string& bytes) {
         const std::size_t page = first_page_of_type(bytes, 2);
         if (page == 0) return false;
         overwrite_page(bytes, page);
         return true;
       }},
      {"the root page of the tasks overwritten",
       [](const fs::path& file, std::string& bytes) {
         const std::int64_t root = root_page(file, "tasks");
         if (root < 2) return false;
         overwrite_page(bytes, static_cast<std::size_t>(root));
         return true;
       }},
      {"the file cut to half its length",
       [](const fs::path&, std::string& bytes) {
         const std::size_t page = page_size_of(bytes);
         bytes.resize(bytes.size() / page / 2 * page);
         return true;
       }},
      {"an interior page pointing twice to one child",
       [](const fs::path&, std::string& bytes) {
         const std::size_t number = first_page_of_type(bytes, 5);
         if (number == 0) return false;
         const std::size_t at = (number - 1) * page_size_of(bytes);
         const std::size_t first_cell = (static_cast<unsigned char>(bytes[at + 12]) << 8) |
                                        static_cast<unsigned char>(bytes[at + 13]);
         for (int i = 0; i < 4; ++i) bytes[at + 8 + i] = bytes[at + first_cell + i];
         return true;
       }},
      {"the schema's page made a leaf of an index",
       [](const fs::path&, std::string& bytes) {
         bytes[100] = 10;
         return true;
       }},
  };
  for (const Damage& damage : damages) {
    TempDir dir;
    const fs::path file = dir.path / "quillmore.db";
    ::testing::internal::CaptureStdout();
    const bool filled = testing_support::fill_tasks(file, 2'000);
    ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(filled) << damage.what;
    std::string bytes = file_bytes(file);
    ASSERT_TRUE(damage.apply(file, bytes)) << damage.what;
    write_bytes(file, bytes);

    auto conn = open_quietly(file);
    ASSERT_FALSE(conn.has_value()) << damage.what;
    EXPECT_TRUE(conn.error().starts_with(DAMAGED)) << damage.what << ": " << conn.error();
    EXPECT_TRUE(file_bytes(file) == bytes) << damage.what;
    EXPECT_FALSE(fs::exists(dir.path / "quillmore.db-wal") &&
                 fs::file_size(dir.path / "quillmore.db-wal") > 0)
        << damage.what;
  }
}

// A file left by a process that was killed holds its last writes in the log only; the walk
// would read the file's older pages, so the full check runs, and the writes are all there.
TEST(FileCheck, AFileWhoseLogHoldsPagesIsCheckedWholeAndOpens) {
  TempDir dir;
  const fs::path file = dir.path / "quillmore.db";
  const fs::path copy = dir.path / "copy/quillmore.db";
  fs::create_directories(copy.parent_path());
  {
    auto conn = open_quietly(file);
    ASSERT_TRUE(conn.has_value()) << conn.error();
    ASSERT_TRUE(db::execute_batch(*conn, "PRAGMA wal_autocheckpoint = 0; BEGIN;"));
    for (int i = 0; i < 500; ++i) {
      ASSERT_TRUE(db::execute(*conn,
                              "INSERT INTO tasks (id, project_id, title, sort_order) "
                              "VALUES (?1, 'project-inbox', 'T', ?2)",
                              {"t" + std::to_string(i), std::int64_t{i}}));
    }
    ASSERT_TRUE(db::execute_batch(*conn, "COMMIT"));
    // As a kill would leave them: the file and its log, copied while the log is full.
    fs::copy_file(file, copy);
    fs::copy_file(fs::path(file).concat("-wal"), fs::path(copy).concat("-wal"));
  }
  ASSERT_GT(fs::file_size(fs::path(copy).concat("-wal")), 0u);
  auto reopened = open_quietly(copy);
  ASSERT_TRUE(reopened.has_value()) << reopened.error();
  EXPECT_EQ(db::query_integer(*reopened, "SELECT COUNT(*) FROM tasks"), 500);
}

// Another program holding the file past the busy timeout once had a sound file called
// damaged, and a user might have deleted it. It waits, then says the file is locked.
TEST(FileCheck, AFileLockedPastTheTimeoutIsReportedLockedNotDamaged) {
  TempDir dir;
  const fs::path file = dir.path / "quillmore.db";
  ASSERT_TRUE(open_quietly(file).has_value());
  const std::string before = file_bytes(file);
  auto other = db::open_connection(file.string(), SQLITE_OPEN_READWRITE);
  ASSERT_TRUE(other.has_value()) << other.error();
  ASSERT_TRUE(db::execute_batch(*other,
                                "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                                "UPDATE areas SET title = title WHERE 0;"));
  const auto started = std::chrono::steady_clock::now();
  auto conn = open_quietly(file);
  const auto waited = std::chrono::steady_clock::now() - started;
  ASSERT_FALSE(conn.has_value());
  EXPECT_EQ(conn.error(), "Failed to set pragmas: database is locked");
  EXPECT_GE(waited, std::chrono::seconds(4));
  ASSERT_TRUE(db::execute_batch(*other, "COMMIT"));
  other = std::unexpected(std::string());
  EXPECT_TRUE(file_bytes(file) == before);
}

// What init_database_file answers for `file` when run as a user who may read the file and
// its folder but write neither: a child process that drops to "nobody" when run as root.
std::string answer_as_reader(const fs::path& file) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_ends[0]);
    constexpr uid_t NOBODY = 65534;
    if (::geteuid() == 0 && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) std::_Exit(2);
    ::testing::internal::CaptureStdout();
    auto conn = db::init_database_file(file);
    ::testing::internal::GetCapturedStdout();
    const std::string answer = conn ? "opened" : conn.error();
    (void)!::write(pipe_ends[1], answer.data(), answer.size());
    std::_Exit(0);
  }
  ::close(pipe_ends[1]);
  std::string answer;
  char buffer[512];
  ssize_t got;
  while ((got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0) answer.append(buffer, got);
  ::close(pipe_ends[0]);
  ::waitpid(child, nullptr, 0);
  return answer;
}

// A sound file in a folder that cannot be written, or one that cannot be written itself,
// is no damaged file: the answer is the failing step's, and the file stays as it was.
TEST(FileCheck, AnUnwritableFolderOrFileIsNoDamage) {
  TempDir dir;
  const fs::path folder = dir.path / "data";
  const fs::path file = folder / "quillmore.db";
  ASSERT_TRUE(open_quietly(file).has_value());
  fs::permissions(dir.path, fs::perms::all);
  const std::string before = file_bytes(file);

  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::group_write | fs::perms::others_read |
                            fs::perms::others_write);
  const std::string in_folder = answer_as_reader(file);
  EXPECT_EQ(in_folder, "Failed to set pragmas: attempt to write a readonly database");

  fs::permissions(folder, fs::perms::all);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);
  const std::string own_file = answer_as_reader(file);
  // SQLite would open it read-only, and every change shown afterwards would be lost.
  EXPECT_EQ(own_file, "Failed to open database: attempt to write a readonly database");
  EXPECT_TRUE(file_bytes(file) == before);
}

}  // namespace
