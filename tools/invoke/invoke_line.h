// One line of the quillmore-invoke protocol: a request line in, an answer line out.
#pragma once

#include <string>
#include <string_view>

#include "dispatch/dispatch_command.h"

namespace invoke {

// An answer line in three pieces, head + body + tail, so that a reply of megabytes goes
// out as it is instead of being copied into a line first.
struct AnswerPieces {
  std::string_view head;
  std::string body;
  std::string_view tail;
};

// `line` must be a JSON object {"cmd": NAME, "args": ARGS} ("args" absent means {}).
// Yields, without a line feed, {"ok":REPLY} with the reply's JSON text verbatim, or
// {"err":TEXT} with the rejection text (or what was wrong with the line) as a JSON string.
// A line nested deeper than text::MAX_JSON_DEPTH is refused before it is parsed.
AnswerPieces answer_pieces(std::string_view line, db::DbState* state);

// The same answer joined into one text.
std::string answer_line(std::string_view line, db::DbState* state);

}  // namespace invoke
