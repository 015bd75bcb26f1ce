#pragma once

namespace testing_support {

// The file operations a fault can be put on.
enum class FaultOp { read, write, sync };

// Makes a VFS that wraps SQLite's default one the default for every connection opened from
// now on in this process. Its reads, writes and syncs of database and log files are counted,
// and one of them can be made to fail. Safe to call more than once.
void install_fault_vfs();

// Starts counting `op` from zero; its `nth` call from now (1 for the next) fails with `code`
// (an SQLite I/O error code) instead of reaching the file, or, for a sync, after it did
// (the data is written, the sync reports failure, as fdatasync's EIO does). 0 fails none.
void arm_fault(FaultOp op, int nth, int code);

// No more faults; the counts go on.
void disarm_faults();

// How many calls of `op` were made since it was last armed (or since install).
int fault_count(FaultOp op);

// Whether the armed fault has been delivered.
bool fault_fired();

}  // namespace testing_support
