/*
 * Decodes SQLite's big-endian integers, varints, b-tree cells and record headers straight from a
 * page buffer for the page walk. parse_cell finds where a cell's payload starts, how much of it
 * lies on the page and how many bytes the cell takes there; check_record then reads the record
 * header from those on-page bytes. Reads are bounded by the page's usable end or the header's end,
 * and running past them is reported as damage.
 */
#include "db/page_cells.h"

#include <algorithm>

namespace db {
namespace {

std::unexpected<FileCheckFailure> damaged(std::string message) {
  return std::unexpected(FileCheckFailure{FileFault::damaged, std::move(message)});
}

// The bytes a value of a record's serial type takes.
std::uint64_t serial_size(std::uint64_t type) {
  constexpr unsigned char FIXED[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0, 0, 0};
  // Types 12 and above take (type - 12) / 2 bytes: type 13 takes 0, type 20 takes 4.
  return type < 12 ? FIXED[type] : (type - 12) / 2;
}

}  // namespace

std::uint32_t read_u16(const unsigned char* at) { return (std::uint32_t{at[0]} << 8) | at[1]; }

std::uint32_t read_u32(const unsigned char* at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) |
         at[3];
}

// Seven bits per byte, most significant first, while the high bit is set; a ninth byte adds all 8
// of its bits. Bytes 0x81 0x00 give 128 with length 2.
int read_varint(const unsigned char* at, const unsigned char* end, std::uint64_t& value) {
  value = 0;
  for (int i = 0; i < 9; ++i) {
    if (at + i >= end) return 0;
    if (i == 8) {
      value = (value << 8) | at[i];
      return 9;
    }
    value = (value << 7) | (at[i] & 0x7f);
    if ((at[i] & 0x80) == 0) return i + 1;
  }
  return 0;
}

std::expected<Cell, FileCheckFailure> parse_cell(const unsigned char* page, std::uint32_t at,
                                                 unsigned char type, std::uint32_t usable,
                                                 const std::string& where) {
  const unsigned char* end = page + usable;
  const unsigned char* p = page + at;
  Cell cell;
  // Interior cells begin with the 4-byte number of their left child, which the walk reads itself.
  if (type == INTERIOR_INDEX || type == INTERIOR_TABLE) p += 4;
  if (type == INTERIOR_TABLE) {
    std::uint64_t key = 0;
    const int n = read_varint(p, end, key);
    if (n == 0) return damaged(where + " has a cell past the page's end");
    cell.key = static_cast<std::int64_t>(key);
    // An interior table cell is only child and rowid, so it has no payload and no overflow.
    cell.size = static_cast<std::uint32_t>(p + n - (page + at));
    return cell;
  }
  int n = read_varint(p, end, cell.payload);
  if (n == 0) return damaged(where + " has a cell past the page's end");
  p += n;
  if (type == LEAF_TABLE) {
    std::uint64_t key = 0;
    n = read_varint(p, end, key);
    if (n == 0) return damaged(where + " has a cell past the page's end");
    cell.key = static_cast<std::int64_t>(key);
    p += n;
  }
  // With usable 4096, a leaf table cell keeps up to 4061 payload bytes on the page, other cells up
  // to 261376 / 255 - 23 = 1002, and min_local is 130688 / 255 - 23 = 489.
  const std::uint32_t max_local = type == LEAF_TABLE ? usable - 35 : (usable - 12) * 64 / 255 - 23;
  const std::uint32_t min_local = (usable - 12) * 32 / 255 - 23;
  cell.payload_at = static_cast<std::uint32_t>(p - page);
  const std::uint32_t head = cell.payload_at - at;
  if (cell.payload <= max_local) {
    cell.local = static_cast<std::uint32_t>(cell.payload);
    // SQLite gives every cell at least 4 bytes on the page, so a shorter one still spans 4.
    cell.size = std::max<std::uint32_t>(head + cell.local, 4);
  } else {
    // A 5000-byte payload on a leaf table page of usable 4096: 489 + (5000 - 489) % 4092 = 908,
    // within 4061, so 908 bytes stay local and 4092 fill one overflow page exactly.
    const std::uint32_t surplus =
        static_cast<std::uint32_t>(min_local + (cell.payload - min_local) % (usable - 4));
    cell.local = surplus <= max_local ? surplus : min_local;
    // The last 4 bytes hold the first overflow page's number.
    cell.size = head + cell.local + 4;
  }
  // Summed in 64 bits so a huge size cannot wrap below `usable`.
  if (std::uint64_t{at} + cell.size > usable) return damaged(where + " has a cell past its end");
  return cell;
}

std::expected<void, FileCheckFailure> check_record(const unsigned char* payload, const Cell& cell,
                                                   const std::string& tree,
                                                   const std::vector<int>& required_columns,
                                                   const std::string& where) {
  const unsigned char* end = payload + cell.local;
  std::uint64_t header = 0;
  int n = read_varint(payload, end, header);
  // The header's size counts its own varint, so it is at least n bytes and at most the whole
  // payload.
  if (n != 0 && (header < static_cast<std::uint64_t>(n) || header > cell.payload)) {
    return damaged(where + " holds a malformed row");
  }
  // When the whole payload is on the page, a header-size varint that runs past it has no further
  // bytes to come.
  if (n == 0 && cell.local == cell.payload) return damaged(where + " holds a malformed row");
  if (n == 0 || header > cell.local) return {};  // a header that goes on into overflow pages
  std::uint64_t content = header;
  std::size_t required = 0;
  int column = 0;
  // Each varint in the header is one column's serial type; `column` counts them from 0.
  for (const unsigned char* p = payload + n; p < payload + header; ++column) {
    std::uint64_t type = 0;
    n = read_varint(p, payload + header, type);
    if (n == 0) return damaged(where + " holds a malformed row");
    p += n;
    content += serial_size(type);
    while (required < required_columns.size() && required_columns[required] < column) ++required;
    if (type == 0 && required < required_columns.size() && required_columns[required] == column) {
      return damaged("a row of " + tree + " lacks a value it must hold (column " +
                     std::to_string(column) + ", " + where + ")");
    }
  }
  // Header plus every value must fill the payload exactly: header 3 with types 1 and 13 gives 3 +
  // 1 + 0 = 4.
  if (content != cell.payload) return damaged(where + " holds a malformed row");
  return {};
}

}  // namespace db
