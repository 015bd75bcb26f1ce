// The schema's migration scripts, compiled in from src/db/migrations in the order they apply.
#pragma once

#include "db/embedded_file.h"

namespace db {

// Names are part of the database format: they are recorded in `migrations`.
extern const std::array<EmbeddedFile, 8> MIGRATIONS;

}  // namespace db
