// One line of the quillmore-invoke protocol: a request line in, an answer line out.
#pragma once

#include <string>
#include <string_view>

#include "lib/dispatch_command.h"

namespace invoke {

// `line` must be a JSON object {"cmd": NAME, "args": ARGS} ("args" absent means {}).
// Yields, without a line feed, {"ok":REPLY} with the reply's JSON text verbatim, or
// {"err":TEXT} with the rejection text (or what was wrong with the line) as a JSON string.
// A line nested deeper than text::MAX_JSON_DEPTH is refused before it is parsed.
std::string answer_line(std::string_view line, lib::StateRegistry& state);

}  // namespace invoke
