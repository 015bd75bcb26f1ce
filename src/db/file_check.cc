#include "db/file_check.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "db/page_walk.h"

namespace db {
namespace {

std::unexpected<FileCheckFailure> damaged(std::string message) {
  return std::unexpected(FileCheckFailure{FileFault::damaged, std::move(message)});
}

// Damage when SQLite calls the file corrupt or no database, a failed read for its I/O errors,
// anything else (a lock, a read-only folder, no memory) in the way.
FileFault fault_of(int code) {
  code &= 0xff;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? FileFault::damaged
         : code == SQLITE_IOERR                          ? FileFault::unreadable
                                                         : FileFault::blocked;
}

std::unexpected<FileCheckFailure> sqlite_failure(Connection& conn, std::string message) {
  return std::unexpected(
      FileCheckFailure{fault_of(sqlite3_errcode(conn.handle)), std::move(message)});
}

// SQLite's first finding without the line naming the schema it was found in.
std::string finding(std::string_view verdict) {
  constexpr std::string_view SCHEMA_LINE = "*** in database main ***\n";
  if (verdict.starts_with(SCHEMA_LINE)) verdict.remove_prefix(SCHEMA_LINE.size());
  return std::string(verdict);
}

// Every tree the schema names, with the columns of its rows that must hold a value.
std::expected<std::vector<WalkedTree>, FileCheckFailure> schema_trees(Connection& conn) {
  auto stmt =
      prepare(conn,
              "SELECT s.name, s.rootpage, s.type = 'table' AND s.sql NOT LIKE '%WITHOUT%ROWID%', "
              "(SELECT group_concat(c.cid) FROM pragma_table_info(s.name) c "
              "WHERE c.\"notnull\" AND NOT (c.pk = 1 AND upper(c.type) = 'INTEGER')) "
              "FROM sqlite_schema s WHERE s.rootpage > 0");
  if (!stmt) return sqlite_failure(conn, stmt.error());
  std::vector<WalkedTree> trees = {{"sqlite_schema", 1, true, {}}};
  for (;;) {
    auto stepped = step(*stmt);
    if (!stepped) return sqlite_failure(conn, stepped.error());
    if (*stepped == Step::done) break;
    auto name = column_text(*stmt, 0);
    auto root = column_integer(*stmt, 1);
    auto table = column_bool(*stmt, 2);
    auto required = column_optional_text(*stmt, 3);
    if (!name || !root || !table || !required) return damaged("the schema names a tree oddly");
    WalkedTree tree{std::move(*name), *root, *table, {}};
    if (*required && *table) {
      for (std::string_view rest = **required; !rest.empty();) {
        const std::size_t comma = std::min(rest.find(','), rest.size());
        int column = 0;
        std::from_chars(rest.data(), rest.data() + comma, column);
        tree.required_columns.push_back(column);
        rest.remove_prefix(std::min(comma + 1, rest.size()));
      }
      std::sort(tree.required_columns.begin(), tree.required_columns.end());
    }
    trees.push_back(std::move(tree));
  }
  return trees;
}

// The expressions of the CHECK constraints in a table's CREATE statement, or nothing when
// its text cannot be read so.
std::optional<std::vector<std::string>> check_expressions(std::string_view sql) {
  std::vector<std::string> expressions;
  const auto is_word = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  };
  for (std::size_t at = 0; at < sql.size(); ++at) {
    const char c = sql[at];
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
      const std::size_t close = sql.find(c == '[' ? ']' : c, at + 1);
      if (close == std::string_view::npos) return std::nullopt;
      at = close;
      continue;
    }
    const bool keyword = at + 5 <= sql.size() && (at == 0 || !is_word(sql[at - 1])) &&
                         (at + 5 == sql.size() || !is_word(sql[at + 5])) &&
                         std::equal(sql.begin() + at, sql.begin() + at + 5, "CHECK",
                                    [](char a, char b) { return std::toupper(a) == b; });
    if (!keyword) continue;
    std::size_t open = at + 5;
    while (open < sql.size() && std::isspace(static_cast<unsigned char>(sql[open]))) ++open;
    if (open >= sql.size() || sql[open] != '(') return std::nullopt;
    int depth = 0;
    std::size_t close = open;
    for (; close < sql.size(); ++close) {
      const char d = sql[close];
      if (d == '\'' || d == '"' || d == '`' || d == '[') {
        close = sql.find(d == '[' ? ']' : d, close + 1);
        if (close == std::string_view::npos) return std::nullopt;
      } else if (d == '(') {
        ++depth;
      } else if (d == ')' && --depth == 0) {
        break;
      }
    }
    if (close >= sql.size()) return std::nullopt;
    expressions.emplace_back(sql.substr(open + 1, close - open - 1));
    at = close;
  }
  return expressions;
}

// Every row against its table's CHECK constraints, as SQLite's quick check holds them; a
// constraint gives way where its expression is NULL, so only a false one fails.
std::expected<bool, FileCheckFailure> rows_meet_their_checks(Connection& conn) {
  auto tables = prepare(conn,
                        "SELECT name, sql FROM sqlite_schema WHERE type = 'table' AND "
                        "sql LIKE '%CHECK%'");
  if (!tables) return sqlite_failure(conn, tables.error());
  std::vector<std::pair<std::string, std::string>> found;
  for (;;) {
    auto stepped = step(*tables);
    if (!stepped) return sqlite_failure(conn, stepped.error());
    if (*stepped == Step::done) break;
    auto name = column_text(*tables, 0);
    auto sql = column_text(*tables, 1);
    if (!name || !sql) return false;
    found.emplace_back(std::move(*name), std::move(*sql));
  }
  for (const auto& [name, sql] : found) {
    const auto expressions = check_expressions(sql);
    if (!expressions) return false;
    if (expressions->empty()) continue;
    std::string query = "SELECT 1 FROM \"";
    for (const char c : name) query += c == '"' ? std::string("\"\"") : std::string(1, c);
    // The rows themselves, not an index's copy of a column.
    query += "\" NOT INDEXED WHERE";
    for (std::size_t i = 0; i < expressions->size(); ++i) {
      query += (i == 0 ? " NOT (" : " OR NOT (") + (*expressions)[i] + ")";
    }
    auto stmt = prepare(conn, query + " LIMIT 1");
    if (!stmt) return false;  // an expression this reading got wrong: SQLite's check decides
    auto stepped = step(*stmt);
    if (!stepped) return sqlite_failure(conn, stepped.error());
    if (*stepped == Step::row) return damaged("CHECK constraint failed in " + name);
  }
  return true;
}

// Pages committed to the log and not yet copied back are newer than the file's own, which the
// walk would read: SQLite's own check reads through the log.
bool log_holds_pages(Connection& conn) {
  std::error_code error;
  const auto size = std::filesystem::file_size(
      std::string(sqlite3_db_filename(conn.handle, "main")) + "-wal", error);
  return !error && size > 0;
}

std::expected<void, FileCheckFailure> checked_inside_read(Connection& conn) {
  auto trees = schema_trees(conn);
  if (!trees) return std::unexpected(trees.error());
  if (log_holds_pages(conn)) return full_quick_check(conn);
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(conn.handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
      file == nullptr || file->pMethods == nullptr) {
    return std::unexpected(FileCheckFailure{FileFault::blocked, "the database file is not open"});
  }
  auto walked = walk_pages(file, *trees);
  if (!walked) return std::unexpected(walked.error());
  if (!*walked) return full_quick_check(conn);
  auto met = rows_meet_their_checks(conn);
  if (!met) return std::unexpected(met.error());
  return *met ? std::expected<void, FileCheckFailure>() : full_quick_check(conn);
}

}  // namespace

std::expected<void, FileCheckFailure> full_quick_check(Connection& conn) {
  auto stmt = prepare(conn, "PRAGMA quick_check(1)");
  if (!stmt) return sqlite_failure(conn, stmt.error());
  auto stepped = step(*stmt);
  if (!stepped) return sqlite_failure(conn, stepped.error());
  if (*stepped != Step::row) return damaged("the check gave no result");
  auto verdict = column_text_view(*stmt, 0);
  if (!verdict) return damaged(verdict.error());
  if (*verdict == "ok") return {};
  // The check reports a page it could not fetch as a finding ("unable to get the page. error
  // code=266"): a failed read of sound bytes is no damage.
  constexpr std::string_view CODE_MARK = "error code=";
  if (const std::size_t mark = verdict->find(CODE_MARK); mark != std::string_view::npos) {
    const char* digits = verdict->data() + mark + CODE_MARK.size();
    int code = 0;
    const auto parsed = std::from_chars(digits, verdict->data() + verdict->size(), code);
    if (parsed.ec == std::errc() && code != 0 && fault_of(code) != FileFault::damaged) {
      return std::unexpected(FileCheckFailure{fault_of(code), sqlite3_errstr(code)});
    }
  }
  return damaged(finding(*verdict));
}

std::expected<void, FileCheckFailure> check_database_file(Connection& conn) {
  if (auto begun = execute_batch(conn, "BEGIN"); !begun) return sqlite_failure(conn, begun.error());
  auto checked = checked_inside_read(conn);
  (void)execute_batch(conn, "COMMIT");
  return checked;
}

}  // namespace db
