/*
 * Checks cards, card kinds, ratings and gloss lookup with GoogleTest. Tests that need a card start
 * from vocabCard, which fills every field, and then blank or alter the few under test, so a change
 * to that fixture shifts many expectations at once. Times are offsets from the fixed kNow and
 * never come from the clock, which keeps the results repeatable.
 */
#include "models/card.h"
#include "models/gloss_lang.h"
#include "models/rating.h"

#include <QSet>
#include <gtest/gtest.h>

#include <cmath>

using namespace tanviro;

namespace {

const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);

Card vocabCard()
{
    Card card;
    card.itemKey = QStringLiteral("vocab:42");
    card.kind = CardKind::vocab;
    card.expression = QStringLiteral("学校");
    card.reading = QStringLiteral("がっこう");
    card.hanViet = QStringLiteral("HỌC HIỆU");
    card.meaning = QStringLiteral("trường học");
    card.glossI18n = {{QStringLiteral("vi"), QStringLiteral("trường học")},
                      {QStringLiteral("en"), QStringLiteral("school")}};
    card.exampleJa = QStringLiteral("学校へ行く");
    card.exampleVi = QStringLiteral("đi đến trường");
    card.level = QStringLiteral("N5");
    card.imagePath = QStringLiteral("/img/42.png");
    card.mnemonic = QStringLiteral("học ở trường");
    card.pos = QStringList{QStringLiteral("noun")};
    // The offsets of 123.456 and -0.987 seconds leave fractions on both dates, so the round trip
    // also shows whether milliseconds survive.
    card.memory = MemoryState{3.25, 5.5, 4, 1, 1, kNow.addMSecs(123'456), kNow.addMSecs(-987)};
    return card;
}

// Sets just the two memory fields that retrievability reads; the rest comes from the fixture.
Card reviewedCard(double stability, const QDateTime &lastReview)
{
    Card card = vocabCard();
    card.memory.stability = stability;
    card.memory.lastReview = lastReview;
    return card;
}

} // namespace

TEST(CardJson, FullCardRoundTripsWithBothDateCodings)
{
    const Card card = vocabCard();
    for (DateStrategy coding : {DateStrategy::secondsSince1970, DateStrategy::secondsSince2001}) {
        // Going through dumped text rather than the json object alone also covers how the doubles
        // are written and parsed.
        const std::string text = card.toJson(coding).dump();
        EXPECT_EQ(Card::fromJson(nlohmann::json::parse(text), coding), card);
    }
}

TEST(CardJson, NeverReviewedCardWithEmptyGlossesOmitsLastReviewAndWritesEmptyObject)
{
    Card card = vocabCard();
    card.memory.lastReview.reset();
    card.glossI18n.clear();
    card.hanViet.reset();
    card.pos.reset();
    const nlohmann::json object = card.toJson();
    EXPECT_FALSE(object["memory"].contains("lastReview"));
    EXPECT_FALSE(object.contains("hanViet"));
    EXPECT_FALSE(object.contains("pos"));
    EXPECT_TRUE(object["glossI18n"].is_object());
    EXPECT_TRUE(object["glossI18n"].empty());
    // Equality covers absent fields too, so an omitted key must come back as none and the empty
    // object as an empty map.
    EXPECT_EQ(Card::fromJson(object), card);
}

TEST(CardJson, DatesAreSecondsSince1970Or2001)
{
    Card card = vocabCard();
    // 978307200 is the start of 2001 counted from 1970, so this instant, ten seconds later, reads
    // 978307210 in one coding and 10 in the other.
    card.memory.due = QDateTime::fromSecsSinceEpoch(978'307'200 + 10, Qt::UTC);
    EXPECT_DOUBLE_EQ(card.toJson(DateStrategy::secondsSince1970)["memory"]["due"].get<double>(),
                     978'307'210.0);
    EXPECT_DOUBLE_EQ(card.toJson(DateStrategy::secondsSince2001)["memory"]["due"].get<double>(), 10.0);
}

TEST(CardJson, RequiredKeysMissingOrMistypedFailWhileOptionalNullsDecodeAsNone)
{
    const nlohmann::json good = vocabCard().toJson();
    // Each key is tried both erased and set to null, since both must be refused. A fresh copy of
    // the good object is broken each time, so one failure cannot hide another.
    for (const char *key : {"glossI18n", "memory", "level", "itemKey", "kind"}) {
        nlohmann::json missing = good;
        missing.erase(key);
        EXPECT_THROW(Card::fromJson(missing), RecordDecodeError) << key;
        nlohmann::json null = good;
        null[key] = nullptr;
        EXPECT_THROW(Card::fromJson(null), RecordDecodeError) << key;
    }
    nlohmann::json wrongType = good;
    wrongType["reading"] = 7;
    EXPECT_THROW(Card::fromJson(wrongType), RecordDecodeError);
    nlohmann::json boolReps = good;
    // A JSON boolean must not slip through as the number 1.
    boolReps["memory"]["reps"] = true;
    EXPECT_THROW(Card::fromJson(boolReps), RecordDecodeError);
    nlohmann::json unknownKind = good;
    unknownKind["kind"] = "Vocab";
    EXPECT_THROW(Card::fromJson(unknownKind), RecordDecodeError);

    // Optional keys accept null and absence alike, even lastReview inside memory, and the extra
    // key is passed over.
    nlohmann::json nulls = good;
    nulls["pos"] = nullptr;
    nulls.erase("hanViet");
    nulls["memory"]["lastReview"] = nullptr;
    nulls["somethingElse"] = 1;
    const Card decoded = Card::fromJson(nulls);
    EXPECT_FALSE(decoded.pos.has_value());
    EXPECT_FALSE(decoded.hanViet.has_value());
    EXPECT_FALSE(decoded.memory.isReviewed());
}

TEST(CardJson, ArrayOfCardsFailsAsAWholeOnOneBadCard)
{
    nlohmann::json array = nlohmann::json::array({vocabCard().toJson(), vocabCard().toJson()});
    EXPECT_EQ(array.get<std::vector<Card>>().size(), 2u);
    // The vector is decoded card by card through from_json, so the exception from the second one
    // ends the whole call and no partial list comes back.
    array[1].erase("glossI18n");
    EXPECT_THROW(array.get<std::vector<Card>>(), RecordDecodeError);
}

TEST(CardEquality, MemoryTakesPartInEqualityAndHash)
{
    const Card a = vocabCard();
    Card b = a;
    EXPECT_EQ(qHash(a), qHash(b));
    b.memory.reps += 1;
    EXPECT_NE(a, b);
    // The copy a and the new vocabCard() fall together while b, one repetition ahead, stays apart:
    // three go in and two remain.
    EXPECT_EQ(QSet<Card>({a, b, vocabCard()}).size(), 2);
}

TEST(CardKindAndRating, RawValuesAreExact)
{
    EXPECT_EQ(cardKindFromRawValue(QStringLiteral("kanji")), CardKind::kanji);
    EXPECT_FALSE(cardKindFromRawValue(QStringLiteral("Vocab")).has_value());
    // 0 and 5 lie just outside the accepted range of 1 to 4.
    EXPECT_FALSE(ratingFromRawValue(0).has_value());
    EXPECT_FALSE(ratingFromRawValue(5).has_value());
    EXPECT_EQ(ratingFromRawValue(4), Rating::easy);
    EXPECT_EQ(ratingRawValue(Rating::again), 1);
    EXPECT_EQ(ratingServiceName(Rating::good), QStringLiteral("good"));
    EXPECT_STREQ(ratingLabelKey(Rating::good), "Remembered");

    EXPECT_EQ(nlohmann::json(Rating::hard), nlohmann::json(2));
    EXPECT_EQ(nlohmann::json(4).get<Rating>(), Rating::easy);
    // The text "good" is refused although ratingServiceName returns it, because JSON carries a
    // rating as its number; 2.5 fails for not being whole.
    for (const char *bad : {"0", "5", "\"good\"", "true", "null", "2.5"})
        EXPECT_THROW(nlohmann::json::parse(bad).get<Rating>(), RecordDecodeError) << bad;
}

TEST(CardRetrievability, FollowsThePlainExponential)
{
    Card never = vocabCard();
    never.memory.lastReview.reset();
    EXPECT_EQ(never.retrievability(kNow), 0.0);
    EXPECT_EQ(reviewedCard(0, kNow.addDays(-1)).retrievability(kNow), 0.0);
    // NaN is not greater than 0, so it takes the same path as the zero stability above.
    EXPECT_EQ(reviewedCard(std::nan(""), kNow.addDays(-1)).retrievability(kNow), 0.0);
    EXPECT_NEAR(reviewedCard(10, kNow.addDays(-10)).retrievability(kNow), std::exp(-1.0), 1e-12);
    // A last review one day ahead gives an exponent of +1, so the result is e, about 2.72, and is
    // not capped at 1.
    EXPECT_NEAR(reviewedCard(1, kNow.addDays(1)).retrievability(kNow), std::exp(1.0), 1e-12);
}

// The cases sit on both sides of the band edges, such as 29 and 30 or 364 and 365. The expected
// counts match division rounded down: 59 / 30 gives 1 and 364 / 30 gives 12.
TEST(RatingFormatInterval, BandsByDays)
{
    const struct
    {
        qint64 days;
        const char *text;
    } cases[] = {{0, "< 1 day"},   {-3, "< 1 day"},  {1, "1 day"},       {29, "29 days"},  {30, "1 months"},
                 {59, "1 months"}, {60, "2 months"}, {364, "12 months"}, {365, "1 years"}, {730, "2 years"}};
    for (const auto &c : cases)
        EXPECT_EQ(formatInterval(c.days), QString::fromUtf8(c.text)) << c.days;
}

TEST(CardResolved, ChoosesByAliasThenViThenEn)
{
    Card card = vocabCard();
    // For zh-Hans the aliases zh-Hans and zh-CN both miss, and the last one, zh, hits.
    card.glossI18n = {{QStringLiteral("zh"), QStringLiteral("学校")}};
    EXPECT_EQ(card.resolved(QStringLiteral("zh-Hans")).meaning, QStringLiteral("学校"));

    // An empty text under the first alias does not end the search; zh-CN is tried next and wins.
    card.glossI18n = {{QStringLiteral("zh-Hans"), QString()},
                      {QStringLiteral("zh-CN"), QStringLiteral("学堂")}};
    EXPECT_EQ(card.resolved(QStringLiteral("zh-Hans")).meaning, QStringLiteral("学堂"));

    // The "vi" fallback wins by being present, so its empty text is the result and "school" is
    // never reached.
    card.glossI18n = {{QStringLiteral("vi"), QString()}, {QStringLiteral("en"), QStringLiteral("school")}};
    EXPECT_EQ(card.resolved(QStringLiteral("ko")).meaning, QString());

    // With no entry at all, the meaning the card already had is kept.
    card.glossI18n.clear();
    EXPECT_EQ(card.resolved(QStringLiteral("ko")).meaning, QStringLiteral("trường học"));

    // The given map replaces the card's own, including its "vi" entry, so the English text is
    // chosen although the card holds a Vietnamese one.
    const QMap<QString, QString> given{{QStringLiteral("en"), QStringLiteral("school")}};
    const Card withGiven = vocabCard().resolved(QStringLiteral("ko"), given);
    EXPECT_EQ(withGiven.meaning, QStringLiteral("school"));
    EXPECT_EQ(withGiven.glossI18n, given);
    EXPECT_EQ(withGiven.memory, vocabCard().memory);
}

TEST(GlossLangLookup, SkipsEmptyEntriesAndKeepsUnknownCodesAlone)
{
    EXPECT_FALSE(GlossLang::lookup({{QStringLiteral("ko"), QString()}}, QStringLiteral("ko")).has_value());
    // Matching is case-sensitive: the lower-case code meets neither special case and stands only
    // for itself.
    EXPECT_EQ(GlossLang::aliases(QStringLiteral("zh-cn")), QStringList{QStringLiteral("zh-cn")});
    EXPECT_EQ(GlossLang::aliases(QStringLiteral("zh-CN")),
              (QStringList{QStringLiteral("zh-CN"), QStringLiteral("zh-Hans")}));
}

TEST(CardBackfilled, FillsOnlyEmptyPartsAndNeverMemoryOrLevel)
{
    Card thin = vocabCard();
    thin.expression.clear();
    // This one is present but empty and the mnemonic below is absent; only the absent one may be
    // filled.
    thin.hanViet = QString();
    thin.mnemonic.reset();
    thin.glossI18n.clear();
    thin.level = QString();
    thin.memory = MemoryState::fresh(kNow);

    Card other = vocabCard();
    // The added X tells a filled expression from the fixture's own.
    other.expression = QStringLiteral("学校X");
    other.level = QStringLiteral("N3");

    const Card filled = thin.backfilled(other);
    EXPECT_EQ(filled.expression, QStringLiteral("学校X"));
    EXPECT_EQ(filled.hanViet, QString());
    EXPECT_EQ(filled.mnemonic, other.mnemonic);
    EXPECT_EQ(filled.glossI18n, other.glossI18n);
    EXPECT_EQ(filled.level, QString());
    EXPECT_EQ(filled.memory, thin.memory);
    EXPECT_EQ(thin.backfilled(std::nullopt), thin);
}
