// Turning a command's result into the dispatcher's reply.
#pragma once

#include <string>
#include <utility>

#include "dispatch/dispatch_command.h"
#include "models/json_writer.h"
#include "models/records.h"
#include "models/result.h"
#include "models/snapshot_json.h"

namespace dispatch {

inline void write_reply_json(std::string& out, bool value) { models::write_bool(out, value); }
inline void write_reply_json(std::string& out, const std::string& text) {
  models::write_string(out, text);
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

// The snapshot is JSON text already: it becomes the reply's body as it is, not copied.
inline Reply to_reply(models::Result<models::SnapshotJson>&& result) {
  if (!result) return rejected(std::move(result.error()));
  return Reply{true, std::move(result->text)};
}

// A value becomes its JSON text; an error text becomes the rejection unchanged.
template <typename Value>
Reply to_reply(const models::Result<Value>& result) {
  if (!result) return rejected(result.error());
  return answered(*result);
}

}  // namespace dispatch
