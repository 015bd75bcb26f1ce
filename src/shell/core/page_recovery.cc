/*
 * Decides at each page stop whether to reload or ask, keeping only the last reload's time; with
 * none noted, it reloads.
 */
#include "shell/core/page_recovery.h"

namespace shell {

StopResponse respond_to_page_stop(PageRecovery& recovery, RecoveryClock::time_point now) {
  if (recovery.last_reload && now - *recovery.last_reload < REPEATED_STOP_WINDOW) {
    return StopResponse::ask;
  }
  note_reload(recovery, now);
  return StopResponse::reload;
}

void note_reload(PageRecovery& recovery, RecoveryClock::time_point now) {
  recovery.last_reload = now;
}

}  // namespace shell
