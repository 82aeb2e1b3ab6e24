// Admission of new study items as cards, with their course origin, counted for the day.
#include "data/new_cards.h"
#include "data/plan_sql.h"
#include "data/transaction.h"
#include "data/try.h"
#include "data/vault.h"

namespace tanviro {

Result<exposure::AdmitReport> Vault::admit_new(const std::optional<ItemOrigin> &default_origin,
                                               std::span<const NewItem> items, std::string_view day_key,
                                               UtcDateTime now)
{
    // The whole list is checked before the transaction begins, so a rejected list writes nothing.
    TANVIRO_TRY_VOID(validate_new_items(items));
    const std::string created_at = format_dt(now);
    TANVIRO_TRY(transaction, Transaction::begin(m_db));
    TANVIRO_TRY(writer, NewCardWriter::prepare(m_db));
    exposure::AdmitReport report;
    for (const NewItem &item : items) {
        // An item's own origin wins over the default; with neither, the card is written without
        // one.
        const std::optional<ItemOrigin> origin = item.origin ? item.origin : default_origin;
        TANVIRO_TRY(inserted, writer.write(item, origin, created_at));
        // The writer tells whether it inserted a row, so an item that already has a card is
        // counted apart and is no error.
        ++(inserted ? report.admitted : report.already_present);
    }
    // Only inserted cards add to the day's count, in the same transaction, so cards and count are
    // committed together. An empty day key skips it.
    if (report.admitted > 0 && !day_key.empty()) {
        TANVIRO_TRY(count, Statement::prepare(m_db, plan_sql::ADD_NEW_TODAY));
        count.bind(1, DEFAULT_USER).bind(2, day_key).bind(3, static_cast<std::int64_t>(report.admitted));
        TANVIRO_TRY_VOID(count.run());
    }
    TANVIRO_TRY_VOID(transaction.commit());
    report.new_today = report.admitted;
    return report;
}

} // namespace tanviro
