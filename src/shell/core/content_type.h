// The content type the web view is told for a page file.
#pragma once

#include <string_view>

namespace shell {

// Chosen by the extension of `path` (case-insensitive); "application/octet-stream" for
// an unknown one. Modules must be served as JavaScript or the web view refuses them.
std::string_view content_type_for(std::string_view path);

}  // namespace shell
