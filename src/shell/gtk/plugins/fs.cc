// plugin:fs: reading and writing whole text files inside the grant's scope.
#include "shell/core/text_file.h"
#include "shell/gtk/plugins/plugin_call.h"

namespace shell::plugins {

using nlohmann::json;

namespace {

// File work runs on a worker thread so that a slow disk does not stall the window.
struct FileJob {
  std::function<Outcome()> work;
  Outcome outcome;
  PageReply pending;
};

void run_file_job(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto* job = static_cast<FileJob*>(data);
  job->outcome = job->work();
  g_task_return_boolean(task, TRUE);
}

void file_job_done(GObject*, GAsyncResult*, gpointer data) {
  std::unique_ptr<FileJob> job(static_cast<FileJob*>(data));
  finish(job->pending, job->outcome);
}

void start_file_job(PageReply pending, std::function<Outcome()> work) {
  auto* job = new FileJob{std::move(work), {}, pending};
  GTask* task = g_task_new(nullptr, nullptr, file_job_done, job);
  g_task_set_task_data(task, job, nullptr);
  g_task_run_in_thread(task, run_file_job);
  g_object_unref(task);
}

}  // namespace

void read_call(App& app, const json& args, PageReply pending) {
  const json* path = string_arg(args, "path");
  if (path == nullptr)
    return finish_error(pending, missing_arg("plugin:fs|read_text_file", "path"));
  auto allowed = check_path(app.scopes, Access::read, path->get<std::string>());
  if (!allowed) return finish_error(pending, allowed.error());
  start_file_job(pending, [file = *allowed]() -> Outcome {
    auto text = read_text_file(file);
    if (!text) return std::unexpected(text.error());
    // Moved, not copied: the text of a large file is tens of megabytes.
    return json(std::move(*text)).dump();
  });
}

void write_call(App& app, const json& args, PageReply pending) {
  const json* path = string_arg(args, "path");
  const json* contents = string_arg(args, "contents");
  if (path == nullptr || contents == nullptr) {
    return finish_error(pending, missing_arg("plugin:fs|write_text_file", "path or contents"));
  }
  auto allowed = check_path(app.scopes, Access::write, path->get<std::string>());
  if (!allowed) return finish_error(pending, allowed.error());
  start_file_job(pending, [file = *allowed, text = contents->get<std::string>()]() -> Outcome {
    auto written = write_text_file(file, text);
    if (!written) return std::unexpected(written.error());
    return "null";
  });
}

}  // namespace shell::plugins
