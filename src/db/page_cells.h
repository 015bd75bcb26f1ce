// How SQLite lays out the cells of a b-tree page and the records they hold, read byte by byte for
// the walk of the file at start.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "db/file_check.h"

namespace db {

enum PageType : unsigned char {
  INTERIOR_INDEX = 2,
  INTERIOR_TABLE = 5,
  LEAF_INDEX = 10,
  LEAF_TABLE = 13,
};

std::uint32_t read_u16(const unsigned char* at);
std::uint32_t read_u32(const unsigned char* at);

// SQLite's variable-length integer at `at`, reading no byte at or past `end`; its length in
// bytes, or 0 when it runs past `end`.
int read_varint(const unsigned char* at, const unsigned char* end, std::uint64_t& value);

struct Cell {
  std::uint32_t size = 0;        // bytes on the page
  std::uint64_t payload = 0;     // the whole payload's length
  std::uint32_t local = 0;       // payload bytes on the page
  std::uint32_t payload_at = 0;  // offset of the payload on the page
  std::int64_t key = 0;          // the rowid, in tables
};

// The cell at offset `at` of a page of `type` whose first `usable` bytes hold cells; damage
// (named after `where`) when it runs past them.
std::expected<Cell, FileCheckFailure> parse_cell(const unsigned char* page, std::uint32_t at,
                                                 unsigned char type, std::uint32_t usable,
                                                 const std::string& where);

// A row's record header against its payload, and that each of `required_columns` (ascending)
// holds a value; damage names `tree` and `where`. A header that goes on into overflow pages
// is not read.
std::expected<void, FileCheckFailure> check_record(const unsigned char* payload, const Cell& cell,
                                                   const std::string& tree,
                                                   const std::vector<int>& required_columns,
                                                   const std::string& where);

}  // namespace db
