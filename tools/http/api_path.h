// How the twin reads a request's path: routed as it was sent, each id in it decoded once, so
// that an id's own "/" or "%" (sent as "%2F" and "%25") stays part of the id.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace http_twin {

// The path of the request target `target` below "/api" as it was sent, without its query:
// "/tasks/a%2Fb" for "/api/tasks/a%2Fb?x=1", "" for "/api". Nothing when the path as sent is
// neither "/api" nor below it (e.g. "/ap%69/data" or "/apix").
std::optional<std::string_view> raw_api_path(std::string_view target);

// `segment` with each "%XX" replaced by the byte it encodes, once: "a%2Fb" is "a/b" and
// "%2525" is "%25"; "+" stays "+". Nothing when a "%" is not followed by two hex digits.
std::optional<std::string> percent_decoded(std::string_view segment);

}  // namespace http_twin
