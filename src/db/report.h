// Where the store's report lines go ("Applied migration: ..."). The store hands them over and
// its caller decides where they are written, so a program whose standard output carries answers
// of its own (quillmore-invoke) is never mixed with them.
#pragma once

#include <cstdio>
#include <functional>
#include <string_view>

namespace db {

// Receives one report line, without its line end.
using ReportLine = std::function<void(std::string_view line)>;

// Writes each line and a line end to `stream`, flushed at once.
ReportLine report_to(std::FILE* stream);

// Drops every line: for callers that only need the store.
inline const ReportLine report_nothing = [](std::string_view) {};

}  // namespace db
