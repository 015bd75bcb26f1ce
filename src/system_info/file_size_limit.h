// Writes past the process's file-size limit (ulimit -f).
#pragma once

namespace system_info {

// Makes a write past the limit fail with an error (EFBIG) that the store and the text files
// answer as any failed write, instead of the signal that would end the process. Call once
// at start, before any thread is made.
void fail_writes_past_file_size_limit();

}  // namespace system_info
