/*
 * Walks every page of a database file through SQLite's own file handle, checking each named
 * b-tree, the list of free pages, and that every page is claimed once. walk_pages reads the file
 * header, returns false for forms it does not read, then sets up a Walk whose `used` marks each
 * page as a tree, an overflow chain or the free list claims it, so a second claim or an unclaimed
 * page is damage. check_page recurses down each tree with one page buffer and one span list per
 * depth, so a parent's bytes stay intact while its children are read; chains and the free list
 * share the last buffer.
 */
#include "db/page_walk.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "db/page_cells.h"

namespace db {
namespace {

constexpr std::size_t FILE_HEADER_BYTES = 100;
constexpr int MAX_TREE_DEPTH = 40;  // far beyond any b-tree of a file SQLite can make
// SQLite stores nothing on the page holding this byte, so the walk counts it as used; with
// 4096-byte pages that is page 262145.
constexpr std::uint32_t PENDING_BYTE_OFFSET = 0x40000000;

using Failure = std::unexpected<FileCheckFailure>;

Failure damaged(std::string message) {
  return std::unexpected(FileCheckFailure{FileFault::damaged, std::move(message)});
}

struct Walk {
  sqlite3_file* file = nullptr;
  std::uint32_t page_size = 0;
  std::uint32_t usable = 0;
  std::uint32_t page_count = 0;
  // Index 0 stays unused, as pages number from 1.
  std::vector<unsigned char> used;                  // by page number
  std::vector<std::vector<unsigned char>> buffers;  // one per tree level, the last for lists
  // The byte ranges [start, end) of a page's cells and free blocks, one list per tree level.
  std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> spans_by_level;

  std::expected<void, FileCheckFailure> read(std::uint32_t number,
                                             std::vector<unsigned char>& into) {
    into.resize(page_size);
    // Page n starts at (n - 1) * page_size, multiplied in 64 bits.
    const int rc = file->pMethods->xRead(file, into.data(), static_cast<int>(page_size),
                                         sqlite3_int64{number - 1} * page_size);
    // A short read means the file ends before the page, a matter of its bytes; any other error is
    // a failed read, classed unreadable.
    if (rc == SQLITE_IOERR_SHORT_READ) {
      return damaged("page " + std::to_string(number) + " lies beyond the end of the file");
    }
    if (rc != SQLITE_OK) {
      return std::unexpected(FileCheckFailure{FileFault::unreadable, sqlite3_errstr(rc)});
    }
    return {};
  }

  // Marks page `number` as used by `what`: each page is used once.
  std::expected<void, FileCheckFailure> take(std::uint32_t number, const std::string& what) {
    // Page 0 does not exist, and numbers past page_count point beyond the file.
    if (number < 1 || number > page_count) {
      return damaged(what + " points to page " + std::to_string(number) +
                     ", which the file does not have");
    }
    if (used[number]) return damaged("page " + std::to_string(number) + " is used twice");
    used[number] = 1;
    return {};
  }

  // The overflow chain of `pages` pages from `first`, each used once, the last pointing nowhere.
  std::expected<void, FileCheckFailure> check_chain(std::uint32_t first, std::uint64_t pages,
                                                    const std::string& what) {
    std::vector<unsigned char>& buffer = buffers.back();
    std::uint64_t found = 0;
    // Stops after `pages` pages or at a zero pointer; `found` then tells which.
    for (std::uint32_t number = first; number != 0; ++found) {
      if (found == pages) break;
      if (auto taken = take(number, what); !taken) return taken;
      if (auto got = read(number, buffer); !got) return got;
      // An overflow page's first 4 bytes name the next page of the chain.
      number = read_u32(buffer.data());
      if (found + 1 == pages && number != 0) return damaged(what + " has a longer overflow chain");
    }
    if (found != pages) return damaged(what + " has an overflow chain cut short");
    return {};
  }

  // The tree page `number` at `depth`, and all below it. `max_key` bounds the rowids of a
  // table from above (the page's largest may equal it); yields the page's height and sets
  // `min_key` to its smallest rowid.
  std::expected<int, FileCheckFailure> check_page(std::uint32_t number, int depth,
                                                  const WalkedTree& tree, unsigned char kind,
                                                  std::int64_t max_key, std::int64_t& min_key) {
    const std::string where = "page " + std::to_string(number) + " of " + tree.name;
    // Checked before any buffer is indexed: depth stays within 0 to MAX_TREE_DEPTH, inside both
    // per-level vectors.
    if (depth > MAX_TREE_DEPTH) return damaged(tree.name + " is deeper than any b-tree");
    if (auto taken = take(number, tree.name); !taken) return std::unexpected(taken.error());
    std::vector<unsigned char>& buffer = buffers[depth];
    if (auto got = read(number, buffer); !got) return std::unexpected(got.error());
    const unsigned char* page = buffer.data();
    // Page 1 starts with the 100-byte file header, and its b-tree header follows it.
    const std::uint32_t header = number == 1 ? FILE_HEADER_BYTES : 0;
    const unsigned char type = page[header];
    const bool interior = type == INTERIOR_INDEX || type == INTERIOR_TABLE;
    if (!interior && type != LEAF_INDEX && type != LEAF_TABLE) {
      return damaged(where + " is no b-tree page");
    }
    // `kind` is INTERIOR_TABLE for rowid tables, INTERIOR_INDEX otherwise; table pages must sit in
    // table trees, index pages in index trees.
    if ((type == INTERIOR_TABLE || type == LEAF_TABLE) != (kind == INTERIOR_TABLE)) {
      return damaged(where + " is of another kind than its tree");
    }
    const std::uint32_t cells = read_u16(page + header + 3);
    // The b-tree header is 12 bytes on interior pages (with the right child) and 8 on leaves, then
    // a 2-byte pointer per cell.
    const std::uint32_t pointers_end = header + (interior ? 12 : 8) + 2 * cells;
    std::uint32_t content_start = read_u16(page + header + 5);
    // A stored 0 stands for 65536, reachable only with 64 KiB pages.
    if (content_start == 0) content_start = 65536;
    // Each cell takes at least a 2-byte pointer and 4 bytes of content, so a page holds at most
    // (page_size - 8) / 6 cells.
    if (cells > (page_size - 8) / 6 || pointers_end > usable || content_start > usable ||
        content_start < pointers_end) {
      return damaged(where + " has more cells than fit");
    }
    auto& spans = spans_by_level[depth];
    spans.clear();
    // Free blocks, in the order and within the bounds SQLite itself requires.
    std::uint32_t free_bytes = page[header + 7] + content_start;
    for (std::uint32_t at = read_u16(page + header + 1); at != 0;) {
      // A free block lies in the content area and needs 4 bytes for its next pointer and size.
      if (at < content_start || at > usable - 4) return damaged(where + " has a stray free block");
      const std::uint32_t next = read_u16(page + at);
      const std::uint32_t size = read_u16(page + at + 2);
      free_bytes += size;
      spans.emplace_back(at, at + size);
      // The next block must start at least 4 bytes past this one's end, so blocks ascend and
      // neither overlap nor touch.
      if (next != 0 && next <= at + size + 3) return damaged(where + " has a stray free block");
      // Only the last block's end is checked against `usable`; each earlier end lies below the
      // next start.
      if (next == 0 && at + size > usable) return damaged(where + " has a stray free block");
      at = next;
    }
    if (free_bytes > usable || free_bytes < pointers_end) {
      return damaged(where + " counts its free space wrongly");
    }

    int height = 0;
    bool first_child = true;
    // The first key met, the largest, may equal the bound passed down from the parent's cell;
    // every later one must be strictly smaller.
    bool equal_allowed = true;
    // Below each cell lies a child whose keys are at most the cell's, and the keys of the
    // cells and children to its left stay under the smallest of it.
    const auto check_child = [&](std::uint32_t child) -> std::expected<void, FileCheckFailure> {
      // The child sets below_min to its smallest rowid; starting it at max_key leaves the bound as
      // it was when the child holds none.
      std::int64_t below_min = max_key;
      auto child_height = check_page(child, depth + 1, tree, kind, max_key, below_min);
      if (!child_height) return std::unexpected(child_height.error());
      if (!first_child && *child_height != height) {
        return damaged(where + " has children of unequal depth");
      }
      height = *child_height;
      first_child = false;
      // Everything left of this child must stay below its smallest rowid.
      max_key = below_min;
      return {};
    };
    if (interior) {
      // The right child goes first because cells are read from last to first, so keys are met from
      // largest down.
      if (auto right = check_child(read_u32(page + header + 8)); !right) {
        return std::unexpected(right.error());
      }
      equal_allowed = false;
      // The child pages were read into buffers of their own; this page's stays in place.
      page = buffers[depth].data();
    }
    const bool table = kind == INTERIOR_TABLE;
    // Counts from cells - 1 down to 0, and runs no step when cells is 0.
    for (std::uint32_t index = cells; index-- > 0;) {
      const std::uint32_t at = read_u16(page + header + (interior ? 12 : 8) + 2 * index);
      if (at < content_start || at > usable - 4) {
        return damaged(where + " has a cell outside its content area");
      }
      auto cell = parse_cell(page, at, type, usable, where);
      if (!cell) return std::unexpected(cell.error());
      spans.emplace_back(at, at + cell->size);
      if (table) {
        // With right-child rowids from 41 up, a cell of rowid 40 passes; its left child may then
        // hold rowids up to 40, since that child starts with equality allowed.
        if (equal_allowed ? cell->key > max_key : cell->key >= max_key) {
          return damaged(where + " holds rowid " + std::to_string(cell->key) + " out of order");
        }
        max_key = cell->key;
        equal_allowed = false;
      }
      if (cell->local < cell->payload) {
        // Overflow pages hold usable - 4 bytes each, so the count is a ceiling: 4092 bytes over
        // with usable 4096 give (4092 + 4091) / 4092 = 1.
        const std::uint64_t pages = (cell->payload - cell->local + usable - 5) / (usable - 4);
        // The first overflow page's number is the cell's last 4 bytes.
        if (auto chain = check_chain(read_u32(page + at + cell->size - 4), pages, where); !chain) {
          return std::unexpected(chain.error());
        }
      }
      // Rows live only in leaf table cells, and records are read only for trees that have required
      // columns.
      if (type == LEAF_TABLE && !tree.required_columns.empty()) {
        if (auto row = check_record(page + cell->payload_at, *cell, tree.name,
                                    tree.required_columns, where);
            !row) {
          return std::unexpected(row.error());
        }
      }
      if (interior) {
        if (auto left = check_child(read_u32(page + at)); !left) {
          return std::unexpected(left.error());
        }
        equal_allowed = false;
        page = buffers[depth].data();
      }
    }
    // After all cells and children, max_key holds the smallest rowid seen, or the bound passed in
    // when there is none.
    min_key = max_key;
    // Cells and free blocks may not share a byte; what lies between them is the fragment count.
    // Cells mostly lie in the reverse order of their pointers, which were read last to first.
    if (!std::is_sorted(spans.begin(), spans.end())) std::sort(spans.begin(), spans.end());
    std::uint32_t covered_to = content_start;
    std::uint32_t fragments = 0;
    for (const auto& [start, end] : spans) {
      // A span starting before the previous one ended shares a byte with it.
      if (start < covered_to)
        return damaged(where + " uses byte " + std::to_string(start) + " twice");
      // Gaps are fragment bytes: cells at [3000, 3050) and [3100, usable) with a free block at
      // [3052, 3100) leave 2.
      fragments += start - covered_to;
      covered_to = end;
    }
    fragments += usable - covered_to;
    if (fragments != page[header + 7]) return damaged(where + " miscounts its fragments");
    // A leaf has height 1 and each level above adds 1, so siblings of unequal depth differ here.
    return height + 1;
  }

  // The list of free pages: trunk pages, each naming leaves, `count` pages in all.
  std::expected<void, FileCheckFailure> check_free_list(std::uint32_t trunk, std::uint32_t count) {
    std::vector<unsigned char>& buffer = buffers.back();
    // Signed, so listing more pages than the header counts drives it below zero.
    std::int64_t left = count;
    while (trunk != 0) {
      if (auto taken = take(trunk, "the list of free pages"); !taken) return taken;
      --left;
      if (auto got = read(trunk, buffer); !got) return got;
      const std::uint32_t leaves = read_u32(buffer.data() + 4);
      // A trunk uses 8 bytes for the next trunk and the leaf count, then 4 bytes per leaf: at most
      // 1022 leaves with usable 4096.
      if (leaves > usable / 4 - 2) return damaged("the list of free pages names too many pages");
      for (std::uint32_t i = 0; i < leaves; ++i) {
        if (auto taken = take(read_u32(buffer.data() + 8 + 4 * i), "the list of free pages");
            !taken) {
          return taken;
        }
      }
      left -= leaves;
      // Once more pages are listed than counted, the rest of the trunks is not followed; the check
      // below reports it.
      if (left < 0) break;
      trunk = read_u32(buffer.data());
    }
    if (left != 0) return damaged("the list of free pages is not as long as the file says");
    return {};
  }
};

}  // namespace

std::expected<bool, FileCheckFailure> walk_pages(sqlite3_file* file,
                                                 const std::vector<WalkedTree>& trees) {
  sqlite3_int64 size = 0;
  if (const int rc = file->pMethods->xFileSize(file, &size); rc != SQLITE_OK) {
    return std::unexpected(FileCheckFailure{FileFault::unreadable, sqlite3_errstr(rc)});
  }
  // A file shorter than one header is not yet a database, left for the caller to check.
  if (size < static_cast<sqlite3_int64>(FILE_HEADER_BYTES)) return false;
  unsigned char header[FILE_HEADER_BYTES] = {};
  if (const int rc = file->pMethods->xRead(file, header, FILE_HEADER_BYTES, 0); rc != SQLITE_OK) {
    return std::unexpected(FileCheckFailure{FileFault::unreadable, sqlite3_errstr(rc)});
  }
  // A nonzero largest-root-page field marks auto-vacuum, whose pointer-map pages this walk does
  // not read.
  const bool auto_vacuum = read_u32(header + 52) != 0;
  Walk walk;
  walk.file = file;
  // A page size of 65536 does not fit 16 bits, so the header stores it as 1.
  walk.page_size = read_u16(header + 16) == 1 ? 65536 : read_u16(header + 16);
  // The page size must be a power of two of at least 512, and the reserved bytes must leave at
  // least 480 usable; otherwise the caller checks the file another way.
  if (auto_vacuum || walk.page_size < 512 || (walk.page_size & (walk.page_size - 1)) != 0 ||
      header[20] > walk.page_size - 480) {
    return false;
  }
  walk.usable = walk.page_size - header[20];
  // Rounds down, so a partial page at the end is not counted.
  const auto file_pages = static_cast<std::uint64_t>(size) / walk.page_size;
  const std::uint32_t stated = read_u32(header + 28);
  std::uint64_t pages = file_pages;
  // The header's page count holds only when its change counter equals the version-valid-for field
  // at offset 92; otherwise the file's length decides.
  if (stated != 0 && std::equal(header + 24, header + 28, header + 92)) {
    if (stated > file_pages) return damaged("the file is shorter than its header says");
    pages = stated;
  }
  // Leaves room for page_count + 1 entries in `used` and keeps the final loop's counter from
  // wrapping.
  if (pages > std::numeric_limits<std::uint32_t>::max() - 1) return false;
  walk.page_count = static_cast<std::uint32_t>(pages);
  walk.used.assign(std::size_t{walk.page_count} + 1, 0);
  // One buffer for each level from 0 to MAX_TREE_DEPTH, plus one more for overflow chains and the
  // free list.
  walk.buffers.resize(MAX_TREE_DEPTH + 2);
  walk.spans_by_level.resize(MAX_TREE_DEPTH + 1);
  const std::uint64_t pending_page = PENDING_BYTE_OFFSET / walk.page_size + 1;
  if (pending_page <= walk.page_count) walk.used[pending_page] = 1;

  for (const WalkedTree& tree : trees) {
    // The root is 64-bit and is checked before it is narrowed for check_page.
    if (tree.root < 1 || tree.root > walk.page_count) {
      return damaged(tree.name + " starts at page " + std::to_string(tree.root) +
                     ", which the file does not have");
    }
    std::int64_t min_key = 0;
    // Each tree starts with the largest int64 as its bound, so its largest rowid may be any value.
    auto height = walk.check_page(static_cast<std::uint32_t>(tree.root), 0, tree,
                                  tree.table ? INTERIOR_TABLE : INTERIOR_INDEX,
                                  std::numeric_limits<std::int64_t>::max(), min_key);
    if (!height) return std::unexpected(height.error());
  }
  // The first free-list trunk and the number of free pages come from header offsets 32 and 36.
  if (auto listed = walk.check_free_list(read_u32(header + 32), read_u32(header + 36)); !listed) {
    return std::unexpected(listed.error());
  }
  // A page no tree, chain or list claimed is damage, checked after all claims are in.
  for (std::uint32_t number = 1; number <= walk.page_count; ++number) {
    if (!walk.used[number]) return damaged("page " + std::to_string(number) + " is never used");
  }
  return true;
}

}  // namespace db
