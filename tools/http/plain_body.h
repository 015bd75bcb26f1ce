// Answers leave the twin as they are. It serves 127.0.0.1 only, where compressing gains
// nothing, and the HTTP library compresses at Brotli's slowest setting: many seconds for
// a snapshot of thousands of tasks, on every request.
#pragma once

#include <httplib.h>

#include <memory>
#include <string>

namespace http_twin {

// Sets `body` as the answer through a provider of known length, which the library sends
// without compression whatever the request accepts. An empty body is set as it is.
inline void send_uncompressed(httplib::Response& response, std::string body,
                              const std::string& content_type) {
  if (body.empty()) {
    response.set_content(body, content_type);
    return;
  }
  auto shared = std::make_shared<std::string>(std::move(body));
  response.set_content_provider(
      shared->size(), content_type,
      [shared](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        return sink.write(shared->data() + offset, length);
      });
}

// The same for an answer whose body and type are set already (a served file).
inline void send_uncompressed(httplib::Response& response) {
  std::string body = std::move(response.body);
  response.body.clear();
  const std::string type = response.get_header_value("Content-Type");
  response.headers.erase("Content-Type");
  send_uncompressed(response, std::move(body), type);
}

// Whether an answer has been set, as a body or as a provider (whose length the library
// keeps in `content_length_`).
inline bool has_answer(const httplib::Response& response) {
  return !response.body.empty() || response.content_length_ > 0;
}

}  // namespace http_twin
