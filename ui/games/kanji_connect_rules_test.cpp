/*
 * Checks the kanji pairing rules on small hand-made records, cards and selections, with no model
 * or network. The builder tests flatten the pairs to strings, so ids, order and texts are compared
 * in one go. The selection test feeds each result of tapped() into the next tap and judges it
 * every time, as a running game would.
 */
#include "games/kanji_connect_rules.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::games;

namespace {

// The meaning is made from the kanji and stored as the Vietnamese one, so a test can tell which
// record a pair came from when it asks for "vi".
KanjiDTO kanjiRecord(const QString &ch, QStringList hanViet, QStringList on = {}, QStringList kun = {})
{
    KanjiDTO record;
    record.ch = ch;
    record.hanViet = std::move(hanViet);
    record.onReadings = std::move(on);
    record.kunReadings = std::move(kun);
    record.meaningsVi = {QStringLiteral("nghĩa ") + ch};
    return record;
}

Card kanjiCard(const QString &ch, std::optional<QString> hanViet, CardKind kind = CardKind::kanji)
{
    Card card;
    card.itemKey = QStringLiteral("kanji:") + ch;
    card.kind = kind;
    card.expression = ch;
    card.hanViet = std::move(hanViet);
    return card;
}

// Writes a pair as id:kanji=hanViet/reading, for example "0:日=nhật/ひ"; nothing follows the slash
// when the reading is empty.
QStringList pairTexts(const QList<KanjiPair> &pairs)
{
    QStringList texts;
    for (const KanjiPair &pair : pairs)
        texts.append(QStringLiteral("%1:%2=%3/%4").arg(pair.id).arg(pair.kanji, pair.hanViet, pair.reading));
    return texts;
}

TEST(KanjiConnectRules, LevelRecordsMakeOnePairPerKanjiFromTheFirstUsableRecord)
{
    const std::vector<KanjiDTO> records = {
        kanjiRecord("日", {" \t", "nhật"}, {"ニチ"}, {"ひ"}), // first entry blank: skipped
        kanjiRecord("月", {}),                                // no reading at all
        kanjiRecord("日", {"\u3000nhật\u3000"}, {}, {"ひ"}),  // the first usable 日
        kanjiRecord("日", {"nhựt"}, {"ジツ"}),                // 日 is taken
        kanjiRecord("山", {"sơn"}),                           // neither on nor kun
        kanjiRecord("川", {"xuyên\n"}, {"セン"}, {"かわ"}),   // line breaks stay
    };
    // The kept records stand at places 2, 4 and 5 of the input, yet the ids run 0, 1, 2. The first
    // 日 was dropped for its blank entry and so did not block the third record.
    EXPECT_EQ(pairTexts(levelPairs(records, QStringLiteral("vi"))),
              (QStringList{"0:日=nhật/ひ", "1:山=sơn/", "2:川=xuyên\n/セン"}));
    EXPECT_EQ(levelPairs(records, QStringLiteral("vi")).first().meaning, "nghĩa 日");
}

TEST(KanjiConnectRules, LessonKanjiCardsKeepRepeatsAndDropCardsWithoutAReading)
{
    const QList<Card> deck = {kanjiCard("日", "nhật"),       kanjiCard("語", "ngữ", CardKind::vocab),
                              kanjiCard("月", std::nullopt), kanjiCard("火", " "),
                              kanjiCard("日", "\tnhật"),     kanjiCard("水", "thủy")};
    // The vocabulary card goes although it has a reading. Both 日 cards stay and differ only by id,
    // because lessonPairs() does not look for repeats.
    EXPECT_EQ(pairTexts(lessonPairs(deck)), (QStringList{"0:日=nhật/", "1:日=nhật/", "2:水=thủy/"}));
}

TEST(KanjiConnectRules, BoardsSpeechAndLabels)
{
    QList<KanjiPair> pool;
    for (int id = 0; id < 10; ++id)
        pool.append(KanjiPair{id, QStringLiteral("k%1").arg(id), QStringLiteral("h"), QString(), QString()});
    EXPECT_EQ(nextBoard(pool).size(), 4);
    // Dropping eight of ten pairs leaves ids 8 and 9, so the board is short rather than padded.
    EXPECT_EQ(nextBoard(pool.mid(8)).size(), 2);
    EXPECT_TRUE(nextBoard({}).isEmpty());

    EXPECT_EQ(connectSpeech(KanjiPair{0, "日", "nhật", "ニチ", ""}), "日、ニチ");
    EXPECT_EQ(connectSpeech(KanjiPair{0, "日", "nhật", "", ""}), "日");
    EXPECT_EQ(hanVietLabel(QStringLiteral("nhật")), "NHẬT");
}

TEST(KanjiConnectRules, TapsToggleOrMoveASelectionAndOnlyTwoSidesAreJudged)
{
    struct Tap
    {
        ConnectSide side;
        int id;
        ConnectSelection after;
        ConnectJudgement judgement;
    };
    // The steps build on each other: the selection expected after one tap is where the next tap
    // starts, so their order matters.
    const std::vector<Tap> taps = {
        {ConnectSide::kanji, 1, {1, std::nullopt}, ConnectJudgement::open},
        {ConnectSide::kanji, 1, {std::nullopt, std::nullopt}, ConnectJudgement::open}, // toggled off
        {ConnectSide::kanji, 2, {2, std::nullopt}, ConnectJudgement::open},
        {ConnectSide::kanji, 3, {3, std::nullopt}, ConnectJudgement::open}, // moved
        {ConnectSide::hanviet, 2, {3, 2}, ConnectJudgement::wrong},
        {ConnectSide::hanviet, 3, {3, 3}, ConnectJudgement::match},
        {ConnectSide::hanviet, 3, {3, std::nullopt}, ConnectJudgement::open},
    };
    ConnectSelection selection;
    for (size_t i = 0; i < taps.size(); ++i) {
        // Streaming the index names the failing step, which helps because one wrong step can make
        // the later ones fail too.
        selection = tapped(selection, taps[i].side, taps[i].id);
        EXPECT_EQ(selection, taps[i].after) << i;
        EXPECT_EQ(judge(selection), taps[i].judgement) << i;
    }
}

} // namespace
