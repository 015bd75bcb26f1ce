// Running a system tool as a child process and capturing what it prints.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace system_info {

// Runs `program` (looked up on PATH) with `arguments`, the program's own environment and
// an empty standard input, waits for it to end and yields the raw bytes it wrote to
// standard output (standard error is captured and dropped; the exit status is not
// looked at). Yields nothing when the program cannot be started.
std::optional<std::string> run_tool(const std::string& program,
                                    const std::vector<std::string>& arguments);

}  // namespace system_info
