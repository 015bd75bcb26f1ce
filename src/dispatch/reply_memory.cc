#include "dispatch/reply_memory.h"

#include <malloc.h>

namespace dispatch {

void reuse_reply_memory() {
  // Left to the defaults, a block as large as a snapshot's reply is mapped on its own and
  // unmapped when freed, so every snapshot faults its megabytes in afresh, page by page; the
  // threshold that decides this cannot be raised above 32 MiB, less than a 50,000-task
  // snapshot. So no block is mapped on its own: all come from the heap, which keeps up to
  // 64 MiB freed at its top for the next reply. Commands run one at a time under the store's
  // lock, so one arena costs nothing in contention and keeps each thread from holding a
  // reply's worth of memory of its own.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

}  // namespace dispatch
