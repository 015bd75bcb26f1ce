// The program as shipped, with its page, reporting when the page's first command arrives.
#include <cstdio>
#include <ctime>

#include "app/run.h"
#include "dispatch/reply_memory.h"
#include "shell/gtk/app.h"

int main() {
  dispatch::reuse_reply_memory();
  shell::set_first_command_observer([] {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "first-command %lld\n", now.tv_sec * 1'000'000'000LL + now.tv_nsec);
    std::fflush(stderr);
  });
  app::run();
}
