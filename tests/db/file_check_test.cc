#include "db/file_check.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "db/bootstrap.h"
#include "support/damaged_database.h"
#include "support/fault_vfs.h"
#include "support/temp_dir.h"
#include "support/test_seed.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FaultFiles;
using testing_support::FaultOperation;
using testing_support::file_bytes;
using testing_support::overwrite_page;
using testing_support::TempDir;

constexpr const char* DAMAGED = "Database file is damaged, left unchanged: ";

std::expected<db::Connection, std::string> open_quietly(const fs::path& file) {
  auto conn = db::init_database_file(file, db::report_nothing);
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

// What SQLite's own quick check says of `bytes`, read from a copy of their own.
std::string sqlite_verdict(const std::string& bytes) {
  TempDir dir;
  write_bytes(dir.path / "copy.db", bytes);
  auto conn = db::open_connection((dir.path / "copy.db").string(), SQLITE_OPEN_READWRITE);
  if (!conn) return conn.error();
  auto stmt = db::prepare(*conn, "PRAGMA quick_check(1)");
  if (!stmt) return stmt.error();
  auto stepped = db::step(*stmt);
  if (!stepped) return stepped.error();
  return db::column_text(*stmt, 0).value_or("no verdict");
}

// Opens `bytes` as quillmore.db of a fresh folder: refused as damaged, the file and its log as
// they were found. `what` names the case in failures.
void expect_refused_unchanged(const std::string& bytes, const std::string& what) {
  TempDir dir;
  const fs::path file = dir.path / "quillmore.db";
  write_bytes(file, bytes);
  auto conn = open_quietly(file);
  ASSERT_FALSE(conn.has_value()) << what;
  EXPECT_TRUE(conn.error().starts_with(DAMAGED)) << what << ": " << conn.error();
  EXPECT_TRUE(file_bytes(file) == bytes) << what;
  EXPECT_FALSE(fs::exists(dir.path / "quillmore.db-wal") &&
               fs::file_size(dir.path / "quillmore.db-wal") > 0)
      << what;
}

std::uint32_t read_u16(const std::string& bytes, std::size_t at) {
  return (std::uint32_t{static_cast<unsigned char>(bytes[at])} << 8) |
         static_cast<unsigned char>(bytes[at + 1]);
}

void write_u16(std::string& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<char>(value >> 8);
  bytes[at + 1] = static_cast<char>(value);
}

void write_u32(std::string& bytes, std::size_t at, std::uint32_t value) {
  write_u16(bytes, at, value >> 16);
  write_u16(bytes, at + 2, value & 0xffff);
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
    const bool filled = testing_support::fill_tasks(file, 2'000);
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

// The first page of the first overflow chain of `tree`, or 0.
std::size_t first_overflow_page(const fs::path& file, const std::string& tree) {
  auto conn = db::open_connection(file.string(), SQLITE_OPEN_READONLY);
  if (!conn) return 0;
  return static_cast<std::size_t>(
      db::query_integer(*conn,
                        "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'overflow' "
                        "AND path LIKE '%+000000' ORDER BY pageno",
                        {tree})
          .value_or(0));
}

// A file with rows in every table (each table and index spanning leaves below its root),
// overflow pages and a list of free pages, made once for the cases below.
struct EveryTableFile {
  TempDir dir;
  fs::path file = dir.path / "quillmore.db";
  std::string bytes;
  std::vector<std::string> trees;  // every table and index, the schema's own table first

  EveryTableFile() {
    bool made = testing_support::fill_every_table(file, 300);
    auto conn = db::open_connection(file.string(), SQLITE_OPEN_READWRITE);
    made = made && conn &&
           db::execute_batch(*conn,
                             "DELETE FROM tasks WHERE sort_order % 10 = 5 OR sort_order % 20 = 0;"
                             "PRAGMA wal_checkpoint(TRUNCATE);");
    trees.push_back("sqlite_schema");
    auto names = conn ? db::prepare(*conn, "SELECT name FROM sqlite_schema WHERE rootpage > 0")
                      : std::unexpected(std::string("not open"));
    while (names && db::step(*names) == db::Step::row) {
      trees.push_back(db::column_text(*names, 0).value_or(""));
    }
    names = std::unexpected(std::string());
    conn = std::unexpected(std::string());
    if (made) bytes = file_bytes(file);
  }
};

const EveryTableFile& every_table_file() {
  static const EveryTableFile made;
  return made;
}

// A damaged sector most likely lands on a leaf, nearly all of a file; each table's and each
// index's leaves once went unread at start, and the damaged file was written to.
TEST(FileCheck, ALeafOfEveryTableAndIndexOverwrittenIsRefusedAndTheFileLeftUnchanged) {
  const EveryTableFile& made = every_table_file();
  ASSERT_FALSE(made.bytes.empty());
  ASSERT_EQ(sqlite_verdict(made.bytes), "ok");
  ASSERT_GE(made.trees.size(), 1u + 9 + 12);
  for (const std::string& tree : made.trees) {
    const std::vector<std::size_t> leaves = testing_support::leaf_pages(made.file, tree);
    ASSERT_FALSE(leaves.empty()) << tree;
    const bool one_page = tree == "migrations" || tree == "sqlite_sequence" ||
                          tree == "sqlite_autoindex_migrations_1" || tree == "sqlite_schema";
    if (!one_page) {
      EXPECT_GT(leaves.size(), 1u) << tree << " has no leaf below its root";
    }
    for (const std::size_t leaf : {leaves.front(), leaves.back()}) {
      std::string bytes = made.bytes;
      overwrite_page(bytes, leaf);
      expect_refused_unchanged(bytes, tree + ", leaf page " + std::to_string(leaf));
    }
  }
}

// Damage of a few bytes inside a leaf, an overflow chain or the list of free pages, each of a
// kind SQLite's own quick check reports, which is checked first.
TEST(FileCheck, EachKindOfDamageSQLiteReportsBelowTheInteriorPagesIsRefused) {
  const EveryTableFile& made = every_table_file();
  ASSERT_FALSE(made.bytes.empty());
  const std::size_t page = page_size_of(made.bytes);
  const auto at = [page](std::size_t number) { return (number - 1) * page; };
  const auto middle = [&](const std::string& tree) {
    const std::vector<std::size_t> leaves = testing_support::leaf_pages(made.file, tree);
    return leaves.empty() ? std::size_t{0} : leaves[leaves.size() / 2];
  };
  struct Damage {
    const char* what;
    std::function<bool(std::string&)> apply;
  };
  const std::vector<Damage> damages = {
      {"a cell of a table's leaf pointing past the page",
       [&](std::string& bytes) {
         const std::size_t leaf = middle("tasks");
         if (leaf == 0) return false;
         write_u16(bytes, at(leaf) + 8, static_cast<std::uint32_t>(page - 2));
         return true;
       }},
      {"two cells of an index's leaf at one place",
       [&](std::string& bytes) {
         const std::size_t leaf = middle("idx_tasks_status");
         if (leaf == 0 || read_u16(bytes, at(leaf) + 3) < 2) return false;
         write_u16(bytes, at(leaf) + 10, read_u16(bytes, at(leaf) + 8));
         return true;
       }},
      {"an index's leaf counting more cells than it holds",
       [&](std::string& bytes) {
         const std::size_t leaf = middle("sqlite_autoindex_tasks_1");
         if (leaf == 0) return false;
         write_u16(bytes, at(leaf) + 3, read_u16(bytes, at(leaf) + 3) + 40);
         return true;
       }},
      {"a cell of a table's leaf claiming more bytes than are stored",
       [&](std::string& bytes) {
         const std::size_t leaf = middle("checklist_items");
         if (leaf == 0) return false;
         const std::size_t cell = at(leaf) + read_u16(bytes, at(leaf) + 8);
         bytes[cell] = static_cast<char>(0x8f);  // a two-byte length of about 2,000 bytes
         bytes[cell + 1] = 0x70;
         return true;
       }},
      {"a leaf's free block running off the page",
       [&](std::string& bytes) {
         const std::size_t leaf = middle("tasks");
         if (leaf == 0) return false;
         write_u16(bytes, at(leaf) + 1, static_cast<std::uint32_t>(page - 4));
         write_u16(bytes, at(leaf) + page - 4, 0);
         write_u16(bytes, at(leaf) + page - 2, 400);
         return true;
       }},
      {"an overflow chain cut short",
       [&](std::string& bytes) {
         const std::size_t first = first_overflow_page(made.file, "tasks");
         if (first == 0 ||
             (read_u16(bytes, at(first)) == 0 && read_u16(bytes, at(first) + 2) == 0)) {
           return false;
         }
         write_u32(bytes, at(first), 0);
         return true;
       }},
      {"the list of free pages pointing past the file",
       [&](std::string& bytes) {
         const std::uint32_t trunk = read_u16(bytes, 32) << 16 | read_u16(bytes, 34);
         if (trunk < 2) return false;
         write_u32(bytes, at(trunk), static_cast<std::uint32_t>(bytes.size() / page + 50));
         return true;
       }},
      {"free pages that no list holds",
       [&](std::string& bytes) {
         if (read_u16(bytes, 32) == 0 && read_u16(bytes, 34) == 0) return false;
         write_u32(bytes, 32, 0);
         write_u32(bytes, 36, 0);
         return true;
       }},
  };
  for (const Damage& damage : damages) {
    std::string bytes = made.bytes;
    ASSERT_TRUE(damage.apply(bytes)) << damage.what;
    ASSERT_NE(sqlite_verdict(bytes), "ok") << damage.what << ": SQLite finds it sound";
    expect_refused_unchanged(bytes, damage.what);
  }
}

// Every column that must hold a value is read at start: a row whose stored record lacks one
// is damage SQLite's quick check reports, though every page is well formed.
TEST(FileCheck, ARowMissingAValueItMustHaveIsRefused) {
  TempDir dir;
  const fs::path file = dir.path / "quillmore.db";
  ASSERT_TRUE(testing_support::fill_tasks(file, 200));
  {
    // The same bytes a damaged record header leaves: the title's type byte says NULL.
    auto conn = db::open_connection(file.string(), SQLITE_OPEN_READWRITE);
    ASSERT_TRUE(conn.has_value());
    const auto schema = db::query_integer(*conn, "PRAGMA schema_version");
    ASSERT_TRUE(schema.has_value());
    ASSERT_TRUE(db::execute_batch(
        *conn,
        "PRAGMA writable_schema = ON;"
        "UPDATE sqlite_schema SET sql = replace(sql, 'title TEXT NOT NULL', 'title TEXT') "
        "WHERE name = 'tasks';"
        "PRAGMA schema_version = " +
            std::to_string(*schema + 1) + ";"));
  }
  {
    auto conn = db::open_connection(file.string(), SQLITE_OPEN_READWRITE);
    ASSERT_TRUE(conn.has_value());
    const auto schema = db::query_integer(*conn, "PRAGMA schema_version");
    ASSERT_TRUE(db::execute_batch(
        *conn,
        "UPDATE tasks SET title = NULL WHERE id = 'task-100';"
        "PRAGMA writable_schema = ON;"
        "UPDATE sqlite_schema SET sql = replace(sql, 'title TEXT,', 'title TEXT NOT NULL,') "
        "WHERE name = 'tasks';"
        "PRAGMA schema_version = " +
            std::to_string(*schema + 1) +
            ";"
            "PRAGMA wal_checkpoint(TRUNCATE);"));
  }
  const std::string bytes = file_bytes(file);
  ASSERT_EQ(sqlite_verdict(bytes), "NULL value in tasks.title");
  expect_refused_unchanged(bytes, "a NULL title");
}

// Whether SQLite finds `bytes` whole on reading all of them: its full integrity check, and
// every value of every row of every table.
bool sqlite_reads_everything(const std::string& bytes) {
  TempDir dir;
  write_bytes(dir.path / "copy.db", bytes);
  auto conn = db::open_connection((dir.path / "copy.db").string(), SQLITE_OPEN_READWRITE);
  if (!conn || db::query_integer(*conn,
                                 "SELECT 1 FROM pragma_integrity_check(1) WHERE "
                                 "integrity_check = 'ok'") != 1) {
    return false;
  }
  std::vector<std::string> tables;
  if (auto names = db::prepare(*conn, "SELECT name FROM sqlite_schema WHERE type = 'table'")) {
    while (db::step(*names) == db::Step::row) tables.push_back(db::column_text(*names, 0).value());
  }
  for (const std::string& table : tables) {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(conn->handle, ("SELECT * FROM \"" + table + "\"").c_str(), -1, &rows,
                           nullptr) != SQLITE_OK) {
      return false;
    }
    int rc;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
      for (int column = 0; column < sqlite3_column_count(rows); ++column) {
        (void)sqlite3_column_blob(rows, column);
      }
    }
    sqlite3_finalize(rows);
    if (rc != SQLITE_DONE) return false;
  }
  return true;
}

// Bytes changed at random places of a sound file, each case held to SQLite: whatever its quick
// check reports is refused, and whatever is refused is damage SQLite meets on reading it all.
// QUILLMORE_SEED replays a run.
TEST(FileCheck, RandomDamageIsRefusedExactlyWhenSQLiteFindsIt) {
  const EveryTableFile& made = every_table_file();
  ASSERT_FALSE(made.bytes.empty());
  const unsigned seed = testing_support::test_seed();
  std::mt19937 random(seed);
  const std::size_t page = page_size_of(made.bytes);
  const std::size_t pages = made.bytes.size() / page;
  int refused = 0;
  for (int round = 0; round < 150; ++round) {
    std::string bytes = made.bytes;
    const std::size_t number = std::uniform_int_distribution<std::size_t>(2, pages)(random);
    // Half the rounds hit the page's header and cell pointers, where structure lives.
    const std::size_t span = round % 2 == 0 ? 24 : page;
    const std::size_t at = (number - 1) * page + random() % span;
    const int count = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < count && at + i < bytes.size(); ++i)
      bytes[at + i] = static_cast<char>(random());
    const std::string where = "seed " + std::to_string(seed) + ", round " + std::to_string(round) +
                              ", page " + std::to_string(number);

    TempDir dir;
    write_bytes(dir.path / "quillmore.db", bytes);
    auto conn = db::open_connection((dir.path / "quillmore.db").string(), SQLITE_OPEN_READWRITE);
    ASSERT_TRUE(conn.has_value()) << where;
    const auto checked = db::check_database_file(*conn);
    const std::string verdict = sqlite_verdict(bytes);
    if (verdict != "ok") {
      ASSERT_FALSE(checked.has_value()) << where << ": SQLite finds " << verdict;
      EXPECT_EQ(checked.error().fault, db::FileFault::damaged) << where;
    } else if (!checked) {
      EXPECT_EQ(checked.error().fault, db::FileFault::damaged) << where;
      EXPECT_FALSE(sqlite_reads_everything(bytes))
          << where << ": refused a file SQLite reads whole: " << checked.error().message;
    }
    refused += checked ? 0 : 1;
  }
  EXPECT_GT(refused, 10);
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

// One read failing at start once had a sound file called "damaged, ... shorter than its
// header", and a user might have deleted it. Each read of a start failing in turn: the start
// says the file could not be read, leaves it as it was, and the next start finds it whole.
TEST(FileCheck, AReadErrorAnywhereAtStartIsReportedAsOneNotAsDamage) {
  testing_support::install_fault_vfs();
  TempDir dir;
  const fs::path file = dir.path / "quillmore.db";
  ASSERT_TRUE(testing_support::fill_tasks(file, 300));
  const std::string before = file_bytes(file);
  testing_support::clear_faults();
  // SQLite reads the file's header as it opens it, before the check; the steps after the
  // check read again what they need.
  int opening_reads = 0, checking_reads = 0;
  {
    auto conn = db::open_connection(file.string(), SQLITE_OPEN_READWRITE);
    ASSERT_TRUE(conn.has_value());
    opening_reads = testing_support::operation_count(FaultOperation::read);
    ASSERT_TRUE(db::check_database_file(*conn).has_value());
    checking_reads = testing_support::operation_count(FaultOperation::read) - opening_reads;
  }
  testing_support::clear_faults();
  ASSERT_TRUE(open_quietly(file).has_value());
  const int reads = testing_support::operation_count(FaultOperation::read);
  ASSERT_GT(reads, 10);
  for (int at = 1; at <= reads; ++at) {
    testing_support::set_fault({FaultOperation::read, FaultFiles::database, at});
    auto conn = open_quietly(file);
    const int injected = testing_support::faults_injected();
    testing_support::clear_faults();
    ASSERT_EQ(injected, 1) << "read " << at;
    ASSERT_FALSE(conn.has_value()) << "read " << at << " failed unnoticed";
    if (at <= opening_reads) {
      EXPECT_EQ(conn.error(), "Failed to open database: disk I/O error") << "read " << at;
    } else if (at <= opening_reads + checking_reads) {
      EXPECT_EQ(conn.error(), "could not read the database file: disk I/O error") << "read " << at;
    } else {
      EXPECT_FALSE(conn.error().starts_with(DAMAGED)) << "read " << at << ": " << conn.error();
      EXPECT_TRUE(conn.error().ends_with(": disk I/O error"))
          << "read " << at << ": " << conn.error();
    }
    EXPECT_TRUE(file_bytes(file) == before) << "read " << at;
  }
  auto conn = open_quietly(file);
  ASSERT_TRUE(conn.has_value()) << conn.error();
  EXPECT_EQ(db::query_integer(*conn, "SELECT COUNT(*) FROM tasks"), 300);
  EXPECT_EQ(db::query_integer(*conn, "SELECT COUNT(*) FROM tag_definitions"), 4);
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
    auto conn = db::init_database_file(file, db::report_nothing);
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
