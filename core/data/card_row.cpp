/*
 * Turns the rows of a card query into VaultItem values. read_items steps the statement and hands
 * each row to row_to_item, which reads the columns by position and stops at the first one that
 * fails. Both depend on the statement having been prepared with the shared card column list, since
 * positions are not checked against column names.
 */
#include "data/card_row.h"

#include "data/try.h"

#include <string>
#include <utility>

namespace tanviro {

namespace {

// Zero-based positions in the SELECT list of card_sql.h: stability is the eleventh name there,
// hence 10. Inserting a column in the middle shifts every later number.
constexpr int COL_ID = 0, COL_ITEM_TYPE = 1, COL_ITEM_KEY = 2, COL_TERM = 3, COL_READING = 4,
              COL_HAN_VIET = 5, COL_MEANING = 6, COL_LEVEL = 7, COL_NOTE = 8, COL_SOURCE = 9,
              COL_STABILITY = 10, COL_DIFFICULTY = 11, COL_STATE = 12, COL_LAPSES = 13, COL_REPETITIONS = 14,
              COL_NEXT_REVIEW = 15, COL_LAST_REVIEW = 16, COL_ORIGIN_COURSE = 17, COL_ORIGIN_LESSON = 18;

} // namespace

// Does not step the statement: the caller must already have stepped onto a row, as read_items
// does.
Result<VaultItem> row_to_item(const Statement &statement)
{
    VaultItem item;
    TANVIRO_TRY(id, statement.integer(COL_ID));
    item.id = id;
    TANVIRO_TRY(item_type, statement.text(COL_ITEM_TYPE));
    item.item_type = std::move(item_type);
    TANVIRO_TRY(item_key, statement.text(COL_ITEM_KEY));
    item.item_key = std::move(item_key);
    TANVIRO_TRY(term, statement.text(COL_TERM));
    item.term_display = std::move(term);
    TANVIRO_TRY(reading, statement.optional_text(COL_READING));
    item.reading = std::move(reading);
    TANVIRO_TRY(han_viet, statement.optional_text(COL_HAN_VIET));
    item.han_viet = std::move(han_viet);
    TANVIRO_TRY(meaning, statement.optional_text(COL_MEANING));
    item.meaning_vi = std::move(meaning);
    TANVIRO_TRY(level, statement.text(COL_LEVEL));
    item.level = std::move(level);
    TANVIRO_TRY(note, statement.optional_text(COL_NOTE));
    item.note = std::move(note);
    TANVIRO_TRY(source, statement.optional_text(COL_SOURCE));
    item.source_sentence = std::move(source);
    TANVIRO_TRY(state, statement.integer(COL_STATE));
    // The test runs on the full integer before narrowing. A stored 257 gives 0 here, while a bare
    // cast to eight bits would turn it into 1.
    item.fsrs_state = state == 1 || state == 2 ? static_cast<std::uint8_t>(state) : 0;
    TANVIRO_TRY(lapses, statement.integer(COL_LAPSES));
    item.lapses = lapses;
    TANVIRO_TRY(repetitions, statement.integer(COL_REPETITIONS));
    item.repetition_count = repetitions;

    // The id as text, so that either timestamp error below can name the card.
    const std::string row = std::to_string(item.id);
    TANVIRO_TRY(next_review_text, statement.text(COL_NEXT_REVIEW));
    const auto next_review = parse_dt(next_review_text);
    if (!next_review) {
        return loi_moc_thoi_gian(NEXT_REVIEW_LABEL, row, next_review_text);
    }
    item.next_review = *next_review;
    TANVIRO_TRY(last_review_text, statement.optional_text(COL_LAST_REVIEW));
    // NULL passes through as none, unlike next_review above, which every card must have.
    TANVIRO_TRY(last_review, doc_moc_tuy_chon(LAST_REVIEW_LABEL, row, last_review_text));
    item.last_review = last_review;

    // The memory exists exactly when the card has been reviewed; stored values are ignored otherwise.
    if (item.last_review) {
        // Read only inside this branch, so whatever a never-reviewed card holds in these columns
        // cannot fail its read.
        TANVIRO_TRY(stability, statement.real(COL_STABILITY));
        TANVIRO_TRY(difficulty, statement.real(COL_DIFFICULTY));
        item.memory = Memory{static_cast<float>(stability), static_cast<float>(difficulty)};
    }

    TANVIRO_TRY(origin_course, statement.optional_text(COL_ORIGIN_COURSE));
    item.origin_course_id = std::move(origin_course);
    TANVIRO_TRY(origin_lesson, statement.optional_integer(COL_ORIGIN_LESSON));
    item.origin_lesson_no = origin_lesson;
    return item;
}

Result<std::vector<VaultItem>> read_items(Statement &statement)
{
    std::vector<VaultItem> items;
    while (true) {
        TANVIRO_TRY(row, statement.step());
        if (!row) {
            return items;
        }
        // A failure here returns at once and drops the cards already collected, so callers never
        // get a partial list.
        TANVIRO_TRY(item, row_to_item(statement));
        items.push_back(std::move(item));
    }
}

} // namespace tanviro
