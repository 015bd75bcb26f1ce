// How a process that answers commands keeps the memory of its replies.
#pragma once

namespace dispatch {

// Sets the allocator so that a snapshot's megabytes, freed after one reply, are reused by the
// next rather than mapped and faulted in afresh. Call once at the start of `main`, before any
// thread is made.
void reuse_reply_memory();

}  // namespace dispatch
