#include "dispatch/reply_memory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>

namespace dispatch {
namespace {

long minor_faults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// A reply the size of a 50,000-task snapshot, written whole, as the snapshot writes it.
std::size_t write_reply() {
  std::string reply;
  reply.reserve(40 << 20);
  reply.append(40 << 20, 'x');
  return reply.size();
}

TEST(ReplyMemory, ALargeReplyReusesTheMemoryTheLastOneFreed) {
  reuse_reply_memory();
  ASSERT_EQ(write_reply(), std::size_t{40} << 20);
  const long before = minor_faults();
  ASSERT_EQ(write_reply(), std::size_t{40} << 20);
  // Mapped afresh, its 10,240 pages would each fault in again.
  EXPECT_LT(minor_faults() - before, 500);
}

}  // namespace
}  // namespace dispatch
