// The whole store API of module models.
#pragma once

#include "models/creates.h"
#include "models/db_err.h"
#include "models/deletes.h"
#include "models/getters.h"
#include "models/json_writer.h"
#include "models/lists.h"
#include "models/updates.h"
