/*
 * Ignoring SIGXFSZ makes an over-limit write return an error instead.
 */
#include "system_info/file_size_limit.h"

#include <csignal>

namespace system_info {

void fail_writes_past_file_size_limit() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace system_info
