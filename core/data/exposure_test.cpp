/*
 * Runs the exposure ledger, the holds and the admission of new items against a vault and checks
 * that the in-memory Ledger and the database tables agree. Each ledger test loads a Ledger, passes
 * it to the vault calls that change it, then compares its entries with SQL reads or with a second
 * load. Times are fixed strings, so day changes, retry times and hold ends fall on exact seconds.
 * Two tests make a write fail midway to show that neither side keeps part of a batch.
 */
#include "data/plan_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tanviro {
namespace {

using namespace spacing;
using exposure::ItemPair;
using exposure::Ledger;
using exposure::Shown;
using testing::at;
using testing::exec;
using testing::new_card;
using testing::rows;
using testing::value;

// The helpers report a failed call as a test failure and return an empty value, so a test goes on
// to its own checks instead of dereferencing an error.
class ExposureLedger : public testing::VaultFileTest
{
protected:
    // Loading also writes: it ends holds that have run out at `now` or belong to another session,
    // so both arguments matter to the hold tests.
    Ledger load(const char *session = "s1", const char *now = "2026-03-01 10:00:00")
    {
        auto ledger = vault().load_ledger(session, at(now));
        EXPECT_TRUE(ledger.ok()) << ledger.error().message();
        return ledger.ok() ? *ledger : Ledger{};
    }
    // Updates `ledger` in place. `day` is passed separately from `now` and decides when the daily
    // counts restart; a keep_log of 0 leaves the log untrimmed.
    exposure::ShownBatch show(Ledger &ledger, std::vector<Shown> items,
                              const char *now = "2026-03-01 10:00:00", const char *day = "2026-03-01",
                              std::int64_t keep_log = 0)
    {
        auto batch = vault().note_shown(ledger, items, at(now), day, keep_log);
        EXPECT_TRUE(batch.ok()) << batch.error().message();
        return batch.ok() ? *batch : exposure::ShownBatch{};
    }
    // One line of total/recall/context/day/retry/surface, with '-' for no retry time.
    // "2/1/1/2026-03-01/-/" is two showings, one of each kind, no retry and no hold, hence the
    // empty last field. The key goes into the SQL unescaped, so it must not contain a quote.
    std::string table_state(const std::string &key)
    {
        return value(vault(), "SELECT shown_total || '/' || recall_today || '/' || context_today || '/' || "
                              "day_key || '/' || IFNULL(retry_after, '-') || '/' || hold_surface FROM "
                              "user_item_exposure WHERE item_key = '" +
                                  key + "'");
    }
};

// The default mode counts towards recall_today; ghep_cau counts towards context_today.
Shown shown(const std::string &key, Mode mode = Mode::nhac_lai, Surface surface = Surface::lesson)
{
    return {"vocab", key, Outcome::hien, surface, mode};
}

TEST_F(ExposureLedger, ShowingsCountPerDayAndOrdinalsNeverRepeat)
{
    Ledger ledger = load();
    EXPECT_EQ(ledger.next_seq, 1);
    EXPECT_TRUE(ledger.entries.empty());

    // The same item twice in one batch takes two ordinals: "a" gets 1 and 2, "b" gets 3. The
    // second showing must build on the first one's counts, and last_shown_seq ends at 2.
    const auto batch = show(ledger, {shown("a"), shown("a", Mode::ghep_cau), shown("b")});
    EXPECT_EQ(batch.first_seq, 1);
    EXPECT_EQ(batch.last_seq, 3);
    EXPECT_EQ(ledger.next_seq, 4);
    const Exposure *a = ledger.get("vocab", "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->shown_total, 2U);
    EXPECT_EQ(a->recall_today, 1U);
    EXPECT_EQ(a->context_today, 1U);
    EXPECT_EQ(a->last_shown_seq, 2);
    EXPECT_EQ(table_state("a"), "2/1/1/2026-03-01/-/");

    // A new day key restarts the daily counts while the total runs on: recall becomes 1 rather
    // than 2, context drops from 1 to 0, and shown_total reaches 3.
    show(ledger, {shown("a")}, "2026-03-02 08:00:00", "2026-03-02");
    EXPECT_EQ(table_state("a"), "3/1/0/2026-03-02/-/");
    EXPECT_EQ(ledger.get("vocab", "a")->recall_today, 1U);
    EXPECT_EQ(ledger.get("vocab", "a")->context_today, 0U);

    for (int i = 0; i < 6; ++i) {
        show(ledger, {shown("c")}, "2026-03-02 09:00:00", "2026-03-02", -1); // negative: keep everything
    }
    // 3 + 1 + 6 showings. The first two calls used keep_log 0, so neither zero nor a negative
    // value trims.
    EXPECT_EQ(value(vault(), "SELECT COUNT(*) FROM user_encounter_log"), "10");
    // The eleventh showing is logged before the trim, so the three rows kept include it.
    show(ledger, {shown("c")}, "2026-03-02 09:00:00", "2026-03-02", 3);
    EXPECT_EQ(rows(vault(), "SELECT id FROM user_encounter_log ORDER BY id"),
              (std::vector<std::vector<std::string>>{{"9"}, {"10"}, {"11"}}));
    // Trimming does not reset the ordinals: the highest id left is 11, so the next is 12.
    EXPECT_EQ(load().next_seq, 12);
    EXPECT_EQ(load().entries, ledger.entries);

    // An empty batch is an error here, whereas claim and release accept an empty list and do
    // nothing.
    auto empty = vault().note_shown(ledger, {}, at("2026-03-02 09:00:00"), "2026-03-02", 0);
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(empty.error().message(), "items rỗng trong note_shown");
}

// note_shown is all or nothing, in the tables and in the ledger.
TEST_F(ExposureLedger, AFailedShowingLeavesTablesAndLedgerUnchanged)
{
    Ledger ledger = load();
    show(ledger, {shown("a")});
    const Ledger before = ledger;
    fail_writes_of("user_item_exposure", "boom");
    // "a" comes before the failing "boom", so there is earlier work in the batch to undo. The log
    // must still hold its single row and "a" its single showing.
    auto failed = vault().note_shown(ledger, std::vector<Shown>{shown("a"), shown("boom")},
                                     at("2026-03-01 11:00:00"), "2026-03-01", 1);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(ledger.entries, before.entries);
    EXPECT_EQ(ledger.next_seq, before.next_seq);
    EXPECT_EQ(value(vault(), "SELECT COUNT(*) FROM user_encounter_log"), "1");
    EXPECT_EQ(table_state("a"), "1/1/0/2026-03-01/-/");
}

// Follows one item through grading, a wrong answer, a right answer and a new showing, to pin which
// step sets the retry time and which one clears it.
TEST_F(ExposureLedger, GradesOutcomesAndRetries)
{
    Ledger ledger = load();
    const ItemPair a{"vocab", "a"};
    ASSERT_TRUE(vault().note_graded(ledger, a, 3, "2026-03-01").ok()); // never shown: nothing written
    EXPECT_EQ(value(vault(), "SELECT COUNT(*) FROM user_item_exposure"), "0");

    show(ledger, {shown("a")});
    ASSERT_TRUE(vault().note_graded(ledger, a, 3, "2026-03-01").ok());
    EXPECT_EQ(ledger.get("vocab", "a")->graded_rating, 3);
    EXPECT_EQ(ledger.get("vocab", "a")->last_outcome, Outcome::cham);

    // The wrong answer at 10:00 sets the retry to 10:25. The right answer at 10:05 neither moves
    // it to 10:30 nor clears it; only last_outcome changes.
    ASSERT_TRUE(vault().note_outcome(ledger, a, Outcome::sai, at("2026-03-01 10:00:00"), 25).ok());
    ASSERT_TRUE(vault().note_outcome(ledger, a, Outcome::dung, at("2026-03-01 10:05:00"), 25).ok());
    EXPECT_EQ(table_state("a"), "1/1/0/2026-03-01/2026-03-01 10:25:00/");
    EXPECT_EQ(ledger.get("vocab", "a")->retry_after, at("2026-03-01 10:25:00"));
    // The retry time itself counts as due: one second earlier the list is empty, at 10:25:00 it
    // holds the item.
    EXPECT_TRUE(ledger.retry_due(at("2026-03-01 10:24:59")).empty());
    EXPECT_EQ(ledger.retry_due(at("2026-03-01 10:25:00")), (std::vector<ItemPair>{a}));
    EXPECT_EQ(load().get("vocab", "a")->last_outcome, Outcome::dung);

    // 23:00 plus 120 minutes passes the end of year 9999. That is a data error, and the earlier
    // retry time must survive it.
    auto too_far = vault().note_outcome(ledger, a, Outcome::sai, at("9999-12-31 23:00:00"), 120);
    ASSERT_FALSE(too_far.ok());
    EXPECT_TRUE(too_far.error().is_data_error());
    EXPECT_EQ(ledger.get("vocab", "a")->retry_after, at("2026-03-01 10:25:00"));

    // Showing the item again clears the retry and, on the same day, raises recall to 2. The rating
    // stays.
    show(ledger, {shown("a")}, "2026-03-01 10:30:00");
    EXPECT_EQ(table_state("a"), "2/2/0/2026-03-01/-/");
    EXPECT_EQ(ledger.get("vocab", "a")->graded_rating, 3);
}

// Unreadable text in stored rows falls back to a default or to no value, but a number out of range
// fails the whole load.
TEST_F(ExposureLedger, LenientLoadAndEncounterLog)
{
    exec(vault(),
         "INSERT INTO user_item_exposure (item_type, item_key, last_surface, last_outcome, last_shown_at) "
         "VALUES ('vocab', 'odd', 'foo', '', 'not a time')");
    // The first row is unreadable in every field but its key; the second is valid and uses the
    // 'T...Z' form of time.
    exec(vault(),
         "INSERT INTO user_encounter_log (shown_at, item_type, item_key, surface, mode, outcome) VALUES "
         "('broken', 'thing', 'k', 'nowhere', 'x', 'SAI'), ('2026-03-01T10:00:00Z', 'kanji', 'k2', "
         "'review', 'on_tap', 'sai')");
    // In a ledger entry an unknown surface or time becomes empty, and an empty outcome becomes
    // hien.
    const Ledger ledger = load();
    const Exposure *odd = ledger.get("vocab", "odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->last_surface, std::nullopt);
    EXPECT_EQ(odd->last_outcome, Outcome::hien);
    EXPECT_EQ(odd->last_shown_at, std::nullopt);
    // Two log rows give 3; the exposure row has no part in the next ordinal.
    EXPECT_EQ(ledger.next_seq, 3);

    // A negative limit returns the whole log, newest first, so the valid row with id 2 leads.
    const auto log = *vault().recent_encounters(-1);
    ASSERT_EQ(log.size(), 2U);
    EXPECT_EQ(log[0], (spacing::LoggedEncounter{"k2", spacing::ItemType::kanji, "2026-03-01", 2,
                                                at("2026-03-01 10:00:00"), Surface::review, Mode::on_tap,
                                                Outcome::sai}));
    // A log record has no empty fields, so each unreadable one takes a fixed default, such as
    // midnight of 2026-01-01 for the time. Outcomes are matched by case: 'SAI' is not sai and
    // becomes hien.
    EXPECT_EQ(log[1], (spacing::LoggedEncounter{"k", spacing::ItemType::vocab, "2026-01-01", 1,
                                                at("2026-01-01 00:00:00"), Surface::passive_new,
                                                Mode::gioi_thieu, Outcome::hien}));
    EXPECT_EQ(vault().recent_encounters(1)->size(), 1U);

    // A negative total cannot be a count, so the load reports a conversion error instead of
    // substituting a default.
    exec(vault(), "UPDATE user_item_exposure SET shown_total = -1");
    auto out_of_range = vault().load_ledger("s1", at("2026-03-01 10:00:00"));
    ASSERT_FALSE(out_of_range.ok());
    EXPECT_EQ(out_of_range.error().kind(), VaultError::Kind::conversion);
}

// Walks two items through claim, refusal, renewal, expiry, a change of session and release.
TEST_F(ExposureLedger, HoldsAreContestedBySurfacesOfOneSession)
{
    Ledger lesson = load("s1");
    const std::vector<ItemPair> items = {{"vocab", "a"}, {"vocab", "b"}};
    const auto ten = at("2026-03-01 10:00:00");
    // A 20 minute hold taken at 10:00 ends at 10:20. The result lists positions in `items`, not
    // keys.
    EXPECT_EQ(*vault().claim(lesson, items, Surface::lesson, ten, 20), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(*vault().claim(lesson, items, Surface::review, at("2026-03-01 10:05:00"), 20),
              (std::vector<std::size_t>{}));
    EXPECT_EQ(lesson.get("vocab", "a")->hold_surface, Surface::lesson);
    // The same surface renews; after the end the other surface wins.
    EXPECT_EQ(*vault().claim(lesson, {items.data(), 1}, Surface::lesson, at("2026-03-01 10:10:00"), 20),
              (std::vector<std::size_t>{0}));
    EXPECT_EQ(lesson.get("vocab", "a")->hold_until, at("2026-03-01 10:30:00"));
    // At 10:20 the hold on "b" has just ended, and the end itself counts as free, so review gets
    // position 1. "a" was renewed to 10:30 and stays with lesson.
    EXPECT_EQ(*vault().claim(lesson, items, Surface::review, at("2026-03-01 10:20:00"), 20),
              (std::vector<std::size_t>{1}));

    // Both holds still had time left at 10:21, so it is the different session that ends them.
    Ledger other = load("s2", "2026-03-01 10:21:00");
    EXPECT_TRUE(other.holds(at("2026-03-01 10:21:00")).empty()); // loading ended the foreign holds
    EXPECT_EQ(*vault().claim(other, items, Surface::passive_due, at("2026-03-01 10:21:00"), 5),
              (std::vector<std::size_t>{0, 1}));
    // The five minute holds end at 10:26. The 30 seconds left at 10:25:30 are reported as 1
    // minute, so the remainder is rounded up, and at 10:26:00 the holds are gone.
    auto holds = other.holds(at("2026-03-01 10:25:30"));
    // Sorted by key so that the comparison does not depend on the order in which holds are
    // returned.
    std::sort(holds.begin(), holds.end(),
              [](const auto &x, const auto &y) { return x.item_key < y.item_key; });
    EXPECT_EQ(holds, (std::vector<exposure::HoldInfo>{{"vocab", "a", Surface::passive_due, 1},
                                                      {"vocab", "b", Surface::passive_due, 1}}));
    EXPECT_TRUE(other.holds(at("2026-03-01 10:26:00")).empty());

    // Releasing for a surface that does not hold the items succeeds and changes nothing.
    ASSERT_TRUE(vault().release(other, items, Surface::lesson).ok()); // not the holder
    EXPECT_EQ(table_state("a").substr(table_state("a").rfind('/') + 1), "passive_due");
    ASSERT_TRUE(vault().release(other, {items.data(), 1}, Surface::passive_due).ok());
    EXPECT_EQ(other.get("vocab", "a")->hold_surface, std::nullopt);
    // "a" was released just before, so one hold, on "b", is left to count; a second call finds
    // none.
    EXPECT_EQ(*vault().release_all(other, Surface::passive_due), 1U);
    EXPECT_EQ(*vault().release_all(other, Surface::passive_due), 0U);
    EXPECT_TRUE(other.holds(at("2026-03-01 10:22:00")).empty());

    // 23:59 plus two minutes leaves the range of dates, which is a data error.
    auto too_long = vault().claim(other, items, Surface::lesson, at("9999-12-31 23:59:00"), 2);
    ASSERT_FALSE(too_long.ok());
    EXPECT_TRUE(too_long.error().is_data_error());
}

// "a" is claimed before "boom" fails, yet neither the table nor the ledger may keep it.
TEST_F(ExposureLedger, AFailedClaimLeavesTheLedgerAsTheTables)
{
    Ledger ledger = load();
    fail_writes_of("user_item_exposure", "boom");
    const std::vector<ItemPair> items = {{"vocab", "a"}, {"vocab", "boom"}};
    ASSERT_FALSE(vault().claim(ledger, items, Surface::lesson, at("2026-03-01 10:00:00"), 20).ok());
    EXPECT_TRUE(ledger.entries.empty());
    EXPECT_EQ(value(vault(), "SELECT COUNT(*) FROM user_item_exposure"), "0");
}

// Covers cards that exist already, a batch with an invalid card, and new cards with and without an
// origin of their own.
TEST_F(ExposureLedger, AdmissionInsertsCardsWithOriginsAndCountsTheDay)
{
    auto existing = new_card("old");
    existing.origin = ItemOrigin{"X", 9};
    ASSERT_TRUE(vault().save_new_item(existing).ok());
    ASSERT_TRUE(vault().save_new_item(new_card("plain")).ok());

    std::vector<NewItem> cards = {new_card("old"), new_card("plain"), new_card("")};
    // One invalid card refuses the batch, and the message counts from 1. "plain" still has no
    // origin afterwards, so the valid cards before it were not processed either.
    auto invalid = vault().admit_new(ItemOrigin{"A", 1}, cards, "2026-03-01", at("2026-03-01 10:00:00"));
    ASSERT_FALSE(invalid.ok());
    EXPECT_EQ(invalid.error().message(), "mục thứ 3 không hợp lệ: item_key rỗng");
    EXPECT_EQ(value(vault(), "SELECT COUNT(*) FROM user_saved_items WHERE origin_course_id IS NULL"), "1");

    // Both keys exist, so no card is added and the day's new_count stays 0. The batch origin fills
    // the gap in "plain" but does not replace X9 on "old".
    EXPECT_EQ(
        *vault().admit_new(ItemOrigin{"A", 1}, {cards.data(), 2}, "2026-03-01", at("2026-03-01 10:00:00")),
        (exposure::AdmitReport{0, 2, 0}));
    EXPECT_EQ(vault().daily_counters("2026-03-01")->new_count, 0);
    EXPECT_EQ(value(vault(), "SELECT GROUP_CONCAT(origin_course_id || origin_lesson_no, ',') FROM "
                             "(SELECT * FROM user_saved_items ORDER BY item_key)"),
              "X9,A1");

    auto own = new_card("own");
    own.origin = ItemOrigin{"B", 2};
    own.reading = "   ";
    own.han_viet = "   ";
    const std::vector<NewItem> fresh = {own, new_card("fresh")};
    // Without a batch origin a card keeps its own, B2, and one that has none is stored with NULL.
    // Both are new, so the day's count rises to 2.
    EXPECT_EQ(*vault().admit_new(std::nullopt, fresh, "2026-03-01", at("2026-03-01 10:00:00")),
              (exposure::AdmitReport{2, 0, 2}));
    EXPECT_EQ(vault().daily_counters("2026-03-01")->new_count, 2);
    // A blank reading is stored as NULL while a blank han_viet is kept as it is. The first review
    // falls at the moment of admission.
    EXPECT_EQ(rows(vault(), "SELECT IFNULL(reading, 'NULL'), han_viet, origin_course_id, next_review FROM "
                            "user_saved_items WHERE item_key = 'own'"),
              (std::vector<std::vector<std::string>>{{"NULL", "   ", "B", "2026-03-01 10:00:00"}}));
    EXPECT_EQ(
        value(vault(), "SELECT IFNULL(origin_course_id, '-') FROM user_saved_items WHERE item_key = 'fresh'"),
        "-");
}

} // namespace
} // namespace tanviro
