// The card record of tanviro_vault_due and tanviro_vault_state.
#pragma once

#include "json_writer.h"

#include "data/card_records.h"

namespace tanviro::ffi {

// {"item_type","item_key","term_display","reading","han_viet","meaning_vi","level","stability",
//  "difficulty","reps","lapses","fsrs_state","due_unix","last_review_unix"} in this order. A card
// without a last review reports stability and difficulty 0 whatever is stored.
void write_vault_item_state(JsonWriter &writer, const VaultItem &item);

} // namespace tanviro::ffi
