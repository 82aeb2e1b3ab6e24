/*
 * Checks the bridge against the real library at three levels: fixed envelope texts run through the
 * decoding functions, conversions between cards and vault records, and live calls that calculate,
 * store, list and delete. Expected scheduling numbers mostly come from calling the C function
 * directly, so the bridge is compared with the library rather than with copied constants. The open
 * vault belongs to the process and its ready flag is never cleared. The two tests that expect no
 * vault therefore have to run before the first test that builds an OpenVault, which definition
 * order gives when all run in one process.
 */
#include "bridge/core_bridge.h"
#include "records/sync.h"

#include <tanviro/tanviro.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace tanviro;

namespace {

// One fixed instant in whole UTC seconds. The record tests repeat it as the literal 1700000000, so
// both have to change together.
const QDateTime kBridgeNow = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);

// The key is the full "type:key" text and is not checked against `kind`, which lets the splitting
// test pass keys without a usable prefix. The memory starts as never reviewed.
Card makeCard(const QString &itemKey, CardKind kind, const QString &level = QStringLiteral("N5"))
{
    Card card;
    card.itemKey = itemKey;
    card.kind = kind;
    card.expression = QStringLiteral("日");
    card.reading = QStringLiteral("にち");
    card.meaning = QStringLiteral("ngày");
    card.level = level;
    card.memory = MemoryState::fresh(kBridgeNow);
    return card;
}

// Calls the C function without going through calculateFsrs, so a mistake in how the bridge builds
// its arguments shows up as a difference between the two results. A decoding failure is recorded
// and a default state returned, because gtest's ASSERT macros cannot be used in a function that
// returns a value.
FsrsNextState rawCalculate(int rating, quint32 hasMemory, float stability, float difficulty, float elapsed)
{
    char *text =
        tanviro_calculate_fsrs(static_cast<uint8_t>(rating), hasMemory, stability, difficulty, elapsed);
    // QByteArray copies the characters, and the result is fully decoded before the library's text
    // is released on the next line.
    auto result = CoreBridge::envelope::readFsrsNextState(QByteArray(text));
    tanviro_free_string(text);
    EXPECT_TRUE(result.ok());
    return result.ok() ? result.value() : FsrsNextState{};
}

// A vault opened in a temporary folder for the duration of one test.
struct OpenVault
{
    // Constructed before the constructor body runs, so the folder exists when the vault path is
    // built. It is removed when the test's OpenVault goes out of scope.
    QTemporaryDir dir;
    OpenVault()
    {
        auto opened = CoreBridge::initializeVault(dir.filePath(QStringLiteral("user_vault.sqlite")));
        // EXPECT instead of ASSERT, since gtest's fatal assertions do not work in constructors.
        // The test body therefore still runs after a failed opening.
        EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error().message.toStdString());
        if (opened.ok()) {
            EXPECT_EQ(opened.value(), QStringLiteral("Database initialized successfully"));
        }
    }
};

} // namespace

// Separates a readable envelope that reports failure from one that cannot be read. A missing or
// null `data` under `success: true` counts as a library error with the message "unknown", while a
// missing or non-boolean `success` is a decoding error.
TEST(CoreBridgeEnvelope, ReadingRules)
{
    using K = CoreBridgeError::Kind;
    const struct
    {
        const char *text;
        bool ok;
        // Compared for failing rows only; the successful row just fills the field.
        K kind;
        const char *message;
    } cases[] = {
        {R"({"success":true,"data":{"stability":2.3065,"difficulty":2.1,"interval_days":2,"fsrs_state":1},"error":null})",
         true, K::libraryError, ""},
        {R"({"success":true,"data":null,"error":null})", false, K::libraryError, "unknown"},
        {R"({"success":true})", false, K::libraryError, "unknown"},
        {R"({"success":false,"data":null,"error":"Vault not initialized — call tanviro_init_db first"})",
         false, K::libraryError, "Vault not initialized — call tanviro_init_db first"},
        {R"({"success":false,"error":"writer broke"})", false, K::libraryError, "writer broke"},
        {R"({"success":false,"data":null,"error":null})", false, K::libraryError, "unknown"},
    };
    for (const auto &c : cases) {
        const auto result = CoreBridge::envelope::readFsrsNextState(QByteArray(c.text));
        ASSERT_EQ(result.ok(), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(result.error().kind, c.kind) << c.text;
            EXPECT_EQ(result.error().message, QString::fromUtf8(c.message)) << c.text;
        }
    }
    // Each text breaks a different rule: no JSON at all, no `success`, a `success` of the wrong
    // type, data lacking required fields, and an array in place of an object. The wording of the
    // message is left open; it just has to be non-empty.
    for (const char *undecodable : {"not json", R"({"data":null})", R"({"success":"yes"})",
                                    R"({"success":true,"data":{"stability":1}})", R"([true])"}) {
        const auto result = CoreBridge::envelope::readFsrsNextState(QByteArray(undecodable));
        ASSERT_FALSE(result.ok()) << undecodable;
        EXPECT_EQ(result.error().kind, K::decoding) << undecodable;
        EXPECT_FALSE(result.error().message.isEmpty());
    }
}

TEST(CoreBridgeEnvelope, ConjugationSuccessWithoutDataIsNoResult)
{
    // The same text is a failure for readFsrsNextState. Here null data is a valid answer, so the
    // result is ok and holds an empty optional.
    const auto none = CoreBridge::envelope::readConjugation(R"({"success":true,"data":null,"error":null})");
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none.value().has_value());
    const auto some = CoreBridge::envelope::readConjugation(
        R"({"success":true,"data":{"group":"ichidan","forms":[{"name":"te","expression":"食べて","reading":"たべて"}]},"error":null})");
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(some.ok() && some.value().has_value());
    EXPECT_EQ(some.value()->form(QStringLiteral("te"))->expression, QStringLiteral("食べて"));
    EXPECT_FALSE(some.value()->form(QStringLiteral("masu")).has_value());
}

// A split needs text on both sides of the first colon. "vocab:12:34" gives type "vocab" and key
// "12:34", but "kanji:" and ":abc" have an empty half, so the whole text becomes the key and the
// type comes from the card's kind.
TEST(CoreBridgeItemId, SplitsAtTheFirstColonOrFallsBackToTheKind)
{
    const struct
    {
        const char *itemKey;
        CardKind kind;
        const char *type;
        const char *key;
    } cases[] = {
        {"kanji:日", CardKind::kanji, "kanji", "日"},     {"vocab:12:34", CardKind::vocab, "vocab", "12:34"},
        {"plain", CardKind::grammar, "grammar", "plain"}, {"kanji:", CardKind::kanji, "kanji", "kanji:"},
        {":abc", CardKind::vocab, "vocab", ":abc"},
    };
    for (const auto &c : cases) {
        const VaultItemId id = VaultItemId::of(makeCard(QString::fromUtf8(c.itemKey), c.kind));
        EXPECT_EQ(id, (VaultItemId{QString::fromUtf8(c.type), QString::fromUtf8(c.key)})) << c.itemKey;
    }
}

TEST(CoreBridgeRecords, VaultItemStateConversions)
{
    // Leaves out the optional fields and uses a type that matches no card kind. The card then
    // falls back to vocab as its kind, yet keeps "phrase" in its key, so the record's identity
    // survives the conversion.
    const auto sparse = VaultItemState::fromJson(nlohmann::json::parse(
        R"({"item_type":"phrase","item_key":"x1","term_display":"言","level":"N3","stability":0,"difficulty":0,
            "reps":0,"lapses":0,"fsrs_state":0,"due_unix":1700000000})"));
    EXPECT_FALSE(sparse.reading || sparse.hanViet || sparse.meaningVi || sparse.lastReviewUnix);
    const Card card = sparse.card();
    EXPECT_EQ(card.itemKey, QStringLiteral("phrase:x1"));
    EXPECT_EQ(card.kind, CardKind::vocab);
    EXPECT_TRUE(card.reading.isEmpty());
    EXPECT_TRUE(card.meaning.isEmpty());
    EXPECT_FALSE(card.memory.isReviewed());
    EXPECT_EQ(card.memory.due, kBridgeNow);

    Card emptyTexts = makeCard(QStringLiteral("vocab:1"), CardKind::vocab);
    emptyTexts.reading.clear();
    emptyTexts.meaning.clear();
    // Empty texts are treated differently: an empty reading becomes no value, whereas an empty
    // meaning stays present as an empty string.
    const VaultItemState fromCard = VaultItemState::fromCard(emptyTexts);
    EXPECT_FALSE(fromCard.reading.has_value());
    EXPECT_EQ(fromCard.meaningVi, QString());
    EXPECT_EQ(VaultItemState::fromJson(fromCard.toJson()), fromCard);
}

TEST(CoreBridgeCalculateFsrs, MemoryCountsByLastReviewNotByRepetitions)
{
    const FsrsNextState firstReview = rawCalculate(3, 0, 0, 0, 0);
    EXPECT_NEAR(firstReview.stability, 2.3065, 1e-4);

    // Repetitions, stability and difficulty are all filled in but there is no last review, so
    // these numbers must have no influence on the result.
    MemoryState repsWithoutReview = MemoryState::fresh(kBridgeNow);
    repsWithoutReview.reps = 3;
    repsWithoutReview.stability = 50;
    repsWithoutReview.difficulty = 9;
    auto unreviewed = CoreBridge::calculateFsrs(Rating::good, repsWithoutReview, kBridgeNow);
    ASSERT_TRUE(unreviewed.ok());
    EXPECT_EQ(unreviewed.value(), firstReview) << "a card never reviewed schedules a first review";

    MemoryState reviewedNoReps = repsWithoutReview;
    reviewedNoReps.reps = 0;
    // 36 * 3600 = 129600 seconds, and 129600 / 86400 = 1.5 days. The values 1.5, 50 and 9 are
    // exact as floats, so rounding cannot separate the two calls.
    reviewedNoReps.lastReview = kBridgeNow.addSecs(-36 * 3600);
    auto reviewed = CoreBridge::calculateFsrs(Rating::good, reviewedNoReps, kBridgeNow);
    ASSERT_TRUE(reviewed.ok());
    EXPECT_EQ(reviewed.value(), rawCalculate(3, 1, 50, 9, 1.5f)) << "36 hours are 1.5 elapsed days";
    // Guards against both calls ignoring the memory, which would also make them equal.
    EXPECT_NE(reviewed.value(), firstReview);
}

TEST(CoreBridgeVault, CallsBeforeTheVaultOpensReportTheLibraryMessage)
{
    EXPECT_FALSE(CoreBridge::vaultReady());
    // Card and rating are valid, leaving the unopened vault as the reason for the failure.
    const auto result = CoreBridge::vaultReview(makeCard(QStringLiteral("kanji:日"), CardKind::kanji),
                                                Rating::good, kBridgeNow);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), CoreBridgeError::libraryError(
                                  QStringLiteral("Vault not initialized — call tanviro_init_db first")));
}

TEST(CoreBridgeVault, FailedOpenLeavesTheVaultNotReady)
{
    QTemporaryDir dir;
    // A regular file stands where the path needs a folder, so nothing can be created beneath it
    // and the opening fails without relying on permissions.
    const QString blocker = dir.filePath(QStringLiteral("file"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const auto result = CoreBridge::initializeVault(blocker + QStringLiteral("/sub/user_vault.sqlite"));
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().message.startsWith(QStringLiteral("Failed to open vault: ")));
    EXPECT_FALSE(CoreBridge::vaultReady());
}

TEST(CoreBridgeVault, ReviewStoresTheCardUnderItsTypeAndKey)
{
    OpenVault vault;
    EXPECT_TRUE(CoreBridge::vaultReady());
    const auto reviewed =
        CoreBridge::vaultReview(makeCard(QStringLiteral("kanji:日"), CardKind::kanji, QStringLiteral("N4")),
                                Rating::good, kBridgeNow);
    ASSERT_TRUE(reviewed.ok()) << reviewed.error().message.toStdString();
    EXPECT_EQ(reviewed.value(), rawCalculate(3, 0, 0, 0, 0));

    const auto stored = CoreBridge::vaultState(QStringLiteral("kanji"), QStringLiteral("日"));
    ASSERT_TRUE(stored.ok() && stored.value().has_value());
    EXPECT_EQ(stored.value()->termDisplay, QStringLiteral("日"));
    EXPECT_EQ(stored.value()->level, QStringLiteral("N4"));
    EXPECT_EQ(stored.value()->reps, 1);
    EXPECT_EQ(stored.value()->lastReviewUnix, 1'700'000'000.0);
}

TEST(CoreBridgeVault, CardWithoutLevelOrTermEntersTheVaultByReviewAndByUpsert)
{
    OpenVault vault;
    // Covers a null string and one of spaces only; both have to count as blank.
    for (const QString &blank : {QString(), QStringLiteral("  ")}) {
        Card lessonCard = makeCard(QStringLiteral("vocab:77"), CardKind::vocab, blank);
        const auto reviewed = CoreBridge::vaultReview(lessonCard, Rating::easy, kBridgeNow);
        ASSERT_TRUE(reviewed.ok()) << reviewed.error().message.toStdString();
        auto stored = CoreBridge::vaultState(QStringLiteral("vocab"), QStringLiteral("77"));
        ASSERT_TRUE(stored.ok() && stored.value().has_value());
        EXPECT_EQ(stored.value()->level, QStringLiteral("N5"));
        EXPECT_EQ(stored.value()->fsrsState, 1);
        EXPECT_NEAR(stored.value()->stability, reviewed.value().stability, 1e-4);

        Card upserted = makeCard(QStringLiteral("vocab:78"), CardKind::vocab, blank);
        // Term and level are both blank now. The fallback term is the bare key "78", not the full
        // "vocab:78".
        upserted.expression = blank;
        const auto inserted = CoreBridge::vaultUpsert(upserted);
        ASSERT_TRUE(inserted.ok()) << inserted.error().message.toStdString();
        EXPECT_TRUE(inserted.value());
        stored = CoreBridge::vaultState(QStringLiteral("vocab"), QStringLiteral("78"));
        ASSERT_TRUE(stored.ok() && stored.value().has_value());
        EXPECT_EQ(stored.value()->level, QStringLiteral("N5"));
        EXPECT_EQ(stored.value()->termDisplay, QStringLiteral("78"));
        EXPECT_EQ(stored.value()->meaningVi, upserted.meaning);

        // The next pass uses the same keys, and its upsert reports true only if the card is gone.
        ASSERT_TRUE(CoreBridge::vaultDelete(QStringLiteral("vocab"), QStringLiteral("77")).ok());
        ASSERT_TRUE(CoreBridge::vaultDelete(QStringLiteral("vocab"), QStringLiteral("78")).ok());
    }
}

TEST(CoreBridgeVault, UpsertApplyDueAndDelete)
{
    OpenVault vault;
    const Card card = makeCard(QStringLiteral("vocab:5"), CardKind::vocab);
    ASSERT_TRUE(CoreBridge::vaultUpsert(card).ok());
    EXPECT_TRUE(CoreBridge::vaultUpsert(card).value() == false) << "the second upsert finds the card";

    CardSyncDTO state;
    state.itemKey = card.itemKey;
    state.stability = 3;
    state.difficulty = 5.5;
    state.fsrsState = 1;
    state.reps = 2;
    // One day before the query time, so the listing below includes the card.
    state.dueDate = kBridgeNow.addDays(-1);
    // Later than the insertion stamp the vault gave the card.
    state.updatedAt = QDateTime(QDate(2100, 1, 1), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(nlohmann::json::parse(CoreBridge::syncedStateJson(state).toStdString())["last_review_unix"],
              nlohmann::json());
    const auto applied = CoreBridge::vaultApply(QStringLiteral("vocab"), QStringLiteral("5"), state);
    ASSERT_TRUE(applied.ok()) << applied.error().message.toStdString();
    EXPECT_TRUE(applied.value());

    CardSyncDTO unwritable = state;
    unwritable.stability = std::nan("");
    // Newer than the state just applied, so the refusal cannot be put down to an outdated
    // timestamp.
    unwritable.updatedAt = unwritable.updatedAt.addDays(1);
    EXPECT_EQ(CoreBridge::vaultApply(QStringLiteral("vocab"), QStringLiteral("5"), unwritable).error(),
              CoreBridgeError::decoding(QStringLiteral("synced state json")))
        << "a number JSON cannot hold never reaches the library";

    const auto due = CoreBridge::vaultDue(std::nullopt, QStringLiteral("vocab"), 0, kBridgeNow);
    ASSERT_TRUE(due.ok()) << due.error().message.toStdString();
    ASSERT_EQ(due.value().size(), 1);
    const Card back = due.value().first().card();
    // The vault holds type and key apart; converting back joins them into "vocab:5" again.
    EXPECT_EQ(back.itemKey, card.itemKey);
    EXPECT_EQ(back.memory.reps, 2);
    EXPECT_EQ(back.memory.due, kBridgeNow.addDays(-1));

    EXPECT_TRUE(CoreBridge::vaultDelete(QStringLiteral("vocab"), QStringLiteral("5")).value());
    // Deleting a missing card is a successful call that answers false, not an error.
    EXPECT_FALSE(CoreBridge::vaultDelete(QStringLiteral("vocab"), QStringLiteral("5")).value());
    EXPECT_FALSE(CoreBridge::vaultState(QStringLiteral("vocab"), QStringLiteral("5")).value().has_value());
}

// A noun is a valid question with no answer: the call succeeds and the optional is empty, which
// callers can tell apart from a failed call.
TEST(CoreBridgeConjugate, NonVerbGivesNoResult)
{
    const auto result =
        CoreBridge::conjugate(QStringLiteral("学校"), QStringLiteral("がっこう"), {QStringLiteral("n")});
    ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
    EXPECT_FALSE(result.value().has_value());
}
