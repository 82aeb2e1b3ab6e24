// Inserting new cards with their course origin, shared by the introduction of a lesson and the
// admission of new items. Internal to the data layer.
#pragma once

#include "data/card_records.h"
#include "data/statement.h"

#include <optional>
#include <span>
#include <string_view>

namespace tanviro {

// Validates every card in list order before anything is written; the first invalid one fails with
// "mục thứ {position from 1} không hợp lệ: {message}".
Result<void> validate_new_items(std::span<const NewItem> items);

class NewCardWriter
{
public:
    static Result<NewCardWriter> prepare(sqlite3 *db);

    // Inserts the card (due at `now_text`, created and updated then, with the origin); true when a
    // row was inserted. A card that existed keeps its schedule and texts and only receives the
    // origin when it has none.
    Result<bool> write(const NewItem &item, const std::optional<ItemOrigin> &origin,
                       std::string_view now_text);

private:
    NewCardWriter(Statement insert, Statement link) : m_insert(std::move(insert)), m_link(std::move(link)) {}

    Statement m_insert;
    Statement m_link;
};

} // namespace tanviro
