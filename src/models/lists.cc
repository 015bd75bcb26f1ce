#include "models/lists.h"

#include "models/list_reader.h"
#include "models/row_mapping.h"
#include "models/sql.h"

namespace models {

Result<std::vector<TagDef>> get_all_tags(db::Connection& conn) {
  return read_list<TagDef>(conn, sql::SELECT_ALL_TAGS, map_tagdef_row);
}

}  // namespace models
