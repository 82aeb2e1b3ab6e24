// The card operations of the vault on user_saved_items: validate and insert, find, review, apply a
// synced state, delete. Each writing operation is one statement; every statement is the connection's
// kept one (prepared once).
#include "data/card_row.h"
#include "data/card_sql.h"
#include "data/statement.h"
#include "data/try.h"
#include "data/vault.h"
#include "spacing/fuzz.h"
#include "text/text.h"

#include <algorithm>
#include <limits>
#include <string>

namespace tanviro {

namespace {

std::int64_t saturating_increment(std::int64_t count)
{
    return count == std::numeric_limits<std::int64_t>::max() ? count : count + 1;
}

constexpr std::int64_t SECONDS_PER_DAY = 86400;

// Blank reading and meaning texts are stored as NULL; others unchanged (not trimmed).
std::optional<std::string_view> unless_blank(std::string_view text)
{
    if (is_blank(text)) {
        return std::nullopt;
    }
    return text;
}

Result<std::optional<VaultItem>> first_item(Statement &statement)
{
    TANVIRO_TRY(row, statement.step());
    if (!row) {
        return std::optional<VaultItem>();
    }
    TANVIRO_TRY(item, row_to_item(statement));
    return std::optional<VaultItem>(std::move(item));
}

// The due time text of a review; an error instead of a date the vault cannot store in order.
Result<std::string> due_text(UtcDateTime now, std::uint32_t interval_days)
{
    const auto due = now.plus_seconds(std::int64_t{interval_days} * SECONDS_PER_DAY);
    if (!due) {
        return invalid("Hạn ôn tiếp theo (" + format_dt(now) + " cộng " + std::to_string(interval_days) +
                       " ngày) vượt quá năm 9999; lịch ôn của thẻ không được ghi.");
    }
    return format_dt(*due);
}

// What a review reads of the card before scheduling.
struct ReviewInput
{
    std::optional<std::string> item_key; // read by the fuzzed review only
    std::optional<Memory> memory;
    float elapsed_days = 0;
    std::int64_t repetition_count = 0;
    std::int64_t lapses = 0;
};

Result<ReviewInput> read_review_input(Vault &vault, std::int64_t id, UtcDateTime now, bool with_key)
{
    TANVIRO_TRY(statement, vault.prepared(with_key ? card_sql::FUZZED_REVIEW_READ : card_sql::REVIEW_READ));
    statement.bind(1, id);
    TANVIRO_TRY(row, statement.step());
    if (!row) {
        return VaultError::no_rows();
    }
    ReviewInput input;
    int column = 0;
    if (with_key) {
        TANVIRO_TRY(key, statement.text(column++));
        input.item_key = std::move(key);
    }
    const int stability_column = column++;
    const int difficulty_column = column++;
    TANVIRO_TRY(repetitions, statement.integer(column++));
    TANVIRO_TRY(lapses, statement.integer(column++));
    TANVIRO_TRY(last_review_text, statement.optional_text(column++));
    input.repetition_count = repetitions;
    input.lapses = lapses;

    TANVIRO_TRY(last_review, doc_moc_tuy_chon(LAST_REVIEW_LABEL, std::to_string(id), last_review_text));
    if (last_review) {
        // A reviewed card schedules from its stored memory; a never-reviewed one as a first review,
        // whatever stability is stored.
        TANVIRO_TRY(stability, statement.real(stability_column));
        TANVIRO_TRY(difficulty, statement.real(difficulty_column));
        input.memory = Memory{static_cast<float>(stability), static_cast<float>(difficulty)};
        const std::int64_t seconds = now.whole_seconds_since(*last_review);
        input.elapsed_days =
            std::max(static_cast<float>(seconds) / static_cast<float>(SECONDS_PER_DAY), 0.0f);
    }
    return input;
}

} // namespace

Result<std::optional<VaultItem>> Vault::find_by_key(std::string_view item_type, std::string_view item_key)
{
    TANVIRO_TRY(statement, prepared(card_sql::FIND_BY_KEY));
    statement.bind(1, item_type).bind(2, item_key).bind(3, DEFAULT_USER);
    return first_item(statement);
}

Result<std::optional<VaultItem>> Vault::get_item(std::int64_t id)
{
    TANVIRO_TRY(statement, prepared(card_sql::GET_ITEM));
    statement.bind(1, id);
    return first_item(statement);
}

Result<bool> Vault::save_new_item(const NewItem &item)
{
    if (auto message = item.validate()) {
        return invalid(std::move(*message));
    }
    TANVIRO_TRY(statement, prepared(card_sql::INSERT_ITEM));
    statement.bind(1, item.item_type)
        .bind(2, item.item_key)
        .bind(3, item.term_display)
        .bind(4, unless_blank(item.reading))
        .bind(5, item.han_viet)
        .bind(6, unless_blank(item.meaning_vi))
        .bind(7, item.level);
    if (item.origin) {
        statement.bind(8, item.origin->course_id).bind(9, item.origin->lesson_no);
    } else {
        statement.bind_null(8).bind_null(9);
    }
    TANVIRO_TRY_VOID(statement.run());
    if (statement.changes() > 0) {
        return true;
    }
    TANVIRO_TRY(fill, prepared(card_sql::FILL_PLACEHOLDER_TEXTS));
    fill.bind(1, item.term_display)
        .bind(2, unless_blank(item.reading))
        .bind(3, item.han_viet)
        .bind(4, unless_blank(item.meaning_vi))
        .bind(5, item.level)
        .bind(6, item.item_type)
        .bind(7, item.item_key)
        .bind(8, DEFAULT_USER);
    TANVIRO_TRY_VOID(fill.run());
    return false;
}

Result<bool> Vault::save_item(std::string_view item_type, std::string_view item_key,
                              std::string_view term_display, std::string_view reading,
                              std::optional<std::string_view> han_viet, std::string_view meaning_vi,
                              std::string_view level)
{
    NewItem item;
    item.item_type = item_type;
    item.item_key = item_key;
    item.term_display = term_display;
    item.reading = reading;
    item.han_viet = han_viet;
    item.meaning_vi = meaning_vi;
    item.level = level;
    return save_new_item(item);
}

Result<NextState> Vault::record_review(std::int64_t id, std::uint8_t rating, const Fsrs &scheduler,
                                       UtcDateTime now)
{
    return review(id, rating, scheduler, now, false, std::nullopt);
}

Result<NextState> Vault::record_review_fuzzed(std::int64_t id, std::uint8_t rating, const Fsrs &scheduler,
                                              UtcDateTime now, bool fuzz, std::uint8_t fuzz_percent)
{
    return review(id, rating, scheduler, now, true,
                  fuzz ? std::optional<std::uint8_t>(fuzz_percent) : std::nullopt);
}

Result<NextState> Vault::review(std::int64_t id, std::uint8_t rating, const Fsrs &scheduler, UtcDateTime now,
                                bool fuzzed_form, std::optional<std::uint8_t> fuzz_percent)
{
    TANVIRO_TRY(input, read_review_input(*this, id, now, fuzzed_form));
    const NextState next = scheduler.schedule(input.memory, rating, input.elapsed_days);

    // Counts come from synchronisation too and may already sit at the top of their range: they stop
    // there instead of wrapping.
    const bool lapsed = rating == 1 && input.memory.has_value();
    const std::int64_t lapses = lapsed ? saturating_increment(input.lapses) : input.lapses;
    const std::int64_t repetitions = saturating_increment(input.repetition_count);

    std::uint32_t due_interval = next.interval_days;
    if (fuzz_percent) {
        // The seed is the repetition count before this review.
        due_interval =
            fuzz::fuzzed_interval(next.interval_days, input.item_key.value_or(std::string()),
                                  static_cast<std::uint64_t>(input.repetition_count), *fuzz_percent);
    }
    TANVIRO_TRY(due, due_text(now, due_interval));
    const std::string now_text = format_dt(now);

    TANVIRO_TRY(statement, prepared(fuzzed_form ? card_sql::FUZZED_REVIEW_WRITE : card_sql::REVIEW_WRITE));
    statement.bind(1, static_cast<double>(next.stability))
        .bind(2, static_cast<double>(next.difficulty))
        .bind(3, std::int64_t{next.fsrs_state})
        .bind(4, lapses)
        .bind(5, repetitions)
        .bind(6, std::string_view(due))
        .bind(7, std::string_view(now_text));
    if (fuzzed_form) {
        statement.bind(8, id).bind(9, DEFAULT_USER);
    } else {
        statement.bind(8, static_cast<double>(next.interval_days))
            .bind(9, std::string_view(now_text))
            .bind(10, id);
    }
    TANVIRO_TRY_VOID(statement.run());
    // The fuzzed form also constrains the user: a row of another user is read but not written, and
    // a state that was not stored must not be reported.
    if (statement.changes() == 0) {
        return VaultError::no_rows();
    }
    return next;
}

Result<bool> Vault::apply_synced_state(std::int64_t id, const SyncedState &state)
{
    {
        TANVIRO_TRY(statement, prepared(card_sql::READ_SYNC_GUARD));
        statement.bind(1, id);
        TANVIRO_TRY(row, statement.step());
        if (row) {
            // A row never reviewed here (no last review, no repetitions) holds no history of its own:
            // it was only registered, and takes any synced state whatever its stamp. A reviewed row
            // keeps its state when its stamp is the same or later. An unreadable or NULL local stamp
            // never blocks the synced state.
            auto last_review = statement.optional_text(1);
            auto repetitions = statement.integer(2);
            const bool never_reviewed =
                last_review && !last_review->has_value() && repetitions && *repetitions == 0;
            auto stamp = statement.optional_text(0);
            if (!never_reviewed && stamp && stamp->has_value()) {
                const auto local = parse_dt(**stamp);
                if (local && *local >= state.updated_at) {
                    return false;
                }
            }
        }
    }

    std::int64_t interval_days = 0;
    if (state.last_review) {
        interval_days =
            std::max<std::int64_t>(state.due.whole_seconds_since(*state.last_review) / SECONDS_PER_DAY, 0);
    }
    TANVIRO_TRY(statement, prepared(card_sql::REVIEW_WRITE));
    statement.bind(1, state.stability)
        .bind(2, state.difficulty)
        .bind(3, state.fsrs_state)
        .bind(4, state.lapses)
        .bind(5, state.repetition_count)
        .bind(6, std::string_view(format_dt(state.due)));
    if (state.last_review) {
        statement.bind(7, std::string_view(format_dt(*state.last_review)));
    } else {
        statement.bind_null(7);
    }
    statement.bind(8, static_cast<double>(interval_days))
        .bind(9, std::string_view(format_dt(state.updated_at)))
        .bind(10, id);
    TANVIRO_TRY_VOID(statement.run());
    // No row with this id: nothing was written, so the synced state was not applied.
    return statement.changes() > 0;
}

Result<std::int64_t> Vault::delete_item(std::string_view item_type, std::string_view item_key)
{
    TANVIRO_TRY(statement, prepared(card_sql::DELETE_ITEM));
    statement.bind(1, item_type).bind(2, item_key).bind(3, DEFAULT_USER);
    TANVIRO_TRY_VOID(statement.run());
    return statement.changes();
}

} // namespace tanviro
