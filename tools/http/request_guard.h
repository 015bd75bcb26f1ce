// What quillmore-http answers at all. It is a local service that any web page open in the
// user's browser can send requests to, so a request must come from the twin's own page:
// addressed to the twin's own loopback host and port, from no other origin, and with any
// body sent as JSON (which a page of another origin cannot send without asking first).
#pragma once

#include <optional>
#include <string>

namespace httplib {
struct Request;
}

namespace http_twin {

struct Refusal {
  int status = 403;
  std::string error;
};

// Nothing when `request` may be answered by the server listening on 127.0.0.1:`port`;
// otherwise the refusal: 403 "request Host is not this server" unless Host is exactly
// "127.0.0.1:PORT" or "localhost:PORT" (one Host header); 403 "requests from another origin
// are refused" for an Origin other than "http://127.0.0.1:PORT" / "http://localhost:PORT"
// or "Sec-Fetch-Site: cross-site"; 415 "a request body must be sent as application/json"
// for a POST, PUT or PATCH, or any request announcing a body, whose media type is not
// application/json (parameters such as a charset are allowed).
std::optional<Refusal> refuse_request(const httplib::Request& request, int port);

}  // namespace http_twin
