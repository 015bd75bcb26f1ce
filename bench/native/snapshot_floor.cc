// snapshot_floor DBPATH: the floor for the snapshot benchmark. For each line on standard
// input it runs the store's seven snapshot statements straight through SQLite's C API and
// writes the same answer line quillmore-invoke gives for load_all ({"ok":SNAPSHOT}), from
// one buffer kept across requests. It checks nothing a well-formed database would not
// pass, which is what makes it a floor.
#include <sqlite3.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <unordered_map>

#include "models/json_writer.h"
#include "models/sql.h"

namespace {

// A view of the statement's current row. The values it hands out point into SQLite's memory and
// hold only until the statement steps again.
struct Row {
  sqlite3_stmt* stmt;

  std::string_view text(int col) const {
    // Text is fetched before its byte count, and a NULL column gives an empty view instead of a
    // null pointer.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return {data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, col))};
  }
  bool is_null(int col) const { return sqlite3_column_type(stmt, col) == SQLITE_NULL; }
  std::int64_t integer(int col) const { return sqlite3_column_int64(stmt, col); }
};

// Writes one JSON object into out: the first key opens it with {, each later key adds a comma, and
// close adds }.
struct Writer {
  std::string& out;
  bool first = true;

  void key(std::string_view name) {
    out += first ? "{\"" : ",\"";
    first = false;
    out += name;
    out += "\":";
  }
  void text(std::string_view name, std::string_view value) {
    key(name);
    models::write_string(out, value);
  }
  void text(std::string_view name, const Row& row, int col) { text(name, row.text(col)); }
  // A NULL column leaves the key out of the object altogether, instead of writing null.
  void optional(std::string_view name, const Row& row, int col) {
    if (!row.is_null(col)) text(name, row, col);
  }
  void integer(std::string_view name, const Row& row, int col) {
    key(name);
    models::write_integer(out, row.integer(col));
  }
  // Any non-zero integer writes true, and zero writes false.
  void boolean(std::string_view name, const Row& row, int col) {
    key(name);
    out += row.integer(col) ? "true" : "false";
  }
  void close() { out.push_back('}'); }
};

// Steps a statement to the end, calling each on every row. It returns true only when stepping
// ended in SQLITE_DONE, and the statement is finalized either way.
template <typename Each>
bool each_row(sqlite3* db, const char* sql, Each each) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) each(Row{stmt});
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE;
}

template <typename Each>
bool write_list(std::string& out, sqlite3* db, std::string_view name, const char* sql, Each each) {
  // No comma goes after an opening {, so the snapshot's first list gets none and every later list
  // gets one.
  if (out.back() != '{') out.push_back(',');
  out.push_back('"');
  out += name;
  out += "\":[";
  bool first = true;
  // A comma goes before every element but the first, and each element writes itself into out.
  const bool done = each_row(db, sql, [&](const Row& row) {
    if (!first) out.push_back(',');
    first = false;
    each(row);
  });
  // The closing bracket is written even when reading failed; only the return value tells the
  // caller.
  out.push_back(']');
  return done;
}

bool write_snapshot(std::string& out, sqlite3* db) {
  // Each task's checklist as its JSON array text, gathered before the tasks are read.
  std::unordered_map<std::string, std::string> checklists;
  const bool read_items =
      each_row(db, models::sql::SELECT_ALL_CHECKLIST_ITEMS_BY_TASK, [&](const Row& row) {
        // operator[] creates an empty entry on a task's first item, and the comma goes only
        // between items.
        std::string& items = checklists[std::string(row.text(3))];
        if (!items.empty()) items.push_back(',');
        Writer w{items};
        w.text("id", row, 0);
        w.text("text", row, 1);
        w.boolean("done", row, 2);
        w.close();
      });
  if (!read_items) return false;

  out += "{\"ok\":{";
  // The lists are chained with &&, so a failed statement skips every list after it and done turns
  // false.
  bool done =
      write_list(out, db, "areas", models::sql::select_all<models::Area>().c_str(),
                 [&](const Row& row) {
                   Writer w{out};
                   w.text("id", row, 0);
                   w.text("title", row, 1);
                   w.text("color", row, 2);
                   w.boolean("collapsed", row, 3);
                   w.integer("sortOrder", row, 4);
                   w.optional("description", row, 5);
                   w.close();
                 }) &&
      write_list(out, db, "projects", models::sql::select_all<models::Project>().c_str(),
                 [&](const Row& row) {
                   Writer w{out};
                   w.text("id", row, 0);
                   w.text("areaId", row, 1);
                   w.text("title", row, 2);
                   w.text("color", row, 3);
                   w.integer("sortOrder", row, 4);
                   w.boolean("archived", row, 5);
                   w.optional("description", row, 6);
                   w.close();
                 }) &&
      write_list(out, db, "headings", models::sql::select_all<models::Heading>().c_str(),
                 [&](const Row& row) {
                   Writer w{out};
                   w.text("id", row, 0);
                   w.text("projectId", row, 1);
                   w.text("title", row, 2);
                   w.integer("sortOrder", row, 3);
                   w.close();
                 }) &&
      write_list(out, db, "tasks", models::sql::select_all<models::Task>().c_str(),
                 [&](const Row& row) {
                   Writer w{out};
                   w.text("id", row, 0);
                   w.text("projectId", row, 1);
                   // Keys follow load_all's order, not the column order: title is column 3, and
                   // column 2, the heading id, is written after the checklist.
                   w.text("title", row, 3);
                   w.text("status", row, 4);
                   w.optional("when", row, 5);
                   w.optional("deadline", row, 6);
                   w.optional("start", row, 7);
                   w.optional("end", row, 8);
                   w.optional("notes", row, 9);
                   // The benchmark's tags are stored in the compact form the store writes back.
                   w.key("tags");
                   // The column's text is copied as it stands, without quoting, so it must already
                   // be JSON.
                   out += row.text(10);
                   w.key("checklist");
                   out.push_back('[');
                   // A task without items gets an empty array.
                   if (auto it = checklists.find(std::string(row.text(0)));
                       it != checklists.end()) {
                     out += it->second;
                   }
                   out.push_back(']');
                   w.optional("headingId", row, 2);
                   w.integer("sortOrder", row, 11);
                   w.optional("recurring", row, 12);
                   w.close();
                 }) &&
      write_list(out, db, "tagDefinitions", models::sql::select_all<models::TagDef>().c_str(),
                 [&](const Row& row) {
                   Writer w{out};
                   w.text("id", row, 0);
                   w.text("label", row, 1);
                   w.text("color", row, 2);
                   w.integer("sortOrder", row, 3);
                   w.close();
                 }) &&
      write_list(out, db, "timeBlocks", models::sql::select_all<models::TimeBlock>().c_str(),
                 [&](const Row& row) {
                   Writer w{out};
                   w.text("id", row, 0);
                   w.text("title", row, 1);
                   w.integer("startSlot", row, 2);
                   w.integer("endSlot", row, 3);
                   w.text("color", row, 4);
                   w.optional("taskId", row, 5);
                   w.optional("date", row, 6);
                   w.close();
                 });
  // Closes the snapshot object and the ok wrapper and ends the line. This happens even after a
  // failure, which main then reports instead of writing.
  out += "}}\n";
  return done;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DBPATH\n", argv[0]);
    return 2;
  }
  sqlite3* db = nullptr;
  // WAL mode and a 5 s busy timeout let this process read while another one holds the same
  // database open.
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
          SQLITE_OK ||
      sqlite3_exec(db,
                   "PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON; "
                   "PRAGMA busy_timeout = 5000;",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  // cin reads through its own buffer, with no syncing to stdio, and answers go out through stdio.
  std::ios::sync_with_stdio(false);
  std::string out;
  // The line's content is ignored: each input line asks for one snapshot, until end of input.
  for (std::string line; std::getline(std::cin, line);) {
    // Cleared but not freed, so the buffer's capacity carries over from one snapshot to the next.
    out.clear();
    if (!write_snapshot(out, db)) {
      std::fprintf(stderr, "snapshot failed: %s\n", sqlite3_errmsg(db));
      return 1;
    }
    // Flushed after every answer, so the reader gets it before it sends the next line. A failed
    // write or flush ends the process with status 1.
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
      return 1;
    }
  }
  sqlite3_close(db);
  return 0;
}
