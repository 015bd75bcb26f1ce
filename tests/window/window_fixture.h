// The shared set-up of the real-window tests: one Xvfb per suite, and per test a throw-away
// home with its own XDG folders and a private session bus.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/prctl.h>

#include <filesystem>

#include "harness.h"

namespace window_test {

class WindowFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Orphaned web-view helpers become our children, so teardown can wait for them.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    if (display_ == nullptr) {
      if (auto started = start_display()) display_ = new Display(*started);
    }
  }

  static void TearDownTestSuite() {
    if (display_ != nullptr) stop_group(display_->pid);
    delete display_;
    display_ = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(display_, nullptr) << "Xvfb did not start";
    char pattern[] = "/tmp/quillmore-window-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    home_ = root_ / "home";
    env_ = session_env(root_, *display_);
    auto bus = start_session_bus(env_);
    ASSERT_TRUE(bus.has_value()) << "dbus-daemon did not start";
    bus_ = *bus;
    env_["DBUS_SESSION_BUS_ADDRESS"] = bus_.address;
  }

  void TearDown() override {
    stop_group(app_);
    stop_group(bus_.pid);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  std::filesystem::path db_file() const {
    return home_ / ".local/share/com.quillmore/quillmore.db";
  }

  inline static Display* display_ = nullptr;
  std::filesystem::path root_, home_;
  Env env_;
  SessionBus bus_;
  pid_t app_ = -1;
};

}  // namespace window_test
