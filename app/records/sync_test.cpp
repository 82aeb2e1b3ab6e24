/*
 * Checks how the sync, notebook and wrong-book records are read from and written to JSON. A few
 * valid JSON objects serve as the base, and with() and without() derive variants from them. One
 * table of cases fixes which keys may be absent or null and which path a failed decode reports.
 * The remaining tests look at single records: key names, optional values left out of the output,
 * values the encoder must refuse, and round trips through text.
 */
#include "records/saved_items.h"
#include "records/sync.h"
#include "records/wrong_book.h"

#include "coding/decode_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace tanviro {
namespace {

using namespace tanviro::testing;

// The 250 milliseconds are there on purpose. The text form must keep them as ".250Z" and the
// numeric form as .25, so a coder that drops fractions fails the comparisons below.
const QDateTime kReviewedAt(QDate(2026, 3, 1), QTime(8, 15, 30, 250), Qt::UTC);

// stability is written as the integer 2 although it is read as a floating-point value. due_date
// has no fraction and updated_at has one, so both forms must decode. last_review is left out,
// which is allowed.
const Json cardState = Json::parse(R"({
  "item_key": "vocab:1", "stability": 2, "difficulty": 5.5, "fsrs_state": 1, "reps": 1, "lapses": 0,
  "due_date": "2026-03-03T08:15:30Z", "updated_at": "2026-03-01T08:15:30.250Z"
})");

// The extra "unknown" key means that decoding this reply also shows that unlisted keys are
// ignored.
const Json pushReply = Json::parse(R"({
  "server_time": "2026-03-01T08:15:31.000Z", "logs_accepted": 1, "updated_cards": [], "unknown": 1
})");

// A complete item without addedAt and note, the two values that a later test adds by hand.
const Json savedItem = Json::parse(R"({
  "id": "kanji:学", "kind": "kanji", "key": "学", "title": "学", "subtitle": "ガク", "meaning": "học",
  "level": "N5"
})");

// The question keeps snake-case keys such as "correct_answer", although the entry that wraps it
// uses camel case.
const Json wrongExamQuestion = Json::parse(R"({
  "id": 11, "level": "N3", "task": "t", "task_label": "T", "question_title": "Q", "question": "?",
  "options": ["a", "b"], "correct_answer": 2, "explanation_vi": "…"
})");

// No "picked" here: an entry must decode without it.
const Json wrongEntry = {
    {"question", wrongExamQuestion}, {"wrongCount", 2}, {"lastWrongAt", "2026-03-01T08:15:30Z"}};

// A row holds a name, a decoder and the JSON, plus the expected error path when decoding must
// fail. A row without a path must decode.
TEST(SyncRecords, DecodeFollowsTheRequiredAndOptionalRules)
{
    // This strategy accepts only full date and time text, so the number 1.0 and the bare date
    // "2026-03-01" both fail as server_time.
    const auto rfc = DateStrategy::rfc3339;
    // A missing required key is reported at the object that should hold it: a card without reps
    // gives "updated_cards[0]". A present but unusable value is reported at its own path:
    // stability as text gives "updated_cards[0].stability". Null counts as absent, so it is fine
    // for deleted_cards, while null items fails at "<top>" just as missing items does.
    runDecodeCases({
        {"reply without deleted_cards", decoderOf<SyncPushResponse>(rfc), pushReply},
        {"reply with null deleted_cards", decoderOf<SyncPushResponse>(rfc),
         with(pushReply, "deleted_cards", nullptr)},
        {"reply with empty deleted_cards", decoderOf<SyncPushResponse>(rfc),
         with(pushReply, "deleted_cards", Json::array())},
        {"reply with deleted_cards as text", decoderOf<SyncPushResponse>(rfc),
         with(pushReply, "deleted_cards", "x"), "deleted_cards"},
        {"reply with numeric server_time", decoderOf<SyncPushResponse>(rfc),
         with(pushReply, "server_time", 1.0), "server_time"},
        {"reply with a date-only server_time", decoderOf<SyncPushResponse>(rfc),
         with(pushReply, "server_time", "2026-03-01"), "server_time"},
        {"reply without updated_cards", decoderOf<SyncPushResponse>(rfc), without(pushReply, "updated_cards"),
         "<top>"},
        {"reply with a card state lacking reps", decoderOf<SyncPushResponse>(rfc),
         with(pushReply, "updated_cards", Json::array({without(cardState, "reps")})), "updated_cards[0]"},
        {"reply with a card state whose stability is text", decoderOf<SyncPushResponse>(rfc),
         with(pushReply, "updated_cards", Json::array({with(cardState, "stability", "2")})),
         "updated_cards[0].stability"},
        {"saved pull", decoderOf<SavedPullResponse>(rfc), Json{{"items", Json::array({savedItem})}}},
        {"saved pull with null addedAt", decoderOf<SavedPullResponse>(rfc),
         Json{{"items", Json::array({with(savedItem, "addedAt", nullptr)})}}},
        {"saved pull with a bad addedAt", decoderOf<SavedPullResponse>(rfc),
         Json{{"items", Json::array({with(savedItem, "addedAt", "yesterday")})}}, "items[0].addedAt"},
        {"saved pull with an item lacking title", decoderOf<SavedPullResponse>(rfc),
         Json{{"items", Json::array({without(savedItem, "title")})}}, "items[0]"},
        {"saved pull without items", decoderOf<SavedPullResponse>(rfc), Json::object(), "<top>"},
        {"saved pull with null items", decoderOf<SavedPullResponse>(rfc), Json{{"items", nullptr}}, "<top>"},
        {"wrong book", decoderOf<WrongBookResponse>(rfc), Json{{"items", Json::array({wrongEntry})}}},
        {"wrong book entry with snake-case count", decoderOf<WrongBookResponse>(rfc),
         Json{{"items", Json::array({with(without(wrongEntry, "wrongCount"), "wrong_count", 2)})}},
         "items[0]"},
        {"wrong book entry whose question lacks options", decoderOf<WrongBookResponse>(rfc),
         Json{{"items", Json::array({with(wrongEntry, "question", without(wrongExamQuestion, "options"))})}},
         "items[0].question"},
    });
}

TEST(SyncRecords, ReviewLogStoresTheGradeNameAndLeavesOutNoDuration)
{
    // No duration is passed, so the encoded log must have no key for it. Even a null one would
    // make the comparison below fail.
    const SyncReviewLog log(QStringLiteral("u-1"), QStringLiteral("vocab:1"), Rating::good, kReviewedAt);
    const auto encoded = log.toJson(DateStrategy::rfc3339);
    EXPECT_EQ(
        encoded,
        nlohmann::ordered_json::parse(
            R"({"id":"u-1","item_key":"vocab:1","rating":"good","reviewed_at":"2026-03-01T08:15:30.250Z"})"));
    // Dumping and parsing again sends the record through real text and gives fromJson the JSON
    // type it takes.
    EXPECT_EQ(SyncReviewLog::fromJson(Json::parse(encoded.dump()), DateStrategy::rfc3339), log);

    // The pending queue file keeps the same record with numeric dates; any grade text reads back as written.
    const Json queued = {
        {"id", "u-2"}, {"item_key", "kanji:学"}, {"rating", "meh"}, {"reviewed_at", 1772352930.25}};
    // 1772352930 seconds is 08:15:30 UTC on 1 March 2026, and the .25 is the 250 milliseconds of
    // kReviewedAt. A quarter is exact in binary, so the times can be compared for equality.
    const SyncReviewLog fromQueue = SyncReviewLog::fromJson(queued, DateStrategy::secondsSince1970);
    EXPECT_EQ(fromQueue.rating, "meh");
    EXPECT_EQ(fromQueue.reviewedAt, kReviewedAt);
}

TEST(SyncRecords, PushBodyAlwaysCarriesItsListsAndLeavesOutAbsentValues)
{
    SyncPushRequest request;
    request.clientId = "device-1";
    request.userId = "default_user";
    // Empty lists are written as [], while the unset optional values disappear instead of becoming
    // null. Comparing the whole text also fixes the key order.
    EXPECT_EQ(request.toJson(DateStrategy::rfc3339).dump(),
              R"({"client_id":"device-1","user_id":"default_user","new_logs":[],"local_card_updates":[]})");

    request.lastSyncedAt = kReviewedAt;
    request.deviceType = "macos";
    request.newLogs.push_back(SyncReviewLog("u-1", "vocab:1", Rating::again, kReviewedAt, 1200));
    const auto body = request.toJson(DateStrategy::rfc3339);
    EXPECT_EQ(body["last_synced_at"], "2026-03-01T08:15:30.250Z");
    EXPECT_EQ(body["device_type"], "macos");
    EXPECT_EQ(body["new_logs"][0]["duration_ms"], 1200);
    // device_id was never set, so it stays out even now that the other optional values are
    // present.
    EXPECT_FALSE(body.contains("device_id"));
    EXPECT_EQ(SyncPushRequest::fromJson(Json::parse(body.dump()), DateStrategy::rfc3339), request);
}

TEST(SyncRecords, EncodingRefusesValuesJsonCannotCarry)
{
    // Written as null or as an empty or five-digit date text, these would go
    // out as a state the service cannot read back.
    const CardSyncDTO state = CardSyncDTO::fromJson(cardState, DateStrategy::rfc3339);
    // A valid QDateTime, so a check for validity alone would let it through. It is the five-digit
    // year that the date text cannot hold.
    const QDateTime year10000(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC);
    struct Case
    {
        const char *name;
        std::function<void(SyncPushRequest &)> change;
        // Indexes in the paths are 0 because the request under test holds one card update and one
        // log.
        const char *path;
    };
    const Case cases[] = {
        {"NaN stability", [](SyncPushRequest &r) { r.localCardUpdates[0].stability = std::nan(""); },
         "local_card_updates[0].stability"},
        {"infinite difficulty",
         [](SyncPushRequest &r) {
             r.localCardUpdates[0].difficulty = std::numeric_limits<double>::infinity();
         },
         "local_card_updates[0].difficulty"},
        {"invalid update time", [](SyncPushRequest &r) { r.localCardUpdates[0].updatedAt = QDateTime(); },
         "local_card_updates[0].updated_at"},
        {"due in the year 10000", [&](SyncPushRequest &r) { r.localCardUpdates[0].dueDate = year10000; },
         "local_card_updates[0].due_date"},
        {"invalid review time", [](SyncPushRequest &r) { r.newLogs[0].reviewedAt = QDateTime(); },
         "new_logs[0].reviewed_at"},
        {"invalid last sync", [](SyncPushRequest &r) { r.lastSyncedAt = QDateTime(); }, "last_synced_at"},
    };
    for (const Case &c : cases) {
        // Each case starts from a new request, so a bad value from one case cannot reach the next.
        SyncPushRequest request;
        request.localCardUpdates = {state};
        request.newLogs.push_back(SyncReviewLog("u-1", "vocab:1", Rating::good, kReviewedAt));
        // Encoding the unchanged request first shows that the failure below comes from the change
        // alone.
        EXPECT_NO_THROW((void)request.toJson(DateStrategy::rfc3339)) << c.name;
        c.change(request);
        try {
            (void)request.toJson(DateStrategy::rfc3339);
            // Reached only when nothing was thrown. ADD_FAILURE does not end the test, so the
            // remaining cases still run.
            ADD_FAILURE() << c.name << ": encoded";
        } catch (const RecordEncodeError &error) {
            EXPECT_EQ(error.path(), c.path) << c.name;
        }
    }
    // The numeric date forms carry any valid date.
    CardSyncDTO far = state;
    far.dueDate = year10000;
    EXPECT_NO_THROW((void)far.toJson(DateStrategy::secondsSince1970));
}

TEST(SyncRecords, ReplyDecodesCardStatesAndIgnoresUnknownKeys)
{
    // The braces around the key make a JSON array with one element, not a plain string.
    const Json reply =
        with(with(pushReply, "updated_cards", Json::array({cardState})), "deleted_cards", {"kanji:学"});
    const SyncPushResponse decoded = SyncPushResponse::fromJson(reply, DateStrategy::rfc3339);
    // ASSERT stops the test here when the list is empty, before the element access below.
    ASSERT_EQ(decoded.updatedCards.size(), 1u);
    const CardSyncDTO &state = decoded.updatedCards[0];
    EXPECT_FALSE(state.lastReview.has_value());
    EXPECT_DOUBLE_EQ(state.stability, 2.0);
    EXPECT_EQ(state.updatedAt, kReviewedAt);
    EXPECT_EQ(decoded.deletedCards, QStringList{"kanji:学"});
    EXPECT_FALSE(decoded.sessionActive.has_value());
    // An absent deleted_cards decodes to no value rather than to an empty list.
    EXPECT_FALSE(SyncPushResponse::fromJson(pushReply, DateStrategy::rfc3339).deletedCards.has_value());
}

TEST(SyncRecords, NotebookAndWrongBookBodiesUseCamelCaseKeys)
{
    SavedItemDTO item = SavedItemDTO::fromJson(savedItem, DateStrategy::rfc3339);
    EXPECT_EQ(keysOf(item.toJson(DateStrategy::rfc3339)),
              (std::vector<std::string>{"id", "kind", "key", "title", "subtitle", "meaning", "level"}));
    // The snake-case "added_at" is just an unknown key here: the item still decodes, but addedAt
    // stays empty.
    EXPECT_FALSE(
        SavedItemDTO::fromJson(with(savedItem, "added_at", "2026-03-01T08:15:30Z"), DateStrategy::rfc3339)
            .addedAt.has_value());
    item.addedAt = kReviewedAt;
    item.note = "ghi chú";
    const SavedPushRequest push{"a@x.vn", {item}};
    const auto body = push.toJson(DateStrategy::rfc3339);
    EXPECT_EQ(body["userId"], "a@x.vn");
    EXPECT_EQ(body["items"][0]["addedAt"], "2026-03-01T08:15:30.250Z");
    const SavedPushRequest emptyPush{"a@x.vn", {}};
    EXPECT_EQ(emptyPush.toJson(DateStrategy::rfc3339).dump(), R"({"userId":"a@x.vn","items":[]})");

    const WrongAnswerEntry entry = WrongAnswerEntry::fromJson(wrongEntry, DateStrategy::rfc3339);
    EXPECT_FALSE(entry.picked.has_value());
    EXPECT_FALSE(entry.toJson(DateStrategy::rfc3339).contains("picked"));
    const WrongAnswerEntry pickedFirst =
        WrongAnswerEntry::fromJson(with(wrongEntry, "picked", 0), DateStrategy::rfc3339);
    // Option 0 is a real pick and must not be taken for "nothing picked". An empty optional never
    // equals 0, so this line also proves that the value is set.
    EXPECT_EQ(pickedFirst.picked, 0);
    EXPECT_EQ(pickedFirst.toJson(DateStrategy::iso8601)["lastWrongAt"], "2026-03-01T08:15:30Z");
    const WrongBookPushRequest wrongPush{"a@x.vn", {pickedFirst}};
    const auto wrongBody = wrongPush.toJson(DateStrategy::rfc3339);
    EXPECT_EQ(keysOf(wrongBody["items"][0]),
              (std::vector<std::string>{"question", "picked", "wrongCount", "lastWrongAt"}));
}

} // namespace
} // namespace tanviro
