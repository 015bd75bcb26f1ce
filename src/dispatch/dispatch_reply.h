// Turning a command's result into the dispatcher's reply.
#pragma once

#include <string>
#include <utility>

#include "dispatch/dispatch_command.h"
#include "models/json_writer.h"
#include "models/records.h"
#include "models/result.h"

namespace lib {

inline void write_reply_json(std::string& out, bool value) { models::write_bool(out, value); }
inline void write_reply_json(std::string& out, const std::string& text) {
  models::write_string(out, text);
}
inline void write_reply_json(std::string& out, const models::AppState& state) {
  models::write_app_state_json(out, state);
}
// Records, lists of records and absent records (null).
template <typename Value>
void write_reply_json(std::string& out, const Value& value) {
  models::serialize(out, value);
}

inline Reply rejected(std::string text) { return Reply{false, std::move(text)}; }

template <typename Value>
Reply answered(const Value& value) {
  Reply reply{true, {}};
  write_reply_json(reply.body, value);
  return reply;
}

// A value becomes its JSON text; an error text becomes the rejection unchanged.
template <typename Value>
Reply to_reply(const models::Result<Value>& result) {
  if (!result) return rejected(result.error());
  return answered(*result);
}

}  // namespace lib
