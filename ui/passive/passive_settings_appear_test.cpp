// The passive settings screen's appearance on a private session bus: the
// preview's deck is loaded first, then the notification permission is asked
// of the bus, with and without a notification server; the answer changes
// nothing on the form. Also what follows a change of level or of the number
// of quiz choices while the screen is shown.
#include "passive/passive_settings_model.h"

#include "course/course_test_support.h"
#include "passive/passive_config_store.h"
#include "passive/passive_notices.h"
#include "passive/passive_panel_rules.h"
#include "passive/passive_settings_rules.h"
#include "passive/testing/notifier_test_support.h"
#include "state/app_model_test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tanviro {
namespace {

using namespace tanviro::testing;

QStringList deckKeys(const PassivePreview &preview)
{
    QStringList keys;
    for (const Card &card : preview.deck())
        keys.append(card.itemKey);
    return keys;
}

struct PassiveAppearTest : AppModelFixture
{
    void answerDeck(const QByteArray &words, bool hold = false)
    {
        fake.answer("GET", "/api/v1/vocab/search", reply(200, words, hold));
        fake.answerJson("GET", "/api/v1/kanji/search", "{}", 500);
        fake.answerJson("GET", "/api/v1/grammar/search", "{}", 500);
    }
    std::optional<nlohmann::json> stored() const
    {
        return settings.value(QString::fromLatin1(PassiveConfigStore::key));
    }
};

class PassiveAppearPermission : public PassiveAppearTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(PassiveAppearPermission, LoadsTheDeckThenAsksTheBusAndTheFormStaysTheSame)
{
    const bool withServer = GetParam();
    NotifierFixture bus(withServer);
    if (withServer)
        ASSERT_TRUE(bus.started) << "the private bus has a free notification name";
    AppModel &app = makeModel();
    answerDeck(wordsJson(3), true);
    PassiveSettingsModel form(app, clock, &bus.notifier, nullptr, nullptr);
    const PassiveConfig opened = form.config();
    QSignalSpy edits(&form, &PassiveSettingsModel::configChanged);
    QSignalSpy notices(&PassiveNotices::instance(), &PassiveNotices::configChanged);
    QSignalSpy answers(&form, &PassiveSettingsModel::notifAuthorizedChanged);

    form.appear();
    ASSERT_TRUE(fake.waitForHeld(1));
    EXPECT_TRUE(form.preview()->loading());
    settle(100);
    if (withServer)
        EXPECT_EQ(bus.server->capabilityCalls, 0) << "the permission waits for the deck";
    EXPECT_TRUE(answers.isEmpty());

    fake.releaseAll();
    ASSERT_TRUE(waitUntil([&] { return !form.preview()->loading(); }));
    EXPECT_EQ(deckKeys(*form.preview()).size(), 3);
    EXPECT_FALSE(isSampleCard(form.preview()->currentCard()->itemKey));
    if (withServer) {
        ASSERT_TRUE(waitUntil([&] { return bus.server->capabilityCalls == 1; }));
        settle(200);
        EXPECT_EQ(bus.server->capabilityCalls, 1) << "granted: nothing is requested";
        EXPECT_TRUE(form.notifAuthorized());
        EXPECT_TRUE(answers.isEmpty());
    } else {
        ASSERT_TRUE(waitUntil([&] { return !answers.isEmpty(); }, 10000));
        EXPECT_FALSE(form.notifAuthorized());
    }
    EXPECT_EQ(form.config(), opened);
    EXPECT_EQ(edits.count(), 0);
    EXPECT_EQ(notices.count(), 0);
    EXPECT_EQ(stored(), std::nullopt) << "nothing is written without an edit";
}

INSTANTIATE_TEST_SUITE_P(Bus, PassiveAppearPermission, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "WithServer" : "WithoutServer"; });

TEST_F(PassiveAppearTest, ALevelChangeShowsTheNewLevelsCards)
{
    AppModel &app = makeModel();
    answerDeck(wordsJson(3));
    PassiveSettingsModel form(app, clock, nullptr, nullptr, nullptr);
    run(form.appearSteps());
    ASSERT_EQ(deckKeys(*form.preview()), (QStringList{"vocab:1", "vocab:2", "vocab:3"}));

    // A quiz answered just before: its wait belongs to the old deck's card.
    form.setQuizMode(true);
    form.preview()->answerQuiz(0);
    clock.advance(std::chrono::milliseconds(500));

    // The study deck still holds the level left when the level changes.
    answerDeck(wordsJson(2, 100));
    app.selectLevel(QStringLiteral("N4"));
    ASSERT_TRUE(waitUntil([&] { return form.preview()->deck().size() == 2; }));
    EXPECT_EQ(deckKeys(*form.preview()), (QStringList{"vocab:100", "vocab:101"}));
    EXPECT_EQ(form.preview()->cardIndex(), 0);
    EXPECT_EQ(form.preview()->quizPicked(), -1);
    clock.advance(std::chrono::seconds(1));
    settle(20);
    EXPECT_EQ(form.preview()->cardIndex(), 0) << "the new deck's first card is not skipped";

    // A level with no vocabulary or kanji keeps the deck shown before.
    answerDeck("[]");
    app.selectLevel(QStringLiteral("N3"));
    ASSERT_TRUE(waitUntil([&] { return app.deckCount() == 0; }));
    settle(50);
    EXPECT_EQ(deckKeys(*form.preview()), (QStringList{"vocab:100", "vocab:101"}));
}

TEST_F(PassiveAppearTest, ANewChoiceCountClearsAPick)
{
    AppModel &app = makeModel();
    answerDeck(wordsJson(6));
    PassiveSettingsModel form(app, clock, nullptr, nullptr, nullptr);
    run(form.appearSteps());
    PassivePreview &preview = *form.preview();
    form.setQuizMode(true);
    ASSERT_EQ(preview.quizOptions().size(), 4);
    preview.answerQuiz(1);
    ASSERT_EQ(preview.quizPicked(), 1);

    form.setQuizChoices(3);
    EXPECT_EQ(preview.quizPicked(), -1);
    EXPECT_EQ(preview.quizOptions().size(), 3);
    EXPECT_EQ(preview.quizOptions().count(preview.currentCard()->meaning), 1);

    // Off and on again: the choices come back with the count kept.
    form.setQuizMode(false);
    EXPECT_TRUE(preview.quizOptions().isEmpty());
    form.setQuizMode(true);
    EXPECT_EQ(form.quizChoices(), 3);
    EXPECT_EQ(preview.quizOptions().size(), 3);
}

} // namespace
} // namespace tanviro
