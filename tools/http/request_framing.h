// How a request says where its body ends, judged from its headers before any of the body is
// read. Framing that two readers could take differently lets a body be run as a request of
// its own, so what RFC 9112 refuses is refused, and the connection is closed after it.
#pragma once

#include <cstddef>
#include <optional>

#include "tools/http/request_guard.h"

namespace httplib {
struct Request;
}

namespace http_twin {

// Nothing when the body of `request` is framed as the twin reads it: by one Content-Length
// of digits (repeats of the same value allowed) of at most `max_body` bytes, by
// "Transfer-Encoding: chunked" alone, or absent for a method without a body. Otherwise the
// refusal: 400 for Transfer-Encoding together with Content-Length, for a Transfer-Encoding
// other than one "chunked", for a Content-Length that is not one number, or for a body on
// a method other than POST, PUT, PATCH and DELETE ("a GET request has no body"); 413 for a
// length over `max_body`; 411 for a POST, PUT or PATCH with neither (it would be read until
// the client closes).
std::optional<Refusal> refuse_framing(const httplib::Request& request, std::size_t max_body);

// "request body is larger than N MiB", the refusal of a body over `max_body`.
std::string body_too_large_message(std::size_t max_body);

}  // namespace http_twin
