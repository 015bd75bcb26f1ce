/*
 * Reads every tag definition row through the generic list reader; one bad row fails all.
 */
#include "models/lists.h"

#include "models/list_reader.h"
#include "models/row_mapping.h"
#include "models/sql.h"

namespace models {

Result<std::vector<TagDef>> get_all_tags(db::Connection& conn) {
  return read_list<TagDef>(conn, sql::select_all<TagDef>().c_str(), map_row<TagDef>);
}

}  // namespace models
