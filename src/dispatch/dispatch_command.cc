/*
 * Maps command names to handlers through a fixed table and runs the matching one. Each data entry
 * lists its store function, whether it writes, and its argument kinds. run_data_command takes
 * those arguments from the JSON body in the listed order and stops at the first bad one. Only then
 * does it call the store function on the connection from with_locked_connection. Writes are
 * refused with the recorded damage text once the state holds one, and an unknown name yields
 * nullopt.
 */
#include "dispatch/dispatch_command.h"

#include <array>
#include <tuple>

#include "dispatch/argument_reader.h"
#include "dispatch/dispatch_reply.h"
#include "dispatch/locked_call.h"
#include "models/creates.h"
#include "models/deletes.h"
#include "models/import_records.h"
#include "models/snapshot_json.h"
#include "models/updates.h"
#include "system_info/system_info.h"
#include "text/json_depth.h"

namespace dispatch {
namespace {

using Json = nlohmann::json;

// The argument kinds, each naming its key. `take` converts by the kind's rule.
struct RequiredText {
  std::string_view key;
};
struct OptionalText {
  std::string_view key;
};
struct RequiredInteger {
  std::string_view key;
};
struct OptionalInteger {
  std::string_view key;
};
struct OptionalBoolean {
  std::string_view key;
};
struct AnyJson {
  std::string_view key;
};
struct JsonArray {
  std::string_view key;
};

// Overload resolution on the kind's type picks the taker, so each table entry needs only a braced
// kind and key.
auto take(const ArgumentSource& s, RequiredText k) { return take_required_text(s, k.key); }
auto take(const ArgumentSource& s, OptionalText k) { return take_optional_text(s, k.key); }
auto take(const ArgumentSource& s, RequiredInteger k) { return take_required_integer(s, k.key); }
auto take(const ArgumentSource& s, OptionalInteger k) { return take_optional_integer(s, k.key); }
auto take(const ArgumentSource& s, OptionalBoolean k) { return take_optional_boolean(s, k.key); }
auto take(const ArgumentSource& s, AnyJson k) { return take_any_json(s, k.key); }
auto take(const ArgumentSource& s, JsonArray k) { return take_json_array(s, k.key); }

// Takes one argument unless an earlier one has failed; the first failure is kept in
// `error` and every later argument is left unexamined.
template <typename Kind>
auto take_unless_failed(const ArgumentSource& source, Kind kind, std::optional<std::string>& error)
    -> typename decltype(take(source, kind))::value_type {
  // After a failure, a value-initialized placeholder is returned; it is never used, because the
  // caller checks `error` before calling the store.
  if (error) return {};
  auto taken = take(source, kind);
  if (!taken) {
    // Only the first failure is kept, so the reply names the earliest bad key in table order.
    error = std::move(taken.error());
    return {};
  }
  return std::move(*taken);
}

// A JSON argument travels by reference; every other argument by value.
template <typename Value>
Value&& pass(Value& value) {
  // Values are moved into the store call, which is their only use.
  return std::move(value);
}
// take_any_json yields a pointer into the body, and the store function receives the JSON by
// reference instead.
inline const Json& pass(const Json* value) { return *value; }

// Whether a command writes to the store; once damage is met, only reads reach the file.
enum class Access { reads, writes };

// A data command: each argument in order, then the store call under the database lock.
template <typename StoreCall, typename... Kinds>
Reply run_data_command(std::string_view name, const Json& body, db::DbState* state, Access access,
                       StoreCall call, Kinds... kinds) {
  // Without a state no argument is read, and the error names the key state.
  if (state == nullptr) {
    return rejected(argument_error("state", name, "the database state is not registered"));
  }
  // source goes unused when a command lists no argument kinds, as load_all does.
  [[maybe_unused]] const ArgumentSource source{name, body};
  std::optional<std::string> error;
  // A braced list evaluates its elements left to right, which keeps the order of the keys.
  auto arguments = std::tuple{take_unless_failed(source, kinds, error)...};
  // On any bad argument the store is never called and with_locked_connection is never entered.
  if (error) return rejected(std::move(*error));
  // apply spreads the tuple into the lambda, so each taken value lines up with the store
  // function's parameters in table order.
  return std::apply(
      [&](auto&... values) {
        // The inner lambda's return type is that of the store call, so the damage refusal and the
        // store's own result share one expected type for to_reply.
        return to_reply(with_locked_connection(
            *state, [&](db::Connection& conn) -> decltype(call(conn, pass(values)...)) {
              // Only writes are refused; load_all, the one entry marked reads, still runs after
              // damage is recorded.
              if (access == Access::writes && !state->damage.empty()) {
                // The damage text itself becomes the error, so every refused write reports the
                // same message.
                return std::unexpected(state->damage);
              }
              return call(conn, pass(values)...);
            }));
      },
      arguments);
}

using Handler = Reply (*)(std::string_view name, const Json& body, db::DbState* state);

// Each entry pairs a command name with a captureless lambda converted to a plain function pointer,
// so the whole table is one constant array.
struct CommandEntry {
  std::string_view name;
  Handler run;
};

// One table entry for a data command: its name, the store function it runs and the kinds
// of its arguments in the order they are taken.
// clang-format off
#define QUILLMORE_STORE_COMMAND(NAME, ACCESS, STORE_CALL, ...)                              \
  CommandEntry{NAME, [](std::string_view name, const Json& body, db::DbState* state) {      \
    return run_data_command(name, body, state, ACCESS, STORE_CALL __VA_OPT__(, ) __VA_ARGS__); \
  }}
// Every command made with this shorthand is marked as writing; __VA_OPT__ drops the comma when a
// command lists no argument kinds.
#define QUILLMORE_DATA_COMMAND(NAME, STORE_CALL, ...)                                       \
  QUILLMORE_STORE_COMMAND(NAME, Access::writes, STORE_CALL __VA_OPT__(, ) __VA_ARGS__)
// clang-format on

const std::array COMMANDS = {
    QUILLMORE_STORE_COMMAND("load_all", Access::reads, models::read_snapshot_json),
    QUILLMORE_DATA_COMMAND("create_area", models::create_area, OptionalText{"id"},
                           RequiredText{"title"}, RequiredText{"color"},
                           OptionalBoolean{"collapsed"}, OptionalInteger{"sortOrder"},
                           OptionalText{"description"}),
    QUILLMORE_DATA_COMMAND("update_area", models::update_area, RequiredText{"id"}, AnyJson{"data"}),
    QUILLMORE_DATA_COMMAND("delete_area", models::delete_area, RequiredText{"id"}),
    QUILLMORE_DATA_COMMAND("create_project", models::create_project, OptionalText{"id"},
                           RequiredText{"areaId"}, RequiredText{"title"}, RequiredText{"color"},
                           OptionalInteger{"sortOrder"}, OptionalBoolean{"archived"},
                           OptionalText{"description"}),
    QUILLMORE_DATA_COMMAND("update_project", models::update_project, RequiredText{"id"},
                           AnyJson{"data"}),
    QUILLMORE_DATA_COMMAND("delete_project", models::delete_project, RequiredText{"id"}),
    QUILLMORE_DATA_COMMAND("create_heading", models::create_heading, OptionalText{"id"},
                           RequiredText{"projectId"}, RequiredText{"title"},
                           OptionalInteger{"sortOrder"}),
    QUILLMORE_DATA_COMMAND("update_heading", models::update_heading, RequiredText{"id"},
                           AnyJson{"data"}),
    QUILLMORE_DATA_COMMAND("delete_heading", models::delete_heading, RequiredText{"id"}),
    QUILLMORE_DATA_COMMAND("create_task", models::create_task, AnyJson{"data"}),
    QUILLMORE_DATA_COMMAND("update_task", models::update_task, RequiredText{"id"}, AnyJson{"data"}),
    QUILLMORE_DATA_COMMAND("delete_task", models::delete_task, RequiredText{"id"}),
    QUILLMORE_DATA_COMMAND("create_checklist_item", models::create_checklist_item,
                           RequiredText{"taskId"}, AnyJson{"data"}),
    QUILLMORE_DATA_COMMAND("update_checklist_item", models::update_checklist_item,
                           RequiredText{"taskId"}, RequiredText{"itemId"}, AnyJson{"data"}),
    QUILLMORE_DATA_COMMAND("delete_checklist_item", models::delete_checklist_item,
                           RequiredText{"taskId"}, RequiredText{"itemId"}),
    QUILLMORE_DATA_COMMAND("create_tag", models::create_tag, OptionalText{"id"},
                           RequiredText{"label"}, RequiredText{"color"},
                           OptionalInteger{"sortOrder"}),
    QUILLMORE_DATA_COMMAND("update_tag", models::update_tag, RequiredText{"id"}, AnyJson{"data"}),
    QUILLMORE_DATA_COMMAND("delete_tag", models::delete_tag, RequiredText{"id"}),
    QUILLMORE_DATA_COMMAND("replace_tags", models::replace_all_tags, JsonArray{"tags"}),
    QUILLMORE_DATA_COMMAND("create_timeblock", models::create_timeblock, OptionalText{"id"},
                           RequiredText{"title"}, RequiredInteger{"startSlot"},
                           RequiredInteger{"endSlot"}, RequiredText{"color"},
                           OptionalText{"taskId"}, OptionalText{"date"}),
    QUILLMORE_DATA_COMMAND("update_timeblock", models::update_timeblock, RequiredText{"id"},
                           AnyJson{"data"}),
    QUILLMORE_DATA_COMMAND("delete_timeblock", models::delete_timeblock, RequiredText{"id"}),
    QUILLMORE_DATA_COMMAND("import_records", models::import_records,
                           OptionalBoolean{"replaceExisting"}, JsonArray{"areas"},
                           JsonArray{"projects"}, JsonArray{"tasks"}),
    // The system-information commands read no arguments and take no lock.
    CommandEntry{"get_system_locale",
                 [](std::string_view, const Json&, db::DbState*) {
                   // These entries run even when no database state is registered, and they ignore
                   // the body.
                   return answered(system_info::get_system_locale());
                 }},
    CommandEntry{"get_platform_info",
                 [](std::string_view, const Json&, db::DbState*) {
                   return answered(system_info::get_platform_info());
                 }},
};

#undef QUILLMORE_DATA_COMMAND
#undef QUILLMORE_STORE_COMMAND

}  // namespace

std::optional<Reply> dispatch_command(std::string_view name, const nlohmann::json& args,
                                      db::DbState* state) {
  // The scan is linear, and the first entry with the name wins.
  for (const CommandEntry& entry : COMMANDS) {
    if (entry.name != name) continue;
    // Commands copy and write their arguments recursively; a hostile nesting must not
    // reach them, whichever front end parsed it.
    if (!text::json_value_within_depth(args)) return rejected(text::json_too_deep_message());
    return entry.run(name, args, state);
  }
  // nullopt means no entry has this name; command_not_found gives the matching text.
  return std::nullopt;
}

// For example, the name foo gives: Command foo not found.
std::string command_not_found(std::string_view name) {
  return "Command " + std::string(name) + " not found";
}

}  // namespace dispatch
