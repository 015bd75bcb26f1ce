/*
 * Builds line sinks that print to a C stream and flush after each line.
 */
#include "db/report.h"

namespace db {

ReportLine report_to(std::FILE* stream) {
  return [stream](std::string_view line) {
    // %.*s prints exactly the view's bytes, so the view needs no terminating null.
    std::fprintf(stream, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stream);
  };
}

}  // namespace db
