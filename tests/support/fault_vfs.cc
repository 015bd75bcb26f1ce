/*
 * Puts a file layer between SQLite and its default one. The layer counts reads, writes and syncs
 * on the main database file and its write-ahead log, and can make a chosen one of them fail.
 * install_fault_vfs registers it as the default, once. fault_open then wraps each file SQLite
 * opens. The three counted operations pass through count_and_judge, which updates the shared
 * counters under one mutex and decides from the current Fault whether to answer with an error
 * instead of calling the layer below. set_fault and clear_faults zero the counters, so a fault's
 * `at` counts from when it was set. Every other call is forwarded unchanged.
 */
#include "support/fault_vfs.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <mutex>

namespace testing_support {
namespace {

// DATABASE and LOG double as indexes into each row of counts. Files opened with neither the
// main-database flag nor the WAL flag are OTHER and are never counted or failed.
enum FileKind { DATABASE, LOG, OTHER };

// SQLite allocates szOsFile bytes for each file and hands them to fault_open. This record sits at
// the start of that space, and the default layer's file fills the rest.
struct FaultFile {
  // Must stay the first member: SQLite sees only this part, and the casts in real_of and kind_of
  // rely on the record starting at the same address.
  sqlite3_file base;
  FileKind kind;
  sqlite3_file* real;  // the default layer's file, allocated right after this record
};

struct FaultState {
  std::mutex lock;
  // By operation: the database's count, the log's, and both together.
  std::array<std::array<int, 3>, 3> counts{};
  // While false, count_and_judge still counts but fails nothing.
  bool armed = false;
  Fault fault;
  // Number of operations failed since the last set_fault or clear_faults.
  int injected = 0;
};

// A function-local static, so it is built on first use and its construction is thread-safe.
FaultState& state() {
  static FaultState shared;
  return shared;
}

// Set once by install_fault_vfs. Every forwarding function dereferences it, so none may run before
// install.
sqlite3_vfs* real_vfs = nullptr;

// The error a fault answers when its error field is 0. The final return is reached only for a
// value outside the enumeration.
int own_error(FaultOperation operation) {
  switch (operation) {
    case FaultOperation::read:
      return SQLITE_IOERR_READ;
    case FaultOperation::write:
      return SQLITE_IOERR_WRITE;
    case FaultOperation::sync:
      return SQLITE_IOERR_FSYNC;
  }
  return SQLITE_IOERR;
}

// Counts one operation on `kind` and yields the error it must answer, or SQLITE_OK.
int count_and_judge(FileKind kind, FaultOperation operation) {
  // Files of neither tracked kind return here, before the lock, and leave the counts untouched.
  if (kind == OTHER) return SQLITE_OK;
  FaultState& shared = state();
  std::lock_guard held(shared.lock);
  auto& counts = shared.counts[static_cast<int>(operation)];
  // Both counts rise before the fault is looked at, so failed operations are counted as well.
  const int own = ++counts[kind];
  const int both = ++counts[2];
  if (!shared.armed || shared.fault.operation != operation) return SQLITE_OK;
  const FaultFiles files = shared.fault.files;
  // Skips a fault aimed at the other file. For files == log and a database file, the two sides are
  // false and true, so they differ and nothing fails.
  if (files != FaultFiles::either && (files == FaultFiles::database) != (kind == DATABASE)) {
    return SQLITE_OK;
  }
  // Example: a write fault with files either and at 3. A database write (own 1, both 1), a log
  // write (own 1, both 2) and a second database write (own 2, both 3) make that third call fail.
  // With files database, the log write would not count toward at.
  const int number = files == FaultFiles::either ? both : own;
  // With lasting, every call from the at-th on fails. Without it, only the call whose number
  // equals at fails, and since counts only grow, the fault fires once per set_fault.
  const bool fails = shared.fault.lasting ? number >= shared.fault.at : number == shared.fault.at;
  if (!fails) return SQLITE_OK;
  ++shared.injected;
  // The failing call returns this without reaching the layer below, so a failed read, write or
  // sync never touches the file.
  return shared.fault.error != 0 ? shared.fault.error : own_error(operation);
}

// Both casts assume `file` was prepared by fault_open.
sqlite3_file* real_of(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->real; }
FileKind kind_of(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->kind; }

// SQLite closes only files whose base methods are set, and fault_open sets them only after a
// successful open.
int fault_close(sqlite3_file* file) {
  sqlite3_file* real = real_of(file);
  return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

// Reads, writes and syncs share this count-then-forward pattern. Truncate, locks and the remaining
// methods below are forwarded without counting.
int fault_read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  if (const int rc = count_and_judge(kind_of(file), FaultOperation::read); rc != SQLITE_OK) {
    return rc;
  }
  return real_of(file)->pMethods->xRead(real_of(file), buffer, amount, offset);
}

int fault_write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  if (const int rc = count_and_judge(kind_of(file), FaultOperation::write); rc != SQLITE_OK) {
    return rc;
  }
  return real_of(file)->pMethods->xWrite(real_of(file), buffer, amount, offset);
}

int fault_truncate(sqlite3_file* file, sqlite3_int64 size) {
  return real_of(file)->pMethods->xTruncate(real_of(file), size);
}

int fault_sync(sqlite3_file* file, int flags) {
  if (const int rc = count_and_judge(kind_of(file), FaultOperation::sync); rc != SQLITE_OK) {
    return rc;
  }
  return real_of(file)->pMethods->xSync(real_of(file), flags);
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

int fault_check_reserved_lock(sqlite3_file* file, int* out) {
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

// Pages mapped into memory would be read without a read call, past the fault; SQLite reads
// through xRead whenever no mapping is given.
int fault_fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  return SQLITE_OK;
}

// Nothing is ever mapped, so there is nothing to release.
int fault_unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Version 3 lets SQLite use the shared-memory methods a write-ahead log needs, and the fetch pair
// above. The entries follow the field order of sqlite3_io_methods.
constexpr sqlite3_io_methods FAULT_METHODS = {
    3,
    fault_close,
    fault_read,
    fault_write,
    fault_truncate,
    fault_sync,
    fault_file_size,
    fault_lock,
    fault_unlock,
    fault_check_reserved_lock,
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
  auto* wrapped = reinterpret_cast<FaultFile*>(file);
  // Cleared first so that, if the open fails, SQLite finds no methods and does not call
  // fault_close on a half-built file.
  wrapped->base.pMethods = nullptr;
  // The default layer's file lives in the bytes after this record, which szOsFile reserves.
  wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
  // Decided from the open flags: the main database, its write-ahead log, or anything else.
  wrapped->kind = (flags & SQLITE_OPEN_MAIN_DB) ? DATABASE
                  : (flags & SQLITE_OPEN_WAL)   ? LOG
                                                : OTHER;
  const int rc = real_vfs->xOpen(real_vfs, name, wrapped->real, flags, out_flags);
  if (rc == SQLITE_OK && wrapped->real->pMethods != nullptr) {
    wrapped->base.pMethods = &FAULT_METHODS;
  } else if (wrapped->real->pMethods != nullptr) {
    // An open that reports an error but left methods set is closed here, since SQLite will not
    // close a file whose wrapper has no methods.
    wrapped->real->pMethods->xClose(wrapped->real);
  }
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

void (*fault_dl_sym(sqlite3_vfs*, void* library, const char* symbol))(void) {
  return real_vfs->xDlSym(real_vfs, library, symbol);
}

void fault_dl_close(sqlite3_vfs*, void* library) { real_vfs->xDlClose(real_vfs, library); }

int fault_randomness(sqlite3_vfs*, int size, char* out) {
  return real_vfs->xRandomness(real_vfs, size, out);
}

int fault_sleep(sqlite3_vfs*, int microseconds) { return real_vfs->xSleep(real_vfs, microseconds); }

int fault_current_time(sqlite3_vfs*, double* out) { return real_vfs->xCurrentTime(real_vfs, out); }

int fault_get_last_error(sqlite3_vfs*, int size, char* out) {
  return real_vfs->xGetLastError ? real_vfs->xGetLastError(real_vfs, size, out) : 0;
}

int fault_current_time_int64(sqlite3_vfs*, sqlite3_int64* out) {
  return real_vfs->xCurrentTimeInt64(real_vfs, out);
}

// Filled in by install_fault_vfs. It has static storage because SQLite keeps a pointer to it for
// as long as connections use it.
sqlite3_vfs fault_vfs = {};

}  // namespace

void install_fault_vfs() {
  static std::once_flag installed;
  // call_once makes every later call do nothing, from any thread.
  std::call_once(installed, [] {
    // Initialization comes first so that sqlite3_vfs_find(nullptr) returns the default layer in
    // place before this one.
    sqlite3_initialize();
    real_vfs = sqlite3_vfs_find(nullptr);
    // Version 2 ends at xCurrentTimeInt64, so the version 3 system-call hooks stay unset.
    fault_vfs.iVersion = 2;
    // Room for this record plus the default layer's file, the space that fault_open splits between
    // them.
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
    // The argument 1 makes this layer the default. Connections opened earlier keep the layer they
    // had.
    sqlite3_vfs_register(&fault_vfs, 1);
  });
}

void set_fault(const Fault& fault) {
  FaultState& shared = state();
  std::lock_guard held(shared.lock);
  // Zeroing here makes `at` count from this call.
  shared.counts = {};
  shared.fault = fault;
  shared.armed = true;
  shared.injected = 0;
}

void clear_faults() {
  FaultState& shared = state();
  std::lock_guard held(shared.lock);
  shared.counts = {};
  // The old Fault stays stored but is ignored while armed is false.
  shared.armed = false;
  shared.injected = 0;
}

int operation_count(FaultOperation operation, FaultFiles files) {
  FaultState& shared = state();
  std::lock_guard held(shared.lock);
  const auto& counts = shared.counts[static_cast<int>(operation)];
  switch (files) {
    case FaultFiles::database:
      return counts[DATABASE];
    case FaultFiles::log:
      return counts[LOG];
    case FaultFiles::either:
      return counts[2];
  }
  // Reached only for a value outside FaultFiles.
  return 0;
}

int faults_injected() {
  FaultState& shared = state();
  std::lock_guard held(shared.lock);
  return shared.injected;
}

}  // namespace testing_support
