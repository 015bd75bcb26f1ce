#include "shell/core/page_recovery.h"

#include <gtest/gtest.h>

#include <optional>

namespace shell {
namespace {

using namespace std::chrono_literals;

TEST(PageRecovery, ReloadsAStopButAsksWhenThePageStopsAgainWithinTheWindowOfAReload) {
  const auto start = RecoveryClock::time_point{} + 1h;
  struct Step {
    std::chrono::seconds at;           // after `start`
    std::optional<StopResponse> stop;  // the page stops, and this is expected; or else
    bool user_reloads = false;         // the user answers the question with a reload
  };
  const Step steps[] = {
      {0s, StopResponse::reload},    // the run's first stop
      {5s, StopResponse::ask},       // 5 s after that automatic reload
      {20s, std::nullopt, true},     // the user reloads
      {45s, StopResponse::ask},      // 25 s after the user's reload
      {50s, std::nullopt, true},     // the user reloads
      {80s, StopResponse::reload},   // a whole window after it
      {200s, StopResponse::reload},  // long after the last automatic reload
  };
  PageRecovery recovery;
  for (const Step& step : steps) {
    const auto now = start + step.at;
    if (step.user_reloads) note_reload(recovery, now);
    if (step.stop) {
      EXPECT_EQ(respond_to_page_stop(recovery, now), *step.stop) << "stop at " << step.at;
    }
  }
}

}  // namespace
}  // namespace shell
