#include "app/run.h"
#include "dispatch/reply_memory.h"

int main() {
  lib::reuse_reply_memory();
  app::run();
}
