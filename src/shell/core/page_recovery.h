// What the window does when the page's web process stops on its own (a crash, or too much
// memory): it reloads the page, unless the page stopped again soon after the last reload;
// then another reload would likely end the same way, so the user is asked instead.
#pragma once

#include <chrono>
#include <optional>

namespace shell {

using RecoveryClock = std::chrono::steady_clock;

// A stop within this time after a reload counts as a repeat.
inline constexpr std::chrono::seconds REPEATED_STOP_WINDOW{30};

struct PageRecovery {
  std::optional<RecoveryClock::time_point> last_reload;
};

enum class StopResponse { reload, ask };

// The response to the page stopping at `now`: `reload` (noted in `recovery` as a reload at
// `now`), or `ask` when it stopped within REPEATED_STOP_WINDOW of the last reload.
StopResponse respond_to_page_stop(PageRecovery& recovery, RecoveryClock::time_point now);

// Notes a reload the user chose at `now`, so that a stop soon after it asks again.
void note_reload(PageRecovery& recovery, RecoveryClock::time_point now);

}  // namespace shell
