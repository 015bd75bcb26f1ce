/*
 * Starts the program. The shell's configuration is built on a separate thread with an 8 MiB stack
 * and joined; then the shell runs with a setup hook and a command hook. Both hooks share one
 * static SharedState, which setup fills. "load_all" first tries the early snapshot and falls back
 * to normal dispatch. The process exits with the shell's status, or 101 on a start-up failure.
 */
#include "app/run.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/app_config.h"
#include "app/setup_app.h"
#include "dispatch/dispatch_command.h"
#include "shell/gtk/app.h"
#include "system_info/file_size_limit.h"

namespace app {

namespace {

constexpr std::size_t CONTEXT_STACK_SIZE = 8 * 1024 * 1024;
constexpr int FATAL_STATUS = 101;

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "error while running Quillmore: %s\n", message.c_str());
  std::fflush(stderr);
  std::exit(FATAL_STATUS);
}

struct ContextJob {
  std::optional<shell::AppConfig> context;
};

void* build_context(void* data) {
  auto& job = *static_cast<ContextJob*>(data);
  // Exceptions are caught inside the thread because one that escaped its start routine would
  // terminate the process; a failure leaves job.context empty, and the caller turns that into exit
  // 101.
  try {
    job.context = generated_application_context(ASSET_TABLE);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
  } catch (...) {
  }
  return nullptr;
}

// The context is built on a thread with a fixed 8 MiB stack rather than on whatever stack
// the platform gives the main thread, and joined before the event loop starts.
shell::AppConfig context_on_own_thread() {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  int error = pthread_attr_setstacksize(&attributes, CONTEXT_STACK_SIZE);
  ContextJob job;
  pthread_t thread{};
  // The thread is created only if setting the stack size succeeded, so `error` holds whichever
  // step failed first, for the message.
  if (error == 0) error = pthread_create(&thread, &attributes, build_context, &job);
  pthread_attr_destroy(&attributes);
  if (error != 0) {
    fail(std::string("unable to create thread with 8MiB stack: ") + std::strerror(error));
  }
  pthread_setname_np(thread, "app-context");
  pthread_join(thread, nullptr);
  if (!job.context) {
    std::fprintf(stderr, "the generated application context failed during its creation\n");
    std::fflush(stderr);
    std::exit(FATAL_STATUS);
  }
  return std::move(*job.context);
}

}  // namespace

void run() {
  system_info::fail_writes_past_file_size_limit();
  // It is static so the captureless hook lambdas can reach it and it outlives run_app; std::exit
  // then destroys it, which joins the snapshot reader.
  static SharedState state;
  shell::AppHooks hooks{
      .setup = [](shell::App& app) { return setup_app(app, state); },
      .command = [](std::string_view name, const nlohmann::json& args) -> dispatch::Reply {
        std::optional<dispatch::Reply> reply;
        // take_early_snapshot yields only once, and only when the store is unchanged; otherwise
        // `reply` stays empty and the command runs normally.
        if (name == "load_all") reply = take_early_snapshot(state.early, state.db.get());
        if (!reply) reply = dispatch::dispatch_command(name, args, state.db.get());
        // An empty result from dispatch_command means no command has that name; it becomes a
        // failed reply.
        if (!reply) return {false, dispatch::command_not_found(name)};
        return std::move(*reply);
      },
  };
  auto status = shell::run_app(context_on_own_thread(), std::move(hooks));
  if (!status) fail("running the application failed: " + status.error());
  std::fflush(stdout);
  std::exit(*status);
}

}  // namespace app
