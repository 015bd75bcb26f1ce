// Faults below SQLite: a file layer over the default one that counts the reads, writes and
// syncs of the database files and fails the one a test names, as a failing disk would.
#pragma once

namespace testing_support {

enum class FaultOperation { read, write, sync };

// Which files an operation is counted and failed on: the database file itself, its
// write-ahead log ("-wal"), or either (one count over both).
enum class FaultFiles { database, log, either };

struct Fault {
  FaultOperation operation = FaultOperation::read;
  FaultFiles files = FaultFiles::database;
  int at = 1;  // the at-th such operation counted since the fault was set, from 1
  // Every later such operation fails too, as a disk that stays broken; otherwise only the
  // at-th fails and the ones after it succeed, as a transient error.
  bool lasting = false;
  // What the failing operation answers; 0 gives its own I/O error (SQLITE_IOERR_READ,
  // _WRITE, _FSYNC). SQLITE_FULL makes a write fail as a full disk does.
  int error = 0;
};

// Makes the fault layer SQLite's default file layer; connections opened afterwards go
// through it (those already open keep theirs). Idempotent; no fault is set until
// set_fault. Not undone: with no fault set the layer only counts and passes every call on.
void install_fault_vfs();

// Zeroes the counts and sets `fault`, replacing any fault set before.
void set_fault(const Fault& fault);

// Zeroes the counts and removes the fault: every operation succeeds again.
void clear_faults();

// How many `operation`s on `files` ran (failed ones included) since the last set_fault or
// clear_faults.
int operation_count(FaultOperation operation, FaultFiles files = FaultFiles::database);

// How many operations the fault layer has failed since the fault was set.
int faults_injected();

}  // namespace testing_support
