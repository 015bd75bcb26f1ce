/*
 * Calls dispatch::reuse_reply_memory before app::run, which ends the process itself.
 */
#include "app/run.h"
#include "dispatch/reply_memory.h"

int main() {
  dispatch::reuse_reply_memory();
  app::run();
}
