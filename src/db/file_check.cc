#include "db/file_check.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace db {
namespace {

constexpr std::size_t FILE_HEADER_BYTES = 100;
constexpr int MAX_TREE_DEPTH = 40;  // far beyond any b-tree of a file SQLite can make

enum PageType : unsigned char {
  INTERIOR_INDEX = 2,
  INTERIOR_TABLE = 5,
  LEAF_INDEX = 10,
  LEAF_TABLE = 13,
};

std::unexpected<FileCheckFailure> damaged(std::string message) {
  return std::unexpected(FileCheckFailure{true, std::move(message)});
}

// The connection's last failure, damaged when SQLite calls the file corrupt or no database.
std::unexpected<FileCheckFailure> sqlite_failure(Connection& conn, std::string message) {
  const int code = sqlite3_errcode(conn.handle) & 0xff;
  return std::unexpected(
      FileCheckFailure{code == SQLITE_CORRUPT || code == SQLITE_NOTADB, std::move(message)});
}

std::uint32_t read_u16(const unsigned char* at) { return (std::uint32_t{at[0]} << 8) | at[1]; }

std::uint32_t read_u32(const unsigned char* at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) |
         at[3];
}

// The main file as SQLite's own handle reads it: a descriptor of our own, once closed, would
// drop the locks SQLite holds on the file.
struct PageReader {
  sqlite3_file* file = nullptr;
  std::uint32_t page_size = 0;
  std::uint32_t usable_size = 0;
  std::uint32_t page_count = 0;
  std::vector<unsigned char> page;
  std::vector<bool> seen;  // by page number: each page belongs to one tree, once

  std::expected<void, FileCheckFailure> read(std::uint32_t number) {
    page.resize(page_size);
    const int rc = file->pMethods->xRead(file, page.data(), static_cast<int>(page_size),
                                         sqlite3_int64{number - 1} * page_size);
    if (rc == SQLITE_IOERR_SHORT_READ) {
      return damaged("page " + std::to_string(number) + " lies beyond the end of the file");
    }
    if (rc != SQLITE_OK) {
      return std::unexpected(FileCheckFailure{
          false, "cannot read page " + std::to_string(number) + ": " + sqlite3_errstr(rc)});
    }
    return {};
  }
};

struct TreePage {
  unsigned char type = 0;
  std::vector<std::uint32_t> children;  // interior pages only, the right-most one last
};

// The page just read, checked as a page of a tree of `kind` (the root's interior type).
std::expected<TreePage, FileCheckFailure> parse_page(const PageReader& reader, std::uint32_t number,
                                                     std::optional<unsigned char> kind,
                                                     const std::string& tree) {
  const std::size_t header = number == 1 ? FILE_HEADER_BYTES : 0;
  const unsigned char* bytes = reader.page.data();
  const std::string where = "page " + std::to_string(number) + " of " + tree;
  TreePage parsed{bytes[header], {}};
  const bool interior = parsed.type == INTERIOR_INDEX || parsed.type == INTERIOR_TABLE;
  const bool leaf = parsed.type == LEAF_INDEX || parsed.type == LEAF_TABLE;
  if (!interior && !leaf) return damaged(where + " is no b-tree page");
  const bool table = parsed.type == INTERIOR_TABLE || parsed.type == LEAF_TABLE;
  if (kind && table != (*kind == INTERIOR_TABLE)) {
    return damaged(where + " is of another kind than its tree");
  }
  if (leaf) return parsed;
  const std::size_t cells = read_u16(bytes + header + 3);
  const std::size_t pointers_end = header + 12 + 2 * cells;
  if (pointers_end > reader.usable_size) return damaged(where + " has more cells than fit");
  parsed.children.reserve(cells + 1);
  for (std::size_t cell = 0; cell < cells; ++cell) {
    const std::size_t offset = read_u16(bytes + header + 12 + 2 * cell);
    if (offset < pointers_end || offset + 4 > reader.usable_size) {
      return damaged(where + " has a cell outside its content area");
    }
    parsed.children.push_back(read_u32(bytes + offset));
  }
  parsed.children.push_back(read_u32(bytes + header + 8));
  for (const std::uint32_t child : parsed.children) {
    if (child < 2 || child > reader.page_count) {
      return damaged(where + " points to page " + std::to_string(child) +
                     ", which the file does not have");
    }
  }
  return parsed;
}

// Walks the tree at `root` level by level through its interior pages. The tree is balanced,
// so the left-most path gives the level of the leaves, which are counted but not read.
std::expected<void, FileCheckFailure> check_tree(PageReader& reader, std::uint32_t root,
                                                 const std::string& tree) {
  if (root < 1 || root > reader.page_count) {
    return damaged(tree + " starts at page " + std::to_string(root) +
                   ", which the file does not have");
  }
  int interior_levels = 0;
  std::optional<unsigned char> kind;
  for (std::uint32_t number = root;; ++interior_levels) {
    if (interior_levels > MAX_TREE_DEPTH) return damaged(tree + " is deeper than any b-tree");
    if (auto read = reader.read(number); !read) return std::unexpected(read.error());
    auto page = parse_page(reader, number, kind, tree);
    if (!page) return std::unexpected(page.error());
    if (!kind)
      kind = page->type == LEAF_TABLE   ? INTERIOR_TABLE
             : page->type == LEAF_INDEX ? INTERIOR_INDEX
                                        : page->type;
    if (page->children.empty()) break;
    number = page->children.front();
  }
  std::vector<std::uint32_t> level = {root};
  if (reader.seen[root]) return damaged("page " + std::to_string(root) + " is in two trees");
  reader.seen[root] = true;
  for (int depth = 0; depth < interior_levels; ++depth) {
    std::vector<std::uint32_t> below;
    for (const std::uint32_t number : level) {
      if (auto read = reader.read(number); !read) return std::unexpected(read.error());
      auto page = parse_page(reader, number, kind, tree);
      if (!page) return std::unexpected(page.error());
      if (page->children.empty()) {
        return damaged("page " + std::to_string(number) + " of " + tree +
                       " is a leaf above the level of the others");
      }
      for (const std::uint32_t child : page->children) {
        if (reader.seen[child]) {
          return damaged("page " + std::to_string(child) + " of " + tree + " is used twice");
        }
        reader.seen[child] = true;
        below.push_back(child);
      }
    }
    level = std::move(below);
  }
  return {};
}

struct TreeRoot {
  std::string name;
  std::int64_t page;
};

std::expected<std::vector<TreeRoot>, FileCheckFailure> schema_roots(Connection& conn) {
  auto stmt = prepare(conn, "SELECT name, rootpage FROM sqlite_schema WHERE rootpage > 0");
  if (!stmt) return sqlite_failure(conn, stmt.error());
  std::vector<TreeRoot> roots = {{"sqlite_schema", 1}};
  for (;;) {
    auto stepped = step(*stmt);
    if (!stepped) return sqlite_failure(conn, stepped.error());
    if (*stepped == Step::done) break;
    auto name = column_text(*stmt, 0);
    auto page = column_integer(*stmt, 1);
    if (!name || !page) return damaged("the schema names a tree without a page");
    roots.push_back({std::move(*name), *page});
  }
  return roots;
}

// The walk itself, inside the read transaction.
std::expected<void, FileCheckFailure> walk_file(Connection& conn) {
  auto roots = schema_roots(conn);
  if (!roots) return std::unexpected(roots.error());
  PageReader reader;
  if (sqlite3_file_control(conn.handle, "main", SQLITE_FCNTL_FILE_POINTER, &reader.file) !=
          SQLITE_OK ||
      reader.file == nullptr || reader.file->pMethods == nullptr) {
    return std::unexpected(FileCheckFailure{false, "the database file is not open"});
  }
  sqlite3_int64 size = 0;
  if (reader.file->pMethods->xFileSize(reader.file, &size) != SQLITE_OK) {
    return std::unexpected(FileCheckFailure{false, "cannot read the size of the database file"});
  }
  if (size == 0) return {};  // a new, empty database
  unsigned char header[FILE_HEADER_BYTES] = {};
  if (size < static_cast<sqlite3_int64>(FILE_HEADER_BYTES) ||
      reader.file->pMethods->xRead(reader.file, header, FILE_HEADER_BYTES, 0) != SQLITE_OK) {
    return damaged("the file is shorter than its header");
  }
  const std::uint32_t page_size = read_u16(header + 16) == 1 ? 65536 : read_u16(header + 16);
  if (page_size < 512 || header[20] >= page_size / 2)
    return damaged("the header's page size is wrong");
  reader.page_size = page_size;
  reader.usable_size = page_size - header[20];
  reader.page_count = static_cast<std::uint32_t>(size / page_size);
  reader.seen.assign(std::size_t{reader.page_count} + 1, false);

  // Pages committed to the log and not yet copied back are newer than the file's own.
  constexpr unsigned char WAL_FORMAT = 2;
  if (header[18] == WAL_FORMAT) {
    std::error_code error;
    const std::filesystem::path log =
        std::string(sqlite3_db_filename(conn.handle, "main")) + "-wal";
    const auto log_size = std::filesystem::file_size(log, error);
    if (!error && log_size > 0) return full_quick_check(conn);
  }
  for (const TreeRoot& root : *roots) {
    if (root.page > reader.page_count) {
      return damaged(root.name + " starts at page " + std::to_string(root.page) +
                     ", which the file does not have");
    }
    auto checked = check_tree(reader, static_cast<std::uint32_t>(root.page), root.name);
    if (!checked) return checked;
  }
  return {};
}

}  // namespace

std::expected<void, FileCheckFailure> full_quick_check(Connection& conn) {
  auto stmt = prepare(conn, "PRAGMA quick_check(1)");
  if (!stmt) return sqlite_failure(conn, stmt.error());
  auto stepped = step(*stmt);
  if (!stepped) return sqlite_failure(conn, stepped.error());
  if (*stepped != Step::row) return damaged("the check gave no result");
  auto verdict = column_text(*stmt, 0);
  if (!verdict) return damaged(verdict.error());
  if (*verdict != "ok") return damaged(*verdict);
  return {};
}

std::expected<void, FileCheckFailure> check_database_file(Connection& conn) {
  if (auto begun = execute_batch(conn, "BEGIN"); !begun) return sqlite_failure(conn, begun.error());
  auto checked = walk_file(conn);
  (void)execute_batch(conn, "COMMIT");
  return checked;
}

}  // namespace db
