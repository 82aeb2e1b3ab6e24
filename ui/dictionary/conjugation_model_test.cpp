#include "dictionary/conjugation_model.h"
#include "dictionary/dictionary_test_support.h"
#include "state/app_model_test_support.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

constexpr const char *verbSearchPath = "/api/v1/vocab/search";

// The look-up against the loopback fake and the real core library.
class ConjugationModelTest : public AppModelFixture
{
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        makeModel();
        fake.answerJson("GET", verbSearchPath, "[]");
        reference = std::make_unique<ConjugationModel>(*model, speaker);
    }
    void TearDown() override
    {
        reference.reset();
        AppModelFixture::TearDown();
    }

    QStringList formExpressions() const
    {
        QStringList expressions;
        for (const QVariant &form : reference->forms())
            expressions.append(form.toMap().value("expression").toString());
        return expressions;
    }

    DictionarySpeaker speaker;
    std::unique_ptr<ConjugationModel> reference;
};

TEST_F(ConjugationModelTest, AServiceHitIsConjugatedWithItsTags)
{
    fake.answerJson("GET", verbSearchPath,
                    listJson(std::vector{dictWord(1, "食べ物", "たべもの", QStringList{"n"}),
                                         dictWord(2, "食べる", "たべる", QStringList{"v1", "vt"})}));
    reference->setQuery(QStringLiteral("\u3000食べる\u3000"));
    run(reference->lookingUp());
    EXPECT_EQ(fake.lastRequest().query, (QList<QPair<QString, QString>>{{"q", "食べる"}, {"limit", "12"}}))
        << "trimmed, no level, no examples";
    ASSERT_TRUE(reference->hasResult());
    EXPECT_EQ(reference->forms().size(), 15);
    EXPECT_EQ(formExpressions().first(), "食べます");
    EXPECT_EQ(reference->resolvedExpr(), "食べる");
    EXPECT_EQ(reference->resolvedReading(), "たべる");
    EXPECT_EQ(reference->resolvedMeaning(), "nghĩa 食べる");
    EXPECT_EQ(reference->groupCaption(), "Ichidan");
    EXPECT_EQ(reference->errorMessage(), "");
    EXPECT_FALSE(reference->searching());
}

TEST_F(ConjugationModelTest, AnIrregularVerbListsOnlyTheFormsItHasInTableOrder)
{
    fake.answerJson("GET", verbSearchPath,
                    listJson(std::vector{dictWord(1, "ある", "ある", QStringList{"v5r-i"})}));
    reference->setQuery(QStringLiteral("ある"));
    run(reference->lookingUp());
    ASSERT_TRUE(reference->hasResult());
    QStringList labels;
    for (const QVariant &form : reference->forms())
        labels.append(form.toMap().value("label").toString());
    EXPECT_EQ(labels.size(), 11) << labels.join(", ").toStdString();
    EXPECT_EQ(reference->resolvedReading(), "") << "the reading equals the expression";
    EXPECT_EQ(labels.first(), "Polite ます");
}

TEST_F(ConjugationModelTest, WithoutAUsableHitTheTypedTextTakesTheManualClass)
{
    struct Case
    {
        const char *name;
        int status;
        QByteArray body;
    };
    const Case cases[] = {
        {"a failing service", 500, R"({"error":"down"})"},
        {"no hits", 200, "[]"},
        {"an exact hit without tags", 200, listJson(std::vector{dictWord(1, "帰る", "かえる")})},
    };
    for (const Case &c : cases) {
        fake.answerJson("GET", verbSearchPath, c.body, c.status);
        ConjugationModel conjugation(*model, speaker);
        conjugation.setQuery(QStringLiteral("帰る"));
        run(conjugation.lookingUp());
        ASSERT_TRUE(conjugation.hasResult()) << c.name;
        EXPECT_EQ(conjugation.forms().first().toMap().value("expression"), "帰ます") << c.name;
        EXPECT_EQ(conjugation.resolvedExpr(), "帰る") << c.name;
        EXPECT_EQ(conjugation.resolvedReading(), "") << c.name;
        EXPECT_EQ(conjugation.resolvedMeaning(), "") << c.name;
    }
}

TEST_F(ConjugationModelTest, AFailedManualAttemptShowsItsLineAndAClassChangeTriesAgain)
{
    reference->setQuery(QStringLiteral("ABC "));
    run(reference->lookingUp());
    EXPECT_FALSE(reference->hasResult());
    EXPECT_EQ(reference->errorMessage(), "「ABC」can't be conjugated — try another verb class below.");
    EXPECT_EQ(fake.requests().size(), 1);

    reference->setManualPos(QStringLiteral("v5k"));
    ASSERT_TRUE(fake.waitForRequests(2));
    ASSERT_TRUE(waitUntil([&] { return !reference->searching(); }));
    EXPECT_EQ(reference->manualPos(), "v5k");

    // After clearing the field a class change asks nothing.
    reference->setQuery(QString());
    reference->setManualPos(QStringLiteral("v5s"));
    settle(50);
    EXPECT_EQ(fake.requests().size(), 2);
}

TEST_F(ConjugationModelTest, OneLookUpAtATimeAndNoneForABlankField)
{
    reference->setQuery(QStringLiteral(" \t\u3000"));
    EXPECT_FALSE(reference->canLookUp());
    run(reference->lookingUp());
    EXPECT_TRUE(fake.requests().isEmpty());

    fake.answer("GET", verbSearchPath, reply(200, "[]", true));
    reference->setQuery(QStringLiteral("帰る"));
    EXPECT_TRUE(reference->canLookUp());
    auto first = reference->lookingUp();
    ASSERT_TRUE(fake.waitForHeld(1));
    EXPECT_TRUE(reference->searching());
    EXPECT_FALSE(reference->canLookUp());
    reference->setQuery(QStringLiteral("書く"));
    reference->lookup(); // Return again while the first runs
    settle(50);
    EXPECT_EQ(fake.requests().size(), 1);
    fake.releaseNext();
    run(std::move(first));
    EXPECT_FALSE(reference->searching());
    EXPECT_EQ(reference->resolvedExpr(), "帰る");

    // Spaces are trimmed, line breaks kept.
    fake.answerJson("GET", verbSearchPath, "[]");
    reference->setQuery(QStringLiteral(" 帰る\n"));
    run(reference->lookingUp());
    EXPECT_EQ(fake.lastRequest().query.at(0).second, "帰る\n");
}

TEST_F(ConjugationModelTest, ListenButtonsSpeakAtTheReferenceRate)
{
    reference->speak(QStringLiteral("たべます"));
    reference->stop();
    EXPECT_EQ(speaker.spoken, QStringList{"たべます"});
    EXPECT_FLOAT_EQ(speaker.rates.first(), 0.85f);
    EXPECT_EQ(speaker.stops, 1);
}

} // namespace
