// Reading one card row (selected with the card column list of card_sql.h) into a VaultItem. Internal.
#pragma once

#include "data/card_records.h"
#include "data/statement.h"

#include <vector>

namespace tanviro {

// The current row of `statement` as a card; a NULL or wrongly typed required column gives the
// conversion error, an unreadable next_review or last_review the timestamp error.
Result<VaultItem> row_to_item(const Statement &statement);

// Every remaining row of `statement` as cards; the first failing row fails the whole read.
Result<std::vector<VaultItem>> read_items(Statement &statement);

} // namespace tanviro
