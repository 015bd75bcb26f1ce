#pragma once

#include <string>

namespace db {

// A random version-4 UUID in lower-case hyphenated 8-4-4-4-12 form (36 characters).
std::string new_uuid();

}  // namespace db
