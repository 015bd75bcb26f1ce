// The walk of every page of a database file at start, reading the bytes as SQLite lays them
// out, for the file check.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "db/file_check.h"

struct sqlite3_file;

namespace db {

// A b-tree the schema names: a table of rows keyed by rowid, or an index (and a table without
// rowids, which is laid out as one), with the positions of the columns whose every row must
// hold a value, in ascending order (rowid tables only).
struct WalkedTree {
  std::string name;
  std::int64_t root = 0;
  bool table = true;
  std::vector<int> required_columns;
};

// Reads every page of `file` (SQLite's own handle of the main file, inside a read
// transaction) and checks it as SQLite's quick check does: every tree of `trees` from its
// root (page kinds, cell pointers and extents, free blocks and fragment counts, rowid order,
// equal depth, overflow chain lengths, record headers, required values), the list of free
// pages, and that each page is used exactly once. True when the file is sound; false when it
// is of a form the walk does not read (auto-vacuum, or not yet a database), for the caller to
// check otherwise; damage and failed reads as their failures.
std::expected<bool, FileCheckFailure> walk_pages(sqlite3_file* file,
                                                 const std::vector<WalkedTree>& trees);

}  // namespace db
