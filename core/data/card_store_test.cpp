/*
 * Exercises the vault's saved-card operations: saving, lookup, plain and fuzzed reviews, merging
 * of synced states and deletion. Each test works on the vault and scheduler of its own fixture,
 * drives the vault's calls, and then checks the returned values, the raw columns read with SQL, or
 * both. States that are awkward to reach through those calls, such as unreadable timestamps or
 * counters at their maximum, are planted with direct UPDATE statements. Expected schedules come
 * from calling the same scheduler with the memory and elapsed days the vault should have derived,
 * so the tests pin what the vault passes in and stores, not the scheduling formula.
 */
#include "data/vault.h"
#include "data/vault_test_support.h"
#include "spacing/fuzz.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tanviro {
namespace {

using testing::at;
using testing::exec;
using testing::memory_vault;
using testing::rows;
using testing::save_card;
using testing::value;

// Common tail of the errors for an unreadable last_review and next_review. The tests append it
// after the quoted stored text and compare whole messages, so a change of wording in the vault
// must be repeated here.
const std::string TIMESTAMP_HELP = ". Dạng chuẩn là 'YYYY-MM-DD HH:MM:SS' theo giờ UTC; ISO-8601 (dấu 'T', "
                                   "giây lẻ, hậu tố 'Z' hoặc '+07:00') "
                                   "cũng đọc được. Giá trị này không được đoán thay, vì đoán sai một mốc "
                                   "thời gian là viết lại lịch ôn của thẻ.";

// gtest builds a new fixture for each test, so queries without a WHERE clause can rely on the
// test's own rows being the only ones.
class CardStore : public ::testing::Test
{
protected:
    // The stored columns a review or a synced state writes.
    std::vector<std::string> schedule_of(std::int64_t id)
    {
        // Tests index this result by position: 0 stability, 1 difficulty, 2 state, 3 lapses, 4
        // repetitions, 5 next review, 6 last review, 7 interval, 8 update stamp. Moving a column
        // here breaks those indexes without a compile error.
        const auto result =
            rows(m_vault, "SELECT stability, difficulty, fsrs_state, lapses, repetition_count, "
                          "next_review, last_review, srs_interval, updated_at FROM user_saved_items "
                          "WHERE id = " +
                              std::to_string(id));
        // A missing row gives an empty vector, so the row must exist before a test indexes the
        // result.
        return result.empty() ? std::vector<std::string>{} : result[0];
    }

    // Runs a plain review that is expected to succeed. A failure is recorded without ending the
    // test, and a default state is returned so that the caller can go on.
    NextState review(std::int64_t id, std::uint8_t rating, const std::string &now)
    {
        auto next = m_vault.record_review(id, rating, m_fsrs, at(now));
        // The streamed message is evaluated only when the check fails, so error() is not called on
        // a success.
        EXPECT_TRUE(next.ok()) << next.error().message();
        return next.ok() ? *next : NextState{};
    }

    Vault m_vault = memory_vault();
    // Passed to the reviews and also used to calculate the expected results, so both sides share
    // the same parameters.
    Fsrs m_fsrs = Fsrs::with_defaults();
};

// The inputs of one rejected save, in the order save_item takes them, and the exact message it
// must give.
struct Refused
{
    std::string item_type, item_key, term_display, level;
    std::string message;
};

TEST_F(CardStore, InvalidCardsAreRefusedWithTheirMessageBeforeAnythingIsWritten)
{
    // Blank means empty or whitespace only, Unicode spaces included, and the type is compared with
    // its case. The last entry also fixes the order of the checks: type, key, term and level are
    // all bad, yet only the type is reported.
    const Refused cases[] = {
        {"Vocab", "k", "t", "N5",
         "item_type `Vocab` không hợp lệ; phải là một trong [\"vocab\", \"kanji\", \"grammar\"]"},
        {"", "k", "t", "N5",
         "item_type `` không hợp lệ; phải là một trong [\"vocab\", \"kanji\", \"grammar\"]"},
        {"vocab", "   ", "t", "N5", "item_key rỗng"},
        {"vocab", "\xE3\x80\x80\xC2\xA0", "t", "N5", "item_key rỗng"}, // ideographic and no-break spaces
        {"kanji", "k", "", "N5", "term_display rỗng"},
        {"grammar", "k", "t", "\t\n", "level rỗng"},
        {"Vocab", " ", "", "",
         "item_type `Vocab` không hợp lệ; phải là một trong [\"vocab\", \"kanji\", \"grammar\"]"},
    };
    for (const auto &c : cases) {
        auto saved =
            m_vault.save_item(c.item_type, c.item_key, c.term_display, "r", std::nullopt, "m", c.level);
        ASSERT_FALSE(saved.ok()) << c.message;
        EXPECT_TRUE(saved.error().is_data_error());
        EXPECT_EQ(saved.error().message(), c.message);
    }
    // Counted once after all cases, so a row left behind by one of the refused saves would show
    // here.
    EXPECT_EQ(value(m_vault, "SELECT COUNT(*) FROM user_saved_items"), "0");
}

TEST_F(CardStore, SavingTheSameCardTwiceKeepsTheFirstTexts)
{
    auto first = m_vault.save_item("vocab", "123", "食べる", "たべる", "thực", "ăn", "N5");
    ASSERT_TRUE(first.ok());
    EXPECT_TRUE(*first);
    // A duplicate of type and key is not an error: the call succeeds with false. Every other text
    // differs from the first save, so an overwritten field would be noticed below.
    auto second = m_vault.save_item("vocab", "123", "other", "other", "other", "other", "N1");
    ASSERT_TRUE(second.ok());
    EXPECT_FALSE(*second);

    auto item = m_vault.find_by_key("vocab", "123");
    ASSERT_TRUE(item.ok() && item->has_value());
    const VaultItem &card = **item;
    EXPECT_EQ(card.term_display, "食べる");
    EXPECT_EQ(card.reading, "たべる");
    EXPECT_EQ(card.han_viet, "thực");
    EXPECT_EQ(card.meaning_vi, "ăn");
    EXPECT_EQ(card.level, "N5");
    // A new card has state 0, no repetitions and no memory, which makes its next review a first
    // review.
    EXPECT_EQ(card.fsrs_state, 0);
    EXPECT_EQ(card.repetition_count, 0);
    EXPECT_FALSE(card.memory.has_value());
    EXPECT_FALSE(card.last_review.has_value());
    EXPECT_FALSE(card.origin_course_id.has_value());

    auto by_id = m_vault.get_item(card.id);
    ASSERT_TRUE(by_id.ok() && by_id->has_value());
    EXPECT_EQ((*by_id)->item_key, "123");
    EXPECT_FALSE(m_vault.find_by_key("Vocab", "123")->has_value()); // exact, case-sensitive
    // The vault holds one card, so the next id is free. An unknown id is a successful read with an
    // empty optional, not an error.
    EXPECT_FALSE(m_vault.get_item(card.id + 1)->has_value());
}

TEST_F(CardStore, BlankReadingAndMeaningAreStoredAsNullButAnEmptyHanVietStaysEmpty)
{
    ASSERT_TRUE(m_vault.save_item("vocab", "a", "a", "  ", "", "", "N5").ok());
    // Blank texts become NULL but other texts are not trimmed: " x " keeps both spaces. The
    // ideographic space counts as blank here too.
    ASSERT_TRUE(m_vault.save_item("vocab", "b", "b", " x ", std::nullopt, "\xE3\x80\x80", "N5").ok());
    // quote() keeps the two cases apart in the output: a NULL prints as NULL and an empty string
    // as ''.
    EXPECT_EQ(
        rows(m_vault,
             "SELECT quote(reading), quote(han_viet), quote(meaning_vi) FROM user_saved_items ORDER BY id"),
        (std::vector<std::vector<std::string>>{{"NULL", "''", "NULL"}, {"' x '", "NULL", "NULL"}}));
}

TEST_F(CardStore, ACourseOriginIsStoredWithTheNewCard)
{
    NewItem item;
    item.item_type = "kanji";
    item.item_key = "日";
    item.term_display = "日";
    item.level = "N5";
    // The origin is a pair of course id and lesson number. save_new_item takes it inside the
    // record, while a card saved through save_item, as in the tests above, has no origin.
    item.origin = ItemOrigin{"n5-core", 3};
    auto saved = m_vault.save_new_item(item);
    ASSERT_TRUE(saved.ok() && *saved);
    auto card = m_vault.find_by_key("kanji", "日");
    ASSERT_TRUE(card.ok() && card->has_value());
    EXPECT_EQ((*card)->origin_course_id, "n5-core");
    EXPECT_EQ((*card)->origin_lesson_no, 3);
}

TEST_F(CardStore, UnknownStoredStateReadsAsZeroAndStabilityWithoutLastReviewIsNoMemory)
{
    const std::int64_t id = save_card(m_vault, "vocab", "x");
    // State 5 is outside what the reader accepts and must come back as 0. Stability and difficulty
    // are filled while last_review stays unset, so there is no time from which elapsed days could
    // be counted.
    exec(m_vault, "UPDATE user_saved_items SET fsrs_state = 5, stability = 3.5, difficulty = 4 WHERE id = " +
                      std::to_string(id));
    auto card = m_vault.get_item(id);
    ASSERT_TRUE(card.ok() && card->has_value());
    EXPECT_EQ((*card)->fsrs_state, 0);
    EXPECT_FALSE((*card)->memory.has_value());

    // Scheduled as a first review: grade 3 gives the initial stability of a good first grade.
    const NextState next = review(id, 3, "2025-03-01 07:05:09");
    // The planted 3.5 and 4 must not reach the scheduler: the result equals a schedule without
    // memory and with 0 elapsed days.
    EXPECT_EQ(next, m_fsrs.schedule(std::nullopt, 3, 0));
    EXPECT_EQ(next.interval_days, 2U);
}

TEST_F(CardStore, AReviewStoresTheNewScheduleAndReturnsTheSchedulersResult)
{
    const std::int64_t id = save_card(m_vault, "vocab", "x");
    const NextState next = review(id, 3, "2025-03-01 07:05:09.900");
    const auto stored = schedule_of(id);
    ASSERT_EQ(stored.size(), 9U);
    // The columns are compared through their SQL text, hence the tolerance. The exact comparison
    // follows below on the card read back.
    EXPECT_NEAR(std::stod(stored[0]), next.stability, 1e-5);
    EXPECT_NEAR(std::stod(stored[1]), next.difficulty, 1e-5);
    // Positions 2 to 8: state 1, no lapse, one repetition, due two days after the review, and the
    // interval as a real number. The fraction of the second is dropped, so 07:05:09.900 is stored
    // as 07:05:09 in all three timestamps.
    EXPECT_EQ(std::vector<std::string>(stored.begin() + 2, stored.end()),
              (std::vector<std::string>{"1", "0", "1", "2025-03-03 07:05:09", "2025-03-01 07:05:09", "2.0",
                                        "2025-03-01 07:05:09"}));
    auto card = m_vault.get_item(id);
    ASSERT_TRUE(card.ok() && card->has_value());
    ASSERT_TRUE((*card)->memory.has_value());
    EXPECT_EQ((*card)->memory->stability, next.stability); // stored widened, read back narrowed: exact
    EXPECT_EQ((*card)->memory->difficulty, next.difficulty);
    EXPECT_EQ((*card)->next_review, at("2025-03-03 07:05:09"));
}

TEST_F(CardStore, LapsesCountOnlyAgainGradesOfCardsReviewedBefore)
{
    const std::int64_t id = save_card(m_vault, "vocab", "x");
    // Grade 1 on a new card puts it in state 2 but counts no lapse, since nothing learned was
    // forgotten. The same grade on the second review moves lapses/repetitions from 0/1 to 1/2.
    const NextState first = review(id, 1, "2025-03-01 00:00:00");
    EXPECT_EQ(first.fsrs_state, 2);
    EXPECT_EQ(value(m_vault, "SELECT lapses || '/' || repetition_count FROM user_saved_items"), "0/1");
    review(id, 1, "2025-03-04 00:00:00");
    EXPECT_EQ(value(m_vault, "SELECT lapses || '/' || repetition_count FROM user_saved_items"), "1/2");
}

TEST_F(CardStore, CountsAtTheTopOfTheirRangeStayThereInsteadOfWrapping)
{
    const std::int64_t id = save_card(m_vault, "vocab", "x");
    review(id, 3, "2025-03-01 00:00:00");
    // Both counters are set to the largest signed 64-bit value. The first review is needed so that
    // grade 1 below would raise lapses as well as repetitions; a plain addition in SQLite would
    // turn the overflowing result into a floating-point number.
    exec(m_vault, "UPDATE user_saved_items SET repetition_count = 9223372036854775807, "
                  "lapses = 9223372036854775807 WHERE id = " +
                      std::to_string(id));
    review(id, 1, "2025-03-04 00:00:00");
    EXPECT_EQ(value(m_vault, "SELECT lapses || '/' || repetition_count FROM user_saved_items"),
              "9223372036854775807/9223372036854775807");
}

TEST_F(CardStore, ElapsedDaysAreWholeSecondsOverADayAndNeverNegative)
{
    const std::int64_t id = save_card(m_vault, "vocab", "x");
    review(id, 3, "2025-03-01 00:00:00");
    // Kept as the starting point that is restored before each case.
    auto memory = (*m_vault.get_item(id))->memory;
    ASSERT_TRUE(memory.has_value());

    struct Case
    {
        std::string now;
        float elapsed_days;
    };
    // The first time is cut to whole seconds, giving 86399 of 86400 and so just under one day;
    // rounding it up would give a full day. The second is 172800 seconds, exactly 2 days. The
    // third lies before the last review and is raised from -2 days to 0.
    const Case cases[] = {
        {"2025-03-01 23:59:59.999", 86399.0f / 86400.0f}, // same day: below one day
        {"2025-03-03 00:00:00", 2.0f},
        {"2025-02-27 00:00:00", 0.0f}, // last review in the future
    };
    for (const auto &c : cases) {
        // Each review overwrites the memory and the last review, so without this reset the second
        // case would start from the result of the first.
        exec(m_vault, "UPDATE user_saved_items SET stability = " + std::to_string(memory->stability) +
                          ", difficulty = " + std::to_string(memory->difficulty) +
                          ", last_review = '2025-03-01 00:00:00' WHERE id = " + std::to_string(id));
        // std::to_string writes six decimals, so the restored values can differ slightly from the
        // original ones. Reading the card again gives the scheduler the same numbers the vault
        // will load.
        const Memory stored = *(*m_vault.get_item(id))->memory;
        EXPECT_EQ(review(id, 4, c.now), m_fsrs.schedule(stored, 4, c.elapsed_days)) << c.now;
    }
}

TEST_F(CardStore, AnUnreadableLastReviewFailsTheReviewAndWritesNothing)
{
    const std::int64_t id = save_card(m_vault, "vocab", "x");
    // The planted text holds double quotes and an accented letter. The message must escape the
    // quotes with a backslash and leave the letter as it is.
    exec(m_vault,
         "UPDATE user_saved_items SET last_review = 'hôm qua \"7h\"' WHERE id = " + std::to_string(id));
    const auto before = schedule_of(id);
    auto next = m_vault.record_review(id, 3, m_fsrs, at("2025-03-01 00:00:00"));
    ASSERT_FALSE(next.ok());
    EXPECT_TRUE(next.error().is_data_error());
    EXPECT_EQ(next.error().message(), "Mốc thời gian không đọc được ở user_saved_items.last_review (dòng " +
                                          std::to_string(id) + "): \"hôm qua \\\"7h\\\"\"" + TIMESTAMP_HELP);
    // The review fails as a whole: neither the counters nor the unreadable text itself may change.
    EXPECT_EQ(schedule_of(id), before);
}

TEST_F(CardStore, AnUnreadableNextReviewFailsEveryReadOfTheCardNamingColumnRowAndText)
{
    const std::int64_t id = save_card(m_vault, "vocab", "x");
    exec(m_vault, "UPDATE user_saved_items SET next_review = 'soon\\' || char(10) || char(27) WHERE id = " +
                      std::to_string(id));
    const std::string expected = "Mốc thời gian không đọc được ở user_saved_items.next_review (dòng " +
                                 std::to_string(id) + "): \"soon\\\\\\n\\u{1b}\"" + TIMESTAMP_HELP;
    auto by_key = m_vault.find_by_key("vocab", "x");
    ASSERT_FALSE(by_key.ok());
    EXPECT_EQ(by_key.error().message(), expected);
    ItemFilter every_card;
    // Asks for cards whatever their due time, so that the planted row is part of the listing. One
    // unreadable row then fails the whole listing instead of being left out.
    every_card.include_not_due = true;
    auto due = m_vault.due_items(at("2030-01-01 00:00:00"), every_card);
    ASSERT_FALSE(due.ok());
    EXPECT_EQ(due.error().message(), expected);
}

TEST_F(CardStore, ANullRequiredColumnFailsTheReadWithAConversionError)
{
    const std::int64_t id = save_card(m_vault, "vocab", "x");
    exec(m_vault, "UPDATE user_saved_items SET level = NULL WHERE id = " + std::to_string(id));
    auto card = m_vault.get_item(id);
    ASSERT_FALSE(card.ok());
    EXPECT_EQ(card.error().kind(), VaultError::Kind::conversion);
    // The message names the column by its position in the vault's own query, so adding or moving a
    // column there can change this text.
    EXPECT_EQ(card.error().message(), "cannot read column 7 (level) as text: it holds NULL");
}

TEST_F(CardStore, ReviewingACardThatIsNotStoredFailsWithNoRows)
{
    // A row of another user is read by the fuzzed review but not written: nothing to report either.
    const std::int64_t foreign = save_card(m_vault, "vocab", "x");
    exec(m_vault, "UPDATE user_saved_items SET user_id = 'someone' WHERE id = " + std::to_string(foreign));
    // schedule_of selects by id alone, so it still sees the row after its user has changed.
    const auto before = schedule_of(foreign);
    const UtcDateTime now = at("2025-03-01 00:00:00");
    // Id 42 is not stored, and the foreign row is tried with fuzzing on and off. All four calls
    // have run by the time the loop starts, so the final comparison covers them together.
    const Result<NextState> attempts[] = {
        m_vault.record_review(42, 3, m_fsrs, now),
        m_vault.record_review_fuzzed(42, 3, m_fsrs, now, true, 10),
        m_vault.record_review_fuzzed(foreign, 3, m_fsrs, now, true, 10),
        m_vault.record_review_fuzzed(foreign, 3, m_fsrs, now, false, 10),
    };
    for (const auto &next : attempts) {
        ASSERT_FALSE(next.ok());
        EXPECT_EQ(next.error().kind(), VaultError::Kind::no_rows);
        EXPECT_EQ(next.error().message(), "query returned no rows");
    }
    EXPECT_EQ(schedule_of(foreign), before);
}

TEST_F(CardStore, ADueTimeBeyondTheYear9999IsAnErrorNotAWrongDate)
{
    const std::int64_t id = save_card(m_vault, "vocab", "x");
    const auto before = schedule_of(id);
    // The due date would be 10000-01-07, which the timestamp format with its four-digit year
    // cannot hold. The stored row must stay as it was, last review and counts included.
    auto next = m_vault.record_review(id, 4, m_fsrs, at("9999-12-30 00:00:00")); // 8 days later is year 10000
    ASSERT_FALSE(next.ok());
    EXPECT_TRUE(next.error().is_data_error());
    EXPECT_EQ(schedule_of(id), before);
}

TEST_F(CardStore, AFuzzedReviewSpreadsTheDueTimeAndLeavesTheIntervalColumn)
{
    const std::int64_t id = save_card(m_vault, "vocab", "食べる");
    // The interval 7.5 is a marker: a plain review overwrites that column, as the 2.0 in an
    // earlier test shows, while a fuzzed one must leave it.
    exec(m_vault, "UPDATE user_saved_items SET stability = 30, difficulty = 5, repetition_count = 4, "
                  "last_review = '2025-01-01 00:00:00', srs_interval = 7.5 WHERE id = " +
                      std::to_string(id));
    const UtcDateTime now = at("2025-02-01 00:00:00");
    auto next = m_vault.record_review_fuzzed(id, 3, m_fsrs, now, true, 10);
    ASSERT_TRUE(next.ok()) << next.error().message();
    // From 1 January to 1 February is 31 days. The returned state carries the scheduler's own
    // interval; the spread goes only into the stored due time.
    EXPECT_EQ(*next, m_fsrs.schedule(Memory{30, 5}, 3, 31));
    ASSERT_GE(next->interval_days, 10U);

    // Repeats the vault's calculation, which is possible because equal inputs give an equal
    // spread. The count passed is the 4 from before this review, although the row holds 5
    // afterwards.
    const std::uint32_t fuzzed = fuzz::fuzzed_interval(next->interval_days, "食べる", 4, 10);
    const auto stored = schedule_of(id);
    // The day count is widened before the multiplication: in 32 bits the product would wrap from
    // 49711 days on.
    EXPECT_EQ(stored[5], format_dt(*now.plus_seconds(std::int64_t{fuzzed} * 86400)));
    EXPECT_EQ(stored[6], "2025-02-01 00:00:00");
    EXPECT_EQ(stored[7], "7.5");
    EXPECT_EQ(stored[8], "2025-02-01 00:00:00");
    EXPECT_EQ(stored[4], "5");

    // With the switch off the due time is the plain interval, and srs_interval still stays.
    auto plain = m_vault.record_review_fuzzed(id, 3, m_fsrs, now, false, 10);
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(schedule_of(id)[5], format_dt(*now.plus_seconds(std::int64_t{plain->interval_days} * 86400)));
    EXPECT_EQ(schedule_of(id)[7], "7.5");
}

// Builds a state in which only the update stamp and the last review vary. Passing std::nullopt
// leaves the last review unset while stability and difficulty stay filled, which the test for
// clearing the memory relies on.
SyncedState synced(const std::string &updated_at,
                   std::optional<std::string> last_review = "2025-03-01 00:00:00")
{
    SyncedState state;
    state.stability = 3;
    state.difficulty = 5.5;
    state.fsrs_state = 1;
    state.repetition_count = 2;
    state.lapses = 1;
    if (last_review) {
        state.last_review = at(*last_review);
    }
    state.due = at("2025-03-04 12:00:00");
    state.updated_at = at(updated_at);
    return state;
}

TEST_F(CardStore, ASyncedStateWinsOverAReviewedRowOnlyWhenStrictlyNewer)
{
    const std::int64_t id = save_card(m_vault, "vocab", "x");
    review(id, 3, "2025-03-01 00:00:00");
    // Gives the row a stamp of its own, later than the review, so that the comparison is seen to
    // use updated_at and not last_review.
    exec(m_vault,
         "UPDATE user_saved_items SET updated_at = '2025-03-02 00:00:00' WHERE id = " + std::to_string(id));
    const auto before = schedule_of(id);

    // An equal stamp loses, so applying a state a second time to a reviewed row changes nothing.
    // Losing is a success with false, not an error.
    auto same = m_vault.apply_synced_state(id, synced("2025-03-02 00:00:00"));
    ASSERT_TRUE(same.ok());
    EXPECT_FALSE(*same);
    EXPECT_FALSE(*m_vault.apply_synced_state(id, synced("2025-03-01 23:59:59.999")));
    EXPECT_EQ(schedule_of(id), before);

    auto newer = m_vault.apply_synced_state(id, synced("2025-03-02 00:00:01"));
    ASSERT_TRUE(newer.ok());
    EXPECT_TRUE(*newer);
    // The row takes over the state's values, and its stamp is the state's own rather than the time
    // of applying, so later comparisons still use the time at which the state was made.
    EXPECT_EQ(schedule_of(id),
              (std::vector<std::string>{"3.0", "5.5", "1", "1", "2", "2025-03-04 12:00:00",
                                        "2025-03-01 00:00:00", "3.0", "2025-03-02 00:00:01"}));
}

TEST_F(CardStore, ARowNeverReviewedTakesASyncedStateWhateverItsStamp)
{
    // Only a row with neither a last review nor repetitions counts as never reviewed.
    struct Case
    {
        std::string last_review; // SQL literal
        int repetitions;
        bool applied;
    };
    // The local stamp of 2030 is newer than the state's, so comparing stamps alone would refuse
    // all three. Only the first row, with neither a review nor repetitions, takes the state.
    const Case cases[] = {
        {"NULL", 0, true},
        {"NULL", 3, false},
        {"'2025-03-01 00:00:00'", 0, false},
    };
    for (const Case &c : cases) {
        // The pointer difference is the index of the case, giving the keys k0, k1 and k2 and so a
        // separate card for each.
        const std::int64_t id = save_card(m_vault, "vocab", "k" + std::to_string(&c - cases));
        exec(m_vault, "UPDATE user_saved_items SET updated_at = '2030-01-01 00:00:00', last_review = " +
                          c.last_review + ", repetition_count = " + std::to_string(c.repetitions) +
                          " WHERE id = " + std::to_string(id));
        auto applied = m_vault.apply_synced_state(id, synced("2025-03-02 00:00:00"));
        ASSERT_TRUE(applied.ok()) << applied.error().message();
        EXPECT_EQ(*applied, c.applied) << c.last_review << " " << c.repetitions;
        EXPECT_EQ(schedule_of(id)[8], c.applied ? "2025-03-02 00:00:00" : "2030-01-01 00:00:00");
    }
}

TEST_F(CardStore, ASyncedStateWithoutLastReviewClearsTheMemoryAndTheInterval)
{
    const std::int64_t id = save_card(m_vault, "vocab", "x");
    review(id, 3, "2025-03-01 00:00:00");
    // The stamp of 2026 is newer than the review, so the state is applied. Its stability of 3 does
    // not make a memory, because a memory also needs a last review.
    ASSERT_TRUE(*m_vault.apply_synced_state(id, synced("2026-01-01 00:00:00", std::nullopt)));
    const auto stored = schedule_of(id);
    EXPECT_EQ(stored[6], "NULL");
    EXPECT_EQ(stored[7], "0.0");
    EXPECT_FALSE((*m_vault.get_item(id))->memory.has_value());
}

TEST_F(CardStore, AnUnreadableOrMissingLocalStampLetsTheSyncedStateWin)
{
    const std::int64_t a = save_card(m_vault, "vocab", "a");
    const std::int64_t b = save_card(m_vault, "vocab", "b");
    exec(m_vault, "UPDATE user_saved_items SET updated_at = 'garbage' WHERE id = " + std::to_string(a));
    exec(m_vault, "UPDATE user_saved_items SET updated_at = NULL WHERE id = " + std::to_string(b));
    // Neither local stamp gives a time to compare with. The call must still succeed and take the
    // state, even one from the year 2000, unlike a review, which fails on an unreadable
    // last_review.
    EXPECT_TRUE(*m_vault.apply_synced_state(a, synced("2000-01-01 00:00:00")));
    EXPECT_TRUE(*m_vault.apply_synced_state(b, synced("2000-01-01 00:00:00")));
}

TEST_F(CardStore, ApplyingASyncedStateToAMissingRowReportsFalseAndWritesNothing)
{
    // A missing row gives the same false as a state that lost the comparison, so the caller cannot
    // tell them apart by the result. No card is created for it.
    auto applied = m_vault.apply_synced_state(99, synced("2025-03-02 00:00:00"));
    ASSERT_TRUE(applied.ok());
    EXPECT_FALSE(*applied);
    EXPECT_EQ(value(m_vault, "SELECT COUNT(*) FROM user_saved_items"), "0");
}

TEST_F(CardStore, DeletingCountsTheRowsRemoved)
{
    // The same key under two types makes two cards, so the deletion has to match both parts.
    // Deleting again reports 0 rather than an error.
    save_card(m_vault, "kanji", "日");
    save_card(m_vault, "vocab", "日");
    auto deleted = m_vault.delete_item("kanji", "日");
    ASSERT_TRUE(deleted.ok());
    EXPECT_EQ(*deleted, 1);
    EXPECT_EQ(*m_vault.delete_item("kanji", "日"), 0);
    EXPECT_TRUE(m_vault.find_by_key("vocab", "日")->has_value());
}

} // namespace
} // namespace tanviro
