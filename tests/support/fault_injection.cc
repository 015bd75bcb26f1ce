/*
 * Wraps SQLite's default VFS in one that forwards every call but can make a chosen read, write or
 * sync fail with a chosen result code. install_fault_vfs registers it once as the default;
 * arm_fault picks the operation, the call number and the code and restarts that operation's count;
 * each counted call then bumps its counter and fails when the count reaches the armed number.
 * fault_fired and fault_count let a test see whether the failure happened and how many calls were
 * made. Only main database and WAL files are counted, and the state is kept in atomics shared by
 * every connection.
 */
#include "support/fault_injection.h"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <cstring>

namespace testing_support {
namespace {

// Set on the first install, which also makes any later install return at once.
sqlite3_vfs* real_vfs = nullptr;
sqlite3_vfs fault_vfs{};

// Calls made so far, indexed by the integer value of a FaultOp.
std::array<std::atomic<int>, 3> counts{};
// −1 matches no operation, so nothing fails until arm_fault.
std::atomic<int> armed_op{-1};
std::atomic<int> armed_nth{0};
std::atomic<int> armed_code{SQLITE_IOERR};
std::atomic<bool> fired{false};

// SQLite hands each open file szOsFile bytes; this record fills the front, with `base` first so
// the sqlite3_file pointer SQLite passes back can be cast to it, and the real VFS's file follows.
struct FaultFile {
  sqlite3_file base;
  sqlite3_file* real;  // lives right after this record, in the room SQLite allocated
  bool counted;        // a database or log file, not a temporary one
};

sqlite3_file* real_of(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->real; }

// Counts the call and says whether it is the one to fail.
bool should_fail(sqlite3_file* file, FaultOp op) {
  // Files that are not counted are never failed either.
  if (!reinterpret_cast<FaultFile*>(file)->counted) return false;
  // Counting happens armed or not; with the pre-increment the first call after arming is number 1.
  const int n = ++counts[static_cast<int>(op)];
  if (armed_op.load() != static_cast<int>(op) || armed_nth.load() != n) return false;
  fired = true;
  return true;
}

int fault_close(sqlite3_file* file) { return real_of(file)->pMethods->xClose(real_of(file)); }

int fault_read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  if (should_fail(file, FaultOp::read)) return armed_code.load();
  return real_of(file)->pMethods->xRead(real_of(file), buffer, amount, offset);
}

int fault_write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  if (should_fail(file, FaultOp::write)) return armed_code.load();
  return real_of(file)->pMethods->xWrite(real_of(file), buffer, amount, offset);
}

int fault_truncate(sqlite3_file* file, sqlite3_int64 size) {
  return real_of(file)->pMethods->xTruncate(real_of(file), size);
}

int fault_sync(sqlite3_file* file, int flags) {
  // The real sync runs before the failure is reported, so the data reaches the disk and only the
  // caller sees an error.
  const int rc = real_of(file)->pMethods->xSync(real_of(file), flags);
  if (should_fail(file, FaultOp::sync)) return armed_code.load();
  return rc;
}

int fault_file_size(sqlite3_file* file, sqlite3_int64* size) {
  return real_of(file)->pMethods->xFileSize(real_of(file), size);
}
int fault_lock(sqlite3_file* file, int level) {
  return real_of(file)->pMethods->xLock(real_of(file), level);
}
int fault_unlock(sqlite3_file* file, int level) {
  return real_of(file)->pMethods->xUnlock(real_of(file), level);
}
int fault_check_reserved(sqlite3_file* file, int* out) {
  return real_of(file)->pMethods->xCheckReservedLock(real_of(file), out);
}
int fault_file_control(sqlite3_file* file, int op, void* arg) {
  return real_of(file)->pMethods->xFileControl(real_of(file), op, arg);
}
int fault_sector_size(sqlite3_file* file) {
  return real_of(file)->pMethods->xSectorSize(real_of(file));
}
int fault_device_characteristics(sqlite3_file* file) {
  return real_of(file)->pMethods->xDeviceCharacteristics(real_of(file));
}
int fault_shm_map(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
  return real_of(file)->pMethods->xShmMap(real_of(file), region, size, extend, out);
}
int fault_shm_lock(sqlite3_file* file, int offset, int n, int flags) {
  return real_of(file)->pMethods->xShmLock(real_of(file), offset, n, flags);
}
void fault_shm_barrier(sqlite3_file* file) { real_of(file)->pMethods->xShmBarrier(real_of(file)); }
int fault_shm_unmap(sqlite3_file* file, int delete_flag) {
  return real_of(file)->pMethods->xShmUnmap(real_of(file), delete_flag);
}
// Memory-mapped reads would pass by xRead; refusing them makes SQLite read.
int fault_fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  return SQLITE_OK;
}
// Nothing to release, since fetch never hands out a mapping.
int fault_unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Version 3 includes the shared-memory and fetch methods; all are forwarded except fetch and
// unfetch.
const sqlite3_io_methods fault_methods = {
    3,
    fault_close,
    fault_read,
    fault_write,
    fault_truncate,
    fault_sync,
    fault_file_size,
    fault_lock,
    fault_unlock,
    fault_check_reserved,
    fault_file_control,
    fault_sector_size,
    fault_device_characteristics,
    fault_shm_map,
    fault_shm_lock,
    fault_shm_barrier,
    fault_shm_unmap,
    fault_fetch,
    fault_unfetch,
};

int fault_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
  auto* wrapper = reinterpret_cast<FaultFile*>(file);
  // Null until the real open succeeds, so a failed open leaves SQLite nothing to call close on.
  wrapper->base.pMethods = nullptr;
  // Just past the record, in the rest of the szOsFile bytes.
  wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
  wrapper->counted = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL)) != 0;
  const int rc = real_vfs->xOpen(real_vfs, name, wrapper->real, flags, out_flags);
  // The wrapper's methods are set only when the real file got methods of its own.
  if (wrapper->real->pMethods != nullptr) wrapper->base.pMethods = &fault_methods;
  return rc;
}

int fault_delete(sqlite3_vfs*, const char* name, int sync_dir) {
  return real_vfs->xDelete(real_vfs, name, sync_dir);
}
int fault_access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return real_vfs->xAccess(real_vfs, name, flags, out);
}
int fault_full_pathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return real_vfs->xFullPathname(real_vfs, name, size, out);
}
void* fault_dl_open(sqlite3_vfs*, const char* name) { return real_vfs->xDlOpen(real_vfs, name); }
void fault_dl_error(sqlite3_vfs*, int size, char* out) { real_vfs->xDlError(real_vfs, size, out); }
void (*fault_dl_sym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
  return real_vfs->xDlSym(real_vfs, handle, symbol);
}
void fault_dl_close(sqlite3_vfs*, void* handle) { real_vfs->xDlClose(real_vfs, handle); }
int fault_randomness(sqlite3_vfs*, int size, char* out) {
  return real_vfs->xRandomness(real_vfs, size, out);
}
int fault_sleep(sqlite3_vfs*, int micros) { return real_vfs->xSleep(real_vfs, micros); }
int fault_current_time(sqlite3_vfs*, double* out) { return real_vfs->xCurrentTime(real_vfs, out); }
int fault_get_last_error(sqlite3_vfs*, int size, char* out) {
  return real_vfs->xGetLastError(real_vfs, size, out);
}
int fault_current_time_int64(sqlite3_vfs*, sqlite3_int64* out) {
  return real_vfs->xCurrentTimeInt64(real_vfs, out);
}

}  // namespace

void install_fault_vfs() {
  if (real_vfs != nullptr) return;
  real_vfs = sqlite3_vfs_find(nullptr);
  // Version 2 covers every method up to xCurrentTimeInt64; the version 3 system-call hooks stay
  // null.
  fault_vfs.iVersion = 2;
  // Room for the record plus the real VFS's own file.
  fault_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + real_vfs->szOsFile;
  fault_vfs.mxPathname = real_vfs->mxPathname;
  fault_vfs.zName = "quillmore-fault";
  fault_vfs.xOpen = fault_open;
  fault_vfs.xDelete = fault_delete;
  fault_vfs.xAccess = fault_access;
  fault_vfs.xFullPathname = fault_full_pathname;
  fault_vfs.xDlOpen = fault_dl_open;
  fault_vfs.xDlError = fault_dl_error;
  fault_vfs.xDlSym = fault_dl_sym;
  fault_vfs.xDlClose = fault_dl_close;
  fault_vfs.xRandomness = fault_randomness;
  fault_vfs.xSleep = fault_sleep;
  fault_vfs.xCurrentTime = fault_current_time;
  fault_vfs.xGetLastError = fault_get_last_error;
  fault_vfs.xCurrentTimeInt64 = fault_current_time_int64;
  // As the default, every connection opened afterwards without naming a VFS goes through the
  // wrapper.
  sqlite3_vfs_register(&fault_vfs, /*makeDflt=*/1);
}

// The operation is stored last, so a call running meanwhile cannot match it before the number,
// code and reset count are in place; other operations' counts keep running.
void arm_fault(FaultOp op, int nth, int code) {
  fired = false;
  armed_nth = nth;
  armed_code = code;
  counts[static_cast<int>(op)] = 0;
  armed_op = static_cast<int>(op);
}

// Counts and the fired flag stay as they are until the next arm_fault.
void disarm_faults() {
  armed_op = -1;
  armed_nth = 0;
}

// Calls of `op` since it was last armed, or since install.
int fault_count(FaultOp op) { return counts[static_cast<int>(op)].load(); }

bool fault_fired() { return fired.load(); }

}  // namespace testing_support
