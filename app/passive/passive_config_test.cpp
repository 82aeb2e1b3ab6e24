/*
 * Checks how stored passive settings are read, saved and announced, and that panel positions
 * survive the trip through their raw strings. The reading cases are rows of JSON text beside the
 * record expected from them, run through the store's load and an in-memory settings store, so
 * parsing, fallback and range checks are tested together. Each test builds its own settings store,
 * but the signal object is shared by the whole process.
 */
#include "passive/passive_config.h"
#include "passive/passive_config_store.h"
#include "passive/passive_notices.h"
#include "platform/files/settings_store.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tanviro;

namespace {

// Puts the text under the real key of a fresh store and loads it, so one case cannot influence the
// next.
PassiveConfig loadText(const char *stored)
{
    InMemorySettingsStore settings;
    settings.setText(QString::fromLatin1(PassiveConfigStore::key), QString::fromUtf8(stored));
    return PassiveConfigStore::load(settings);
}

} // namespace

TEST(PassiveConfigStore, ReadsStoredFieldsAndFallsBack)
{
    PassiveConfig minutes20;
    minutes20.intervalSeconds = 1200;
    PassiveConfig seconds60;
    seconds60.intervalSeconds = 60;
    // Every field differs from its default, so a key that fromJson failed to read would show up as
    // a mismatch.
    PassiveConfig allSet;
    allSet.enabled = false;
    allSet.intervalSeconds = 30;
    allSet.startHour = 0;
    allSet.endHour = 23;
    allSet.includeHanViet = false;
    allSet.includeExample = false;
    allSet.soundEnabled = true;
    allSet.dailyCap = 0;
    allSet.includeImage = false;
    allSet.dwellSeconds = 12;
    allSet.position = PassivePanelPosition::bottomLeft;
    allSet.quizMode = true;
    allSet.quizChoices = 3;
    // Two fields off their defaults show that a bad number resets its own field and leaves its
    // neighbours alone.
    PassiveConfig keepOthers;
    keepOthers.dailyCap = 5;
    keepOthers.soundEnabled = true;

    // The huge minute counts probe overflow: 153722867280912931 × 60 is 53 more than a qint64 can
    // hold, and 18446744073709551615 does not fit in one even before multiplying.
    const struct
    {
        const char *stored;
        PassiveConfig expected;
    } cases[] = {
        {"{}", {}},
        {"not json", {}},
        {"[1]", {}},
        {R"({"intervalMinutes": 20})", minutes20},
        {R"({"intervalSeconds": 60, "intervalMinutes": 20})", seconds60},
        {R"({"enabled": false, "intervalSeconds": 30, "startHour": 0, "endHour": 23,
             "includeHanViet": false, "includeExample": false, "soundEnabled": true, "dailyCap": 0,
             "includeImage": false, "dwellSeconds": 12, "position": "bottomLeft", "quizMode": true,
             "quizChoices": 3})",
         allSet},
        {R"({"enabled": null, "position": null})", {}},
        // a wrong type or an unknown position: nothing of the record survives
        {R"({"enabled": false, "position": "middle"})", {}},
        {R"({"enabled": false, "dailyCap": "5"})", {}},
        {R"({"enabled": false, "soundEnabled": 1})", {}},
        {R"({"enabled": false, "intervalSeconds": 90.5})", {}},
        // out of range: that field takes its default, the others stay
        {R"({"dailyCap": 5, "soundEnabled": true, "intervalSeconds": 0})", keepOthers},
        {R"({"dailyCap": 5, "soundEnabled": true, "intervalSeconds": 86401})", keepOthers},
        {R"({"dailyCap": 5, "soundEnabled": true, "intervalMinutes": 153722867280912931})", keepOthers},
        {R"({"dailyCap": 5, "soundEnabled": true, "intervalMinutes": 18446744073709551615})", keepOthers},
        {R"({"dailyCap": 5, "soundEnabled": true, "startHour": -1, "endHour": 24})", keepOthers},
        {R"({"dailyCap": 5, "soundEnabled": true, "dwellSeconds": -3})", keepOthers},
        {R"({"dailyCap": -1, "soundEnabled": true})",
         [] {
             PassiveConfig c;
             c.soundEnabled = true;
             return c;
         }()},
    };
    // The stored text is printed on failure, to tell which row broke.
    for (const auto &c : cases)
        EXPECT_EQ(loadText(c.stored), c.expected) << c.stored;

    // Covers both sides of the step at 4: 2 and 3 read as 3, 4 and 7 read as 4.
    for (const auto &[choices, expected] : {std::pair{2, 3}, {3, 3}, {4, 4}, {7, 4}}) {
        const std::string text = R"({"quizChoices": )" + std::to_string(choices) + "}";
        EXPECT_EQ(loadText(text.c_str()).quizChoices, expected) << choices;
    }
}

TEST(PassiveConfigStore, NonTextValueReadsAsDefaults)
{
    InMemorySettingsStore settings;
    settings.setInteger(QString::fromLatin1(PassiveConfigStore::key), 5);
    EXPECT_EQ(PassiveConfigStore::load(settings), PassiveConfig());
    // The integer is still there, so load did not write the defaults back.
    EXPECT_EQ(settings.integer(QString::fromLatin1(PassiveConfigStore::key)), 5);
}

TEST(PassiveConfigStore, SaveRoundTripsWithoutMinutesAndAnnouncesBeforeReturning)
{
    InMemorySettingsStore settings;
    PassiveConfig config;
    config.intervalSeconds = 45;
    config.position = PassivePanelPosition::centerLeft;
    config.quizMode = true;

    int seen = 0;
    PassiveConfig seenConfig;
    // Loading inside the handler proves the order: seenConfig can only equal the saved record if
    // the text was stored before the signal went out.
    const auto connection =
        QObject::connect(&PassiveNotices::instance(), &PassiveNotices::configChanged, [&] {
            ++seen;
            seenConfig = PassiveConfigStore::load(settings);
        });
    PassiveConfigStore::save(config, settings);
    // The signal object outlives this test and the lambda refers to its local variables, so a
    // connection left open would reach dead ones at the next save.
    QObject::disconnect(connection);

    EXPECT_EQ(seen, 1);
    EXPECT_EQ(seenConfig, config);
    EXPECT_EQ(PassiveConfigStore::load(settings), config);
    const QString stored = *settings.text(QString::fromLatin1(PassiveConfigStore::key));
    EXPECT_FALSE(stored.contains(QStringLiteral("intervalMinutes")));
    // Together with the missing space after the colon checked below, this pins the compact
    // one-line form.
    EXPECT_FALSE(stored.contains(QLatin1Char('\n')));
    EXPECT_TRUE(stored.contains(QStringLiteral(R"("position":"centerLeft")")));
}

TEST(PassivePanelPosition, NineCasesInOrderWithRawValues)
{
    // An assertion that ends the test, because first() and last() need a list that is not empty.
    ASSERT_EQ(allPassivePanelPositions().size(), 9);
    EXPECT_EQ(allPassivePanelPositions().first(), PassivePanelPosition::topRight);
    EXPECT_EQ(allPassivePanelPositions().last(), PassivePanelPosition::bottomLeft);
    for (PassivePanelPosition p : allPassivePanelPositions())
        EXPECT_EQ(passivePanelPositionFromRawValue(passivePanelPositionRawValue(p)), p);
    // With no translator installed, the label is the source text itself.
    EXPECT_EQ(passivePanelPositionLabel(PassivePanelPosition::centerRight), QStringLiteral("Middle right"));
    EXPECT_FALSE(passivePanelPositionFromRawValue(QStringLiteral("TopRight")).has_value());
}
