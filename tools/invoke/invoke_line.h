// One line of the quillmore-invoke protocol: a request line in, an answer line out.
#pragma once

#include <string>
#include <string_view>

#include "dispatch/dispatch_command.h"

namespace invoke {

// `line` must be a JSON object {"cmd": NAME, "args": ARGS} ("args" absent means {}).
// Yields, without a line feed, {"ok":REPLY} with the reply's JSON text verbatim, or
// {"err":TEXT} with the rejection text (or what was wrong with the line) as a JSON string.
std::string answer_line(std::string_view line, lib::StateRegistry& state);

}  // namespace invoke
