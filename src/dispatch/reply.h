// What a command answers, from the dispatcher to whichever front end carries it.
#pragma once

#include <string>

namespace dispatch {

// On success `body` is the reply's JSON text; on rejection `body` is the plain error text
// (not JSON-quoted).
struct Reply {
  bool ok = false;
  std::string body;
};

}  // namespace dispatch
