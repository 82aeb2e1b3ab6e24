/*
 * Drives ConjugationModel through whole look-ups, with a fake HTTP service giving the search
 * answers and the real core library conjugating. Tests either run the lookingUp task to its end
 * or, when a class change starts the look-up and leaves no task to hold, wait for the request
 * count and the searching flag. Held replies freeze a look-up midway so its intermediate state can
 * be checked. Request counts prove that a look-up did or did not happen.
 */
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
        // An empty hit list is the default answer, so a test that sets no other one exercises the
        // hand-picked class.
        fake.answerJson("GET", verbSearchPath, "[]");
        reference = std::make_unique<ConjugationModel>(*model, speaker);
    }
    void TearDown() override
    {
        // The model under test refers to the app model, so it goes before the base fixture is torn
        // down.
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
    // The noun stands first on purpose: the second hit must win because its expression equals the
    // typed text, not because of its place.
    fake.answerJson("GET", verbSearchPath,
                    listJson(std::vector{dictWord(1, "食べ物", "たべもの", QStringList{"n"}),
                                         dictWord(2, "食べる", "たべる", QStringList{"v1", "vt"})}));
    reference->setQuery(QStringLiteral("\u3000食べる\u3000"));
    run(reference->lookingUp());
    EXPECT_EQ(fake.lastRequest().query, (QList<QPair<QString, QString>>{{"q", "食べる"}, {"limit", "12"}}))
        << "trimmed, no level, no examples";
    ASSERT_TRUE(reference->hasResult());
    // Fifteen is the whole form table, so this verb has a form for each entry.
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
    // Four of the fifteen table entries have no form for ある. They are left out of the list, not
    // shown as blank rows.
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
    // In the last case the hit is chosen because it matches exactly, but it brings no tags to
    // conjugate by, so the look-up still ends at the manual class.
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
        // 帰ます is the ichidan pattern, る dropped and ます added, where the usual polite form is 帰ります.
        // It shows that the default class v1 was applied to the text. The kanji before る hides the
        // vowel, so fitsClass lets it through.
        EXPECT_EQ(conjugation.forms().first().toMap().value("expression"), "帰ます") << c.name;
        EXPECT_EQ(conjugation.resolvedExpr(), "帰る") << c.name;
        EXPECT_EQ(conjugation.resolvedReading(), "") << c.name;
        EXPECT_EQ(conjugation.resolvedMeaning(), "") << c.name;
    }
}

TEST_F(ConjugationModelTest, AFailedManualAttemptShowsItsLineAndAClassChangeTriesAgain)
{
    // The trailing space checks that the failure line quotes the trimmed text.
    reference->setQuery(QStringLiteral("ABC "));
    run(reference->lookingUp());
    EXPECT_FALSE(reference->hasResult());
    EXPECT_EQ(reference->errorMessage(), "「ABC」can't be conjugated — try another verb class below.");
    EXPECT_EQ(fake.requests().size(), 1);

    // No result is shown and nothing runs, so the picker is visible and the class change itself
    // starts the second look-up.
    reference->setManualPos(QStringLiteral("v5k"));
    ASSERT_TRUE(fake.waitForRequests(2));
    ASSERT_TRUE(waitUntil([&] { return !reference->searching(); }));
    EXPECT_EQ(reference->manualPos(), "v5k");

    // After clearing the field a class change asks nothing.
    reference->setQuery(QString());
    reference->setManualPos(QStringLiteral("v5s"));
    // Leaves time for an unwanted request to arrive before the count is checked.
    settle(50);
    EXPECT_EQ(fake.requests().size(), 2);
}

TEST_F(ConjugationModelTest, AHandPickedClassConjugatesOnlyATextThatCanHaveIt)
{
    struct Case
    {
        const char *typed;
        const char *code;
        const char *form; // the form looked at; none when the text cannot have the class
        const char *expected;
    };
    // With no hits from the service, fitsClass decides each row. 愛する fails as v1 because す before
    // る is in neither the i row nor the e row, while くださる passes as v5aru because さ is in the a
    // row.
    const Case cases[] = {
        {"愛する", "v1", nullptr, nullptr},
        {"愛する", "vs", "potential", "愛できる"},
        {"愛する", "vs-s", "potential", "愛せる"},
        {"勉強する", "vs-s", nullptr, nullptr}, // the one-kanji class fits one kanji only
        {"勉強する", "vs", "potential", "勉強できる"},
        {"くれる", "v1-s", "imperative", "くれ"},
        {"くれる", "vs", nullptr, nullptr},
        {"zzq", "vs", nullptr, nullptr},
        {"くださる", "v5aru", "imperative", "ください"},
    };
    for (const Case &c : cases) {
        ConjugationModel conjugation(*model, speaker);
        // The class is set while the field is still empty, so it starts no look-up. In the other
        // order the change would launch one of its own, and the run below would return at once
        // because a search was under way.
        conjugation.setManualPos(QString::fromLatin1(c.code));
        conjugation.setQuery(QString::fromUtf8(c.typed));
        run(conjugation.lookingUp());
        const std::string name = std::string(c.typed) + " as " + c.code;
        if (!c.form) {
            EXPECT_FALSE(conjugation.hasResult()) << name;
            EXPECT_EQ(conjugation.errorMessage(), conjugation::failureText(QString::fromUtf8(c.typed)))
                << name;
            EXPECT_TRUE(conjugation.pickerShown()) << name;
            continue;
        }
        ASSERT_TRUE(conjugation.hasResult()) << name;
        const std::optional<ConjugatedForm> form = conjugation.result()->form(QString::fromLatin1(c.form));
        ASSERT_TRUE(form) << name;
        EXPECT_EQ(form->expression, QString::fromUtf8(c.expected)) << name;
        EXPECT_TRUE(conjugation.pickerShown()) << name << ": the picker stays under a hand-picked result";
    }
}

TEST_F(ConjugationModelTest, UnderAHandPickedResultAClassChangeLooksUpAgain)
{
    reference->setQuery(QStringLiteral("愛する"));
    run(reference->lookingUp());
    EXPECT_FALSE(reference->hasResult()) << "愛する is no ichidan verb";
    reference->setManualPos(QStringLiteral("vs"));
    // The result is published just before searching ends, so waiting for both makes sure the
    // look-up has finished.
    ASSERT_TRUE(waitUntil([&] { return reference->hasResult() && !reference->searching(); }));
    EXPECT_EQ(reference->result()->form("potential")->expression, "愛できる");
    EXPECT_EQ(reference->errorMessage(), "");
    EXPECT_TRUE(reference->pickerShown());

    // The picker keeps its place while the look-up it started runs.
    fake.answer("GET", verbSearchPath, reply(200, "[]", true));
    reference->setManualPos(QStringLiteral("vs-s"));
    ASSERT_TRUE(fake.waitForHeld(1));
    EXPECT_TRUE(reference->searching());
    EXPECT_TRUE(reference->pickerShown());
    fake.releaseNext();
    // The earlier result was cleared when the look-up began, so a result here can only be the new
    // one. Its potential 愛せる, against 愛できる before, confirms the class.
    ASSERT_TRUE(waitUntil([&] { return reference->hasResult() && !reference->searching(); }));
    EXPECT_EQ(reference->result()->form("potential")->expression, "愛せる");
    // One request for the first try as v1, one for vs and one for vs-s.
    EXPECT_EQ(fake.requests().size(), 3);

    // A look-up from the field hides the picker while it runs.
    fake.answer("GET", verbSearchPath, reply(200, "[]", true));
    auto looking = reference->lookingUp();
    ASSERT_TRUE(fake.waitForHeld(1));
    // The old result was hand-picked, but it is cleared at the start, and a look-up from the field
    // does not set the flag that would keep the picker.
    EXPECT_FALSE(reference->pickerShown());
    fake.releaseNext();
    run(std::move(looking));
    EXPECT_TRUE(reference->pickerShown());
}

TEST_F(ConjugationModelTest, AResultOfTheServiceShowsNoPicker)
{
    fake.answerJson("GET", verbSearchPath,
                    listJson(std::vector{dictWord(1, "食べる", "たべる", QStringList{"v1", "vt"})}));
    // Romaji does not end in る, so the manual class could not have given a result; the verb must
    // come from the hit.
    reference->setQuery(QStringLiteral("taberu"));
    run(reference->lookingUp());
    ASSERT_TRUE(reference->hasResult());
    EXPECT_EQ(reference->resolvedExpr(), "食べる");
    EXPECT_FALSE(reference->pickerShown());
    // The class is stored, but with the picker hidden setManualPos stops there.
    reference->setManualPos(QStringLiteral("v5r"));
    settle(50);
    EXPECT_EQ(fake.requests().size(), 1) << "no picker, no look-up";
}

TEST_F(ConjugationModelTest, OneLookUpAtATimeAndNoneForABlankField)
{
    // A space, a tab and an ideographic space all count as blank, so the look-up returns before
    // any request.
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
    // The running look-up keeps its own trimmed copy of the text, so this edit must not reach it:
    // the result further down is still for 帰る.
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
    // The rate is written out here, so changing the constant in the model fails this test.
    EXPECT_FLOAT_EQ(speaker.rates.first(), 0.85f);
    EXPECT_EQ(speaker.stops, 1);
}

} // namespace
