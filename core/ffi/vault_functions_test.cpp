/*
 * Exercises the vault's exported C functions from end to end, mostly by comparing whole JSON
 * answers and reading cards back afterwards. The fixture installs a vault on a new file before
 * each test, and since the installed vault is process-wide, every later call in the test works on
 * it. Some tests open the same file through SQLite directly to plant a bad value or a trigger that
 * the exported functions cannot create. The batch tests share that setup and check that a batch
 * answers like the single calls, refuses malformed text as a whole and rolls back when the
 * database fails.
 */
#include "c_answer_test_support.h"
#include "temp_folder_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

namespace tanviro::testing {
namespace {

constexpr double kNow = 1700000000.0; // 2023-11-14 22:13:20 UTC
constexpr double kDay = 86400.0;
// These envelopes are compared as text, so key order and the absence of spaces are checked along
// with the values.
const std::string kOk = R"({"success":true,"data":true,"error":null})";
// The call worked but changed nothing as asked: the card already existed, was already gone, or the
// local state won.
const std::string kOkFalse = R"({"success":true,"data":false,"error":null})";
const std::string kOkNull = R"({"success":true,"data":null,"error":null})";

class VaultFunctionsBase : public ::testing::Test
{
protected:
    // The vault of the preceding test stays installed until this init replaces it, so a failed
    // init has to stop the test here; otherwise the test would run on the wrong file.
    void SetUp() override
    {
        ASSERT_EQ(take(tanviro_init_db(m_folder.file("user_vault.sqlite").c_str())),
                  R"({"success":true,"data":"Database initialized successfully","error":null})");
    }

    // Keeps only the data part. A missing card and a failed call both give null here, so tests
    // that care about the difference compare the full answer instead.
    static nlohmann::json state(const char *type, const char *key)
    {
        return take_json(tanviro_vault_state(type, key))["data"];
    }

    // The test framework builds a new fixture object for each test, so no test sees the files of
    // another.
    TempFolder m_folder;
};

using VaultFunctions = VaultFunctionsBase;

TEST_F(VaultFunctions, ReviewOfAMissingCardInsertsItWithDefaultsAndReviewsIt)
{
    // Grade 3 on a new card gives an interval of 2 days, so the stored due time below is
    // 1700000000 + 2 * 86400 = 1700172800.
    EXPECT_EQ(
        take(tanviro_vault_review("vocab", "123", nullptr, nullptr, 3, kNow)),
        R"({"success":true,"data":{"stability":2.3065,"difficulty":2.118104,"interval_days":2,"fsrs_state":1},"error":null})");
    // With no term or level given, the insert uses the key as the term and N5 as the level.
    EXPECT_EQ(
        take(tanviro_vault_state("vocab", "123")),
        R"({"success":true,"data":{"item_type":"vocab","item_key":"123","term_display":"123","reading":null,)"
        R"("han_viet":null,"meaning_vi":null,"level":"N5","stability":2.3065,"difficulty":2.118104,"reps":1,)"
        R"("lapses":0,"fsrs_state":1,"due_unix":1700172800,"last_review_unix":1700000000},"error":null})");

    // Given term and level are used for the insert; a second review builds on the first.
    take(tanviro_vault_review("kanji", "食", "食", "N4", 1, kNow));
    EXPECT_EQ(state("kanji", "食")["term_display"], "食");
    EXPECT_EQ(state("kanji", "食")["level"], "N4");
    // Both reviews use grade 1, yet lapses ends at 1: failing the very first review moves the card
    // to state 1 without counting as a lapse, and only the second failure counts.
    const auto second = take_json(tanviro_vault_review("kanji", "食", nullptr, nullptr, 1, kNow + 2 * kDay));
    EXPECT_EQ(second["data"]["fsrs_state"], 2);
    EXPECT_EQ(state("kanji", "食")["lapses"], 1);
    EXPECT_EQ(state("kanji", "食")["reps"], 2);
}

TEST_F(VaultFunctions, ReviewFailuresAndTheirMessages)
{
    EXPECT_EQ(take(tanviro_vault_review(nullptr, "1", nullptr, nullptr, 3, kNow)),
              failure("item_type/item_key null"));
    // 0 and 5 are the nearest values outside the range, and 255 is the largest a uint8_t can
    // carry.
    for (unsigned grade : {0u, 5u, 255u})
        EXPECT_EQ(
            take(tanviro_vault_review("vocab", "1", nullptr, nullptr, static_cast<uint8_t>(grade), kNow)),
            failure("Rating must be between 1 and 4"));
    // An empty level is present, not absent, and the insert refuses it: nothing is stored.
    EXPECT_EQ(take(tanviro_vault_review("vocab", "1", nullptr, "", 3, kNow)),
              failure("auto-upsert: level rỗng"));
    // The refused insert and the review go together: no half-made card is left behind.
    EXPECT_EQ(take(tanviro_vault_state("vocab", "1")), kOkNull);
}

TEST_F(VaultFunctions, UpsertInsertsOnceAndKeepsTheFirstValues)
{
    // Blank texts are not all treated alike: a reading of spaces is stored as null, while an empty
    // han_viet stays an empty string.
    EXPECT_EQ(take(tanviro_vault_upsert("vocab", "42", "食べる", "  ", "", "ăn", "N5")), kOk);
    EXPECT_EQ(take(tanviro_vault_upsert("vocab", "42", "other", "other", "other", "other", "N1")), kOkFalse);
    // An unreviewed card is due at its insertion time, which the test cannot know beforehand, so
    // due_unix is spliced in from a second read.
    EXPECT_EQ(
        take(tanviro_vault_state("vocab", "42")),
        R"({"success":true,"data":{"item_type":"vocab","item_key":"42","term_display":"食べる","reading":null,)"
        R"("han_viet":"","meaning_vi":"ăn","level":"N5","stability":0,"difficulty":0,"reps":0,"lapses":0,)"
        R"("fsrs_state":0,"due_unix":)" +
            state("vocab", "42")["due_unix"].dump() + R"(,"last_review_unix":null},"error":null})");
}

TEST_F(VaultFunctions, UpsertPassesValidationMessagesBehindItsPrefix)
{
    // A null level is reported in the same words as an empty one.
    EXPECT_EQ(take(tanviro_vault_upsert("vocab", "7", nullptr, nullptr, nullptr, nullptr, nullptr)),
              failure("save_new_item: level rỗng"));
    // Item types are matched with case, so a capital letter is enough to be refused.
    EXPECT_EQ(
        take(tanviro_vault_upsert("Vocab", "7", nullptr, nullptr, nullptr, nullptr, "N5")),
        R"({"success":false,"data":null,"error":"save_new_item: item_type `Vocab` không hợp lệ; phải là một trong [\"vocab\", \"kanji\", \"grammar\"]"})");
    // A key made only of spaces counts as empty.
    EXPECT_EQ(take(tanviro_vault_upsert("grammar", "   ", nullptr, nullptr, nullptr, nullptr, "N5")),
              failure("save_new_item: item_key rỗng"));
    // A null key is caught before the insert is tried, so this message carries no save_new_item
    // prefix.
    EXPECT_EQ(take(tanviro_vault_upsert("grammar", nullptr, nullptr, nullptr, nullptr, nullptr, "N5")),
              failure("item_type/item_key null"));
}

TEST_F(VaultFunctions, DueHonoursLimitFiltersAndOrder)
{
    // Reviewed at kNow with grade 1: due a day later; the plain upserts are due at insertion (now).
    take(tanviro_vault_review("vocab", "a", nullptr, "N5", 1, kNow));
    take(tanviro_vault_review("kanji", "b", nullptr, "N4", 1, kNow));
    take(tanviro_vault_review("vocab", "c", nullptr, "N4", 3, kNow)); // due two days later

    // This is exactly the second at which a and b fall due, so the checks below also pin that a
    // card is due at its due time and not only after it. Card c, due at kNow + 2 * kDay, stays
    // out.
    const double later = kNow + kDay;
    EXPECT_EQ(take(tanviro_vault_due(nullptr, nullptr, 0, kNow)),
              R"({"success":true,"data":[],"error":null})");
    // A limit of 0 means no limit, as the limit of 1 further down shows by cutting the same two
    // cards to one.
    const auto all = take_json(tanviro_vault_due(nullptr, nullptr, 0, later))["data"];
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]["item_key"], "a"); // same due second: lower row id first
    EXPECT_EQ(all[1]["item_key"], "b");
    EXPECT_EQ(take_json(tanviro_vault_due(nullptr, nullptr, 1, later))["data"].size(), 1u);
    // Card c is also N4 and also vocab, but it is not due yet, so each filter leaves a single
    // card.
    EXPECT_EQ(take_json(tanviro_vault_due("N4", nullptr, 0, later))["data"][0]["item_key"], "b");
    EXPECT_EQ(take_json(tanviro_vault_due(nullptr, "vocab", 0, later))["data"][0]["item_key"], "a");
    // Filters that are not valid UTF-8 act as if absent. Three days on, c is due as well, which
    // makes three cards.
    EXPECT_EQ(take_json(tanviro_vault_due("\xff", "\xfe", 0, kNow + 3 * kDay))["data"].size(), 3u);
}

TEST_F(VaultFunctions, ApplyAcceptsBothFormsAndKeepsTheNewerLocalState)
{
    // last_review_unix is left out here, and the object form accepts that as no last review.
    const char *object =
        R"({"stability":3,"difficulty":5.5,"fsrs_state":1,"reps":2,"lapses":0,"due_unix":1700000000,"updated_unix":1700000000})";
    // A missing card is inserted (term = key, level N5) and takes the state.
    EXPECT_EQ(take(tanviro_vault_apply("vocab", "9", object)), kOk);
    auto card = state("vocab", "9");
    EXPECT_EQ(card["term_display"], "9");
    EXPECT_EQ(card["level"], "N5");
    EXPECT_EQ(card["reps"], 2);
    EXPECT_EQ(card["due_unix"], 1700000000.0);
    // No last review: stability and difficulty report 0 whatever was sent.
    EXPECT_EQ(card["stability"], 0);
    EXPECT_EQ(card["last_review_unix"], nullptr);

    // Same update time: the local row wins. One second later: the synced state wins.
    EXPECT_EQ(take(tanviro_vault_apply("vocab", "9", "[4,6,2,3,1,1700100000,1699990000,1700000000]")),
              kOkFalse);
    // The array form is positional: stability, difficulty, fsrs_state, reps, lapses, due, last
    // review, update time. The fraction in 1699990000.7 is dropped on storing, so 1699990000 is
    // read back.
    EXPECT_EQ(take(tanviro_vault_apply("vocab", "9", "[4,6.25,2,3,1,1700100000,1699990000.7,1700000001]")),
              kOk);
    card = state("vocab", "9");
    EXPECT_EQ(card["stability"], 4);
    EXPECT_EQ(card["difficulty"], 6.25);
    EXPECT_EQ(card["fsrs_state"], 2);
    EXPECT_EQ(card["lapses"], 1);
    EXPECT_EQ(card["last_review_unix"], 1699990000.0);

    const std::string invalid = failure("invalid state_json");
    // In order: no text, bytes that are not UTF-8, an array of seven values instead of eight, reps
    // written as 2.0 where an integer is required, and a trailing comma.
    for (
        const char *text :
        {static_cast<const char *>(nullptr), "\xff", "[3,5.5,1,2,0,1700000000,1700000000]",
         R"({"stability":3,"difficulty":5.5,"fsrs_state":1,"reps":2.0,"lapses":0,"due_unix":1,"updated_unix":1})",
         R"({"stability":3,"difficulty":5.5,"fsrs_state":1,"reps":2,"lapses":0,"due_unix":1,"updated_unix":1,})"})
        EXPECT_EQ(take(tanviro_vault_apply("vocab", "9", text)), invalid);
    // An unknown field such as item_key is ignored, and an explicit null for the last review is as
    // good as leaving it out.
    EXPECT_EQ(take(tanviro_vault_apply(
                  "vocab", "9",
                  R"({"item_key":"x","stability":1,"difficulty":2,"fsrs_state":1,"reps":2,)"
                  R"("lapses":0,"due_unix":1,"last_review_unix":null,"updated_unix":1800000000})")),
              kOk);
}

TEST_F(VaultFunctions, ARegisteredButNeverReviewedCardTakesAnyEarlierSyncedState)
{
    // A deck load registers the card (stamped now), then the pull brings an older history.
    take(tanviro_vault_upsert("vocab", "42", "語", nullptr, nullptr, nullptr, "N5"));
    const char *history =
        R"({"stability":9,"difficulty":4,"fsrs_state":2,"reps":6,"lapses":1,"due_unix":1790100000,)"
        R"("last_review_unix":1789000000,"updated_unix":1790000000})";
    // The synced state replaces the card's memory but not its texts: reps becomes 6 while the term
    // from the upsert remains.
    EXPECT_EQ(take(tanviro_vault_apply("vocab", "42", history)), kOk);
    EXPECT_EQ(state("vocab", "42")["reps"], 6);
    EXPECT_EQ(state("vocab", "42")["term_display"], "語");

    // Once reviewed here, the later-wins tie rule holds again.
    take(tanviro_vault_review("vocab", "7", nullptr, nullptr, 3, kNow));
    // The two states are stamped one second before the review and at the same second. Both lose,
    // so reps stays 1 instead of becoming 5.
    EXPECT_EQ(take(tanviro_vault_apply("vocab", "7", "[4,6,2,5,1,1700100000,1699990000,1699999999]")),
              kOkFalse);
    EXPECT_EQ(take(tanviro_vault_apply("vocab", "7", "[4,6,2,5,1,1700100000,1699990000,1700000000]")),
              kOkFalse);
    EXPECT_EQ(state("vocab", "7")["reps"], 1);
}

TEST_F(VaultFunctions, ApplyOnAMissingCardThatCannotBeInsertedFailsBehindItsPrefix)
{
    // The state itself is valid; it is the implied insert that fails, hence the auto-upsert
    // prefix, the same one a review uses when its insert is refused.
    EXPECT_EQ(
        take(tanviro_vault_apply("Vocab", "9", "[3,5.5,1,2,0,1700000000,null,1700000000]")),
        R"({"success":false,"data":null,"error":"auto-upsert: item_type `Vocab` không hợp lệ; phải là một trong [\"vocab\", \"kanji\", \"grammar\"]"})");
    // Reading does not check the item type: an unknown type simply finds no card.
    EXPECT_EQ(take(tanviro_vault_state("Vocab", "9")), kOkNull);
}

TEST_F(VaultFunctions, AnUnreadableStoredTimeFailsEveryReadWithTheVaultMessageAlone)
{
    take(tanviro_vault_upsert("vocab", "broken", nullptr, nullptr, nullptr, nullptr, "N5"));
    // Another program wrote a date the vault does not read; it sorts before every real date.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(m_folder.file("user_vault.sqlite").c_str(), &db), SQLITE_OK);
    // The result is kept and checked after closing, so a failed assertion does not leave this
    // second connection open on the vault's file.
    const int written =
        sqlite3_exec(db, "UPDATE user_saved_items SET next_review = '01/03/2025' WHERE item_key = 'broken'",
                     nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(written, SQLITE_OK);

    // The message names the column, the row number and the stored text. It is the same for all
    // three calls below, with no prefix of the calling function.
    const std::string expected =
        R"({"success":false,"data":null,"error":"Mốc thời gian không đọc được ở user_saved_items.next_review )"
        R"((dòng 1): \"01/03/2025\". Dạng chuẩn là 'YYYY-MM-DD HH:MM:SS' theo giờ UTC; ISO-8601 (dấu 'T', )"
        R"(giây lẻ, hậu tố 'Z' hoặc '+07:00') cũng đọc được. Giá trị này không được đoán thay, vì đoán sai )"
        R"(một mốc thời gian là viết lại lịch ôn của thẻ."})";
    EXPECT_EQ(take(tanviro_vault_state("vocab", "broken")), expected);
    EXPECT_EQ(take(tanviro_vault_review("vocab", "broken", nullptr, nullptr, 3, kNow)), expected);
    // Dates are ordered as text, and '01/...' sorts before '2023-...', so the broken card counts
    // as due and fails the whole list rather than being skipped.
    EXPECT_EQ(take(tanviro_vault_due(nullptr, nullptr, 0, kNow)), expected);
    // The card is still there to be deleted.
    EXPECT_EQ(take(tanviro_vault_delete("vocab", "broken")), kOk);
}

TEST_F(VaultFunctions, DeleteReportsWhetherACardWentAway)
{
    take(tanviro_vault_upsert("grammar", "g1", "〜ている", nullptr, nullptr, nullptr, "N4"));
    EXPECT_EQ(take(tanviro_vault_delete("grammar", "g1")), kOk);
    // Deleting a card that is not there is a success with false, not an error.
    EXPECT_EQ(take(tanviro_vault_delete("grammar", "g1")), kOkFalse);
    EXPECT_EQ(take(tanviro_vault_state("grammar", "g1")), kOkNull);
    EXPECT_EQ(take(tanviro_vault_delete("grammar", nullptr)), failure("item_type/item_key null"));
}

TEST_F(VaultFunctions, TimesAreWholeSecondsAndUnreadableTimesAreTheEpoch)
{
    // One review time and the last review expected from it. Fractions are cut toward zero, so -1.9
    // is stored as -1 and not -2, and times that cannot be represented become 0.
    struct Case
    {
        double now;
        double stored_last_review;
    };
    const Case cases[] = {
        {kNow + 0.999, kNow},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
        {1e12, 0},                        // beyond the year 9999
        {-62167219201.0, 0},              // one second before the year 0000
        {253402300799.0, 253402300799.0}, // the last second of 9999
        {-1.9, -1},
    };
    int n = 0;
    for (const Case &c : cases) {
        const std::string key = "t" + std::to_string(n++);
        // The card is inserted first so that, after a refused review, the check reads a real card
        // without a last review and not the null of a missing one.
        const auto answer =
            take_json(tanviro_vault_upsert("vocab", key.c_str(), nullptr, nullptr, nullptr, nullptr, "N5"));
        ASSERT_TRUE(answer["success"].get<bool>());
        const auto review = take_json(tanviro_vault_review("vocab", key.c_str(), nullptr, nullptr, 3, c.now));
        // This value marks the one case whose review must fail: grade 3 adds two days to the last
        // second of 9999.
        if (c.stored_last_review == 253402300799.0) {
            // The due time would fall beyond the year 9999: the review fails and writes nothing.
            EXPECT_FALSE(review["success"].get<bool>()) << review.dump();
            EXPECT_EQ(state("vocab", key.c_str())["last_review_unix"], nullptr);
            continue;
        }
        ASSERT_TRUE(review["success"].get<bool>()) << review.dump();
        EXPECT_EQ(state("vocab", key.c_str())["last_review_unix"], c.stored_last_review) << c.now;
    }
}

TEST_F(VaultFunctions, FailedInitKeepsTheEarlierVault)
{
    take(tanviro_vault_upsert("vocab", "kept", nullptr, nullptr, nullptr, nullptr, "N5"));
    // A plain file stands where the path needs a folder, so the vault cannot be created below it.
    std::ofstream(m_folder.file("plain-file")) << "not a folder";
    const std::string answer = take(tanviro_init_db(m_folder.file("plain-file/sub/v.sqlite").c_str()));
    // Only the start of the message is compared; the rest is left open.
    EXPECT_EQ(answer.rfind(R"({"success":false,"data":null,"error":"Failed to open vault: )", 0), 0u)
        << answer;
    EXPECT_EQ(state("vocab", "kept")["item_key"], "kept");

    // A later successful init replaces it.
    ASSERT_EQ(take_json(tanviro_init_db(m_folder.file("second.sqlite").c_str()))["success"], true);
    EXPECT_EQ(take(tanviro_vault_state("vocab", "kept")), kOkNull);
}

} // namespace
} // namespace tanviro::testing

namespace tanviro::testing {
namespace {

// A separate fixture class gives the batch tests their own suite name while keeping the same
// setup.
class VaultBatch : public VaultFunctionsBase
{
};

// One operation of a batch and the same operation as a call of its own function.
struct BatchCall
{
    nlohmann::json operation;
    // Deferred, so that the whole list can be built before the first call touches the vault.
    std::function<char *()> call;
};

// A null argument becomes a JSON null in the operation. Reading, han_viet and meaning_vi are null
// in the call but absent from the operation, so the two forms must mean the same. The lambda keeps
// the bare pointers, so the arguments must outlive it, as string literals do.
BatchCall upsert_call(const char *type, const char *key, const char *term, const char *level)
{
    return {{{"op", "upsert"},
             {"item_type", type ? nlohmann::json(type) : nlohmann::json()},
             {"item_key", key},
             {"term_display", term ? nlohmann::json(term) : nlohmann::json()},
             {"level", level ? nlohmann::json(level) : nlohmann::json()}},
            [=] { return tanviro_vault_upsert(type, key, term, nullptr, nullptr, nullptr, level); }};
}

// The function takes the state as text, whereas the operation embeds it as a JSON value. The text
// must therefore parse as JSON, even where the vault is meant to refuse its contents.
BatchCall apply_call(const char *type, const char *key, const char *state_text)
{
    return {{{"op", "apply"},
             {"item_type", type},
             {"item_key", key},
             {"state", state_text ? nlohmann::json::parse(state_text) : nlohmann::json()}},
            [=] { return tanviro_vault_apply(type, key, state_text); }};
}

BatchCall card_call(const char *op, const char *type, const char *key)
{
    // Compared as a string_view because == on two char pointers would compare addresses.
    const bool remove = std::string_view(op) == "delete";
    return {{{"op", op}, {"item_type", type}, {"item_key", key}},
            [=] { return remove ? tanviro_vault_delete(type, key) : tanviro_vault_state(type, key); }};
}

// The same calls made one by one on one vault and as one batch on a fresh vault answer the same
// envelopes, in order.
TEST_F(VaultBatch, EachOperationAnswersAsItsOwnFunction)
{
    const char *history = R"({"stability":9,"difficulty":4,"fsrs_state":2,"reps":6,"lapses":1,)"
                          R"("due_unix":1790100000,"last_review_unix":1789000000,"updated_unix":1790000000})";
    // The order matters, since later entries depend on earlier ones: kanji 食 is created by an
    // apply, deleted, deleted again with false, then read as null. Card 1 is read only after the
    // history has set its due time; before that, due_unix would hold the insertion time and could
    // differ between the two vaults.
    const BatchCall calls[] = {
        upsert_call("vocab", "1", "語", "N5"),
        upsert_call("vocab", "1", "x", "N1"),
        upsert_call("vocab", "2", nullptr, nullptr),
        upsert_call(nullptr, "2", nullptr, "N5"),
        apply_call("vocab", "1", history),
        apply_call("kanji", "食", history),
        apply_call("vocab", "1", history), // the same stamp again: the local row stays
        apply_call("vocab", "3", "[3,5.5,1,2.0,0,1,null,1]"),
        apply_call("vocab", "3", nullptr),
        apply_call("Vocab", "3", "[3,5.5,1,2,0,1,null,1]"),
        card_call("state", "vocab", "1"),
        card_call("state", "vocab", "none"),
        card_call("delete", "kanji", "食"),
        card_call("delete", "kanji", "食"),
        card_call("state", "kanji", "食"),
    };
    nlohmann::json one_by_one = nlohmann::json::array();
    nlohmann::json batch = nlohmann::json::array();
    for (const BatchCall &call : calls) {
        one_by_one.push_back(take_json(call.call()));
        batch.push_back(call.operation);
    }
    // Switching vaults has to wait until the single calls are done, so that the batch starts on an
    // empty file just as they did.
    ASSERT_EQ(take_json(tanviro_init_db(m_folder.file("batch.sqlite").c_str()))["success"], true);
    const auto answer = take_json(tanviro_vault_batch(batch.dump().c_str()));
    // Refused operations do not fail the batch: each failure sits in its own entry of data, and
    // the operations after it still run.
    ASSERT_EQ(answer["success"], true) << answer.dump();
    EXPECT_EQ(answer["error"], nullptr);
    ASSERT_EQ(answer["data"].size(), std::size(calls));
    for (std::size_t i = 0; i < std::size(calls); ++i)
        EXPECT_EQ(answer["data"][i], one_by_one[i]) << "operation " << i << ": " << batch[i].dump();
    // What the refused operations did not write, the others did.
    EXPECT_EQ(state("vocab", "1")["reps"], 6);
    // None of the refused applies left an automatically inserted card behind.
    EXPECT_EQ(state("vocab", "3"), nullptr);
}

TEST_F(VaultBatch, RefusedTextsChangeNothing)
{
    const std::string invalid = failure("invalid batch_json");
    // Covers bad encoding, wrong shapes, an unknown op, a numeric key, a state given as text,
    // repeated keys at either depth and a trailing comma. Such texts fail as a whole, unlike a
    // well-formed state with bad values, which fails only its own operation.
    const char *texts[] = {
        nullptr,
        "\xff",
        "",
        "{}",
        "[1]",
        "[{}]",
        R"([{"op":"insert","item_type":"vocab","item_key":"1"}])",
        R"([{"op":"delete","item_type":"vocab","item_key":1}])",
        R"([{"op":"apply","item_type":"vocab","item_key":"1","state":"[1,2,1,1,0,1,null,1]"}])",
        R"([{"op":"delete","item_type":"vocab","item_type":"kanji","item_key":"1"}])",
        R"([{"op":"upsert","item_type":"vocab","item_key":"9","level":"N5"},)"
        R"({"op":"apply","item_type":"vocab","item_key":"9","state":{"reps":1,"reps":2}}])",
        R"([{"op":"delete","item_type":"vocab","item_key":"1"}],)",
    };
    for (const char *text : texts)
        EXPECT_EQ(take(tanviro_vault_batch(text)), invalid) << (text ? text : "NULL");
    // One of the texts begins with a valid upsert of this card, so its absence shows that a fault
    // in a later operation also keeps the earlier ones from taking effect.
    EXPECT_EQ(take(tanviro_vault_state("vocab", "9")), kOkNull);
    EXPECT_EQ(take(tanviro_vault_batch("[]")), R"({"success":true,"data":[],"error":null})");
}

TEST_F(VaultBatch, AFailureOfTheDatabaseRollsTheWholeBatchBack)
{
    take(tanviro_vault_upsert("vocab", "kept", "語", nullptr, nullptr, nullptr, "N5"));
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(m_folder.file("user_vault.sqlite").c_str(), &db), SQLITE_OK);
    // The trigger fires only for the key 'boom', so the first two operations of the batch succeed
    // before the third meets a database error.
    const int created =
        sqlite3_exec(db,
                     "CREATE TRIGGER refuse BEFORE INSERT ON user_saved_items "
                     "WHEN NEW.item_key = 'boom' BEGIN SELECT RAISE(ABORT, 'refused here'); END",
                     nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(created, SQLITE_OK);

    const auto answer = take_json(
        tanviro_vault_batch(R"([{"op":"upsert","item_type":"vocab","item_key":"new","level":"N5"},)"
                            R"({"op":"delete","item_type":"vocab","item_key":"kept"},)"
                            R"({"op":"upsert","item_type":"vocab","item_key":"boom","level":"N5"}])"));
    EXPECT_EQ(answer["success"], false);
    // The error belongs to the whole answer, but still carries the prefix of the operation that
    // failed.
    EXPECT_EQ(answer["error"], "save_new_item: refused here");
    // Both earlier operations are undone: the insert of new and the delete of kept.
    EXPECT_EQ(take(tanviro_vault_state("vocab", "new")), kOkNull);
    EXPECT_EQ(state("vocab", "kept")["term_display"], "語");
}

// A state synced before any deck knew the card leaves a placeholder row; a later upsert gives it
// its texts (never its memory), and every other row keeps what it has.
TEST_F(VaultBatch, UpsertFillsOnlyThePlaceholderOfASyncedCard)
{
    take(tanviro_vault_apply("vocab", "100000", "[9,4,2,6,1,1790100000,1789000000,1790000000]"));
    // This row has no reading, but its term differs from its key. The batch below offers it one,
    // and it must still stay null, because a row is filled as a whole or not at all.
    take(tanviro_vault_upsert("vocab", "200000", "語", nullptr, nullptr, "từ", "N4"));
    const auto answer = take_json(tanviro_vault_batch(
        R"([{"op":"upsert","item_type":"vocab","item_key":"100000","term_display":"学生","reading":"がくせい",)"
        R"("han_viet":"HỌC SINH","meaning_vi":"học sinh","level":"N4"},)"
        R"({"op":"upsert","item_type":"vocab","item_key":"200000","term_display":"other","reading":"x",)"
        R"("meaning_vi":"other","level":"N1"}])"));
    // Filling a placeholder answers false too, because no card was inserted; false therefore does
    // not prove that the row is unchanged.
    ASSERT_EQ(answer["data"], nlohmann::json::parse(R"([{"success":true,"data":false,"error":null},)"
                                                    R"({"success":true,"data":false,"error":null}])"));
    const auto filled = state("vocab", "100000");
    EXPECT_EQ(filled["term_display"], "学生");
    EXPECT_EQ(filled["reading"], "がくせい");
    EXPECT_EQ(filled["han_viet"], "HỌC SINH");
    EXPECT_EQ(filled["meaning_vi"], "học sinh");
    EXPECT_EQ(filled["level"], "N4");
    EXPECT_EQ(filled["reps"], 6);
    EXPECT_EQ(filled["last_review_unix"], 1789000000.0);
    const auto kept = state("vocab", "200000");
    EXPECT_EQ(kept["term_display"], "語");
    EXPECT_EQ(kept["reading"], nullptr);
    EXPECT_EQ(kept["level"], "N4");
    // Once filled, the row is no placeholder any more.
    take(tanviro_vault_upsert("vocab", "100000", "別", nullptr, nullptr, "khác", "N1"));
    EXPECT_EQ(state("vocab", "100000")["term_display"], "学生");
}

} // namespace
} // namespace tanviro::testing
