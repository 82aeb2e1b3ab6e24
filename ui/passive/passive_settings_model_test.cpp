/*
 * Checks the wording of the labels, then the settings model against the fixture's stored settings:
 * opening writes nothing, unreadable text gives the defaults, and each edit makes one store notice
 * and one change signal. A panel controller runs beside the model in the last test to show that
 * saved edits reach its next card. The models get no notifier, speech engine or image cache, so
 * appear() skips the permission check.
 */
#include "passive/passive_settings_model.h"

#include "passive/passive_config_store.h"
#include "passive/passive_notices.h"
#include "passive/passive_panel_controller.h"
#include "passive/passive_settings_rules.h"
#include "state/app_model_test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tanviro {
namespace {

using namespace tanviro::testing;

TEST(PassiveSettingsRules, IntervalAndDwellLabels)
{
    // The values sit around the borders between the branches: 59 is the last one worded in seconds
    // alone and 60 the first in minutes. 90 is a multiple of neither 3600 nor 60, so it takes the
    // mixed form.
    const std::pair<qint64, const char *> intervals[] = {
        {1, "Every 1 second"},     {10, "Every 10 seconds"}, {45, "Every 45 seconds"},
        {59, "Every 59 seconds"},  {60, "Every 1 minute"},   {120, "Every 2 minutes"},
        {900, "Every 15 minutes"}, {3600, "Every 1 hour"},   {7200, "Every 2 hours"},
        {90, "Every 1 min 30 s"},
    };
    for (const auto &[seconds, label] : intervals)
        EXPECT_EQ(passiveIntervalLabel(seconds), QString::fromUtf8(label)) << seconds;
    // 75 is over a minute but not a whole number of minutes, so it stays in seconds.
    const std::pair<qint64, const char *> dwells[] = {
        {0, "Until interaction"}, {5, "5 s"}, {45, "45 s"}, {60, "1 min"}, {120, "2 min"}, {75, "75 s"},
    };
    for (const auto &[seconds, label] : dwells)
        EXPECT_EQ(passiveDwellLabel(seconds), QString::fromUtf8(label)) << seconds;
}

struct PassiveSettingsModelTest : AppModelFixture
{
    // Reads the raw value rather than going through load, so a test can tell text left untouched
    // from a record that was written again.
    std::optional<nlohmann::json> stored() const
    {
        return settings.value(QString::fromLatin1(PassiveConfigStore::key));
    }
};

TEST_F(PassiveSettingsModelTest, OpeningAndClosingWritesNothingEvenOutsideTheChoices)
{
    AppModel &app = makeModel();
    PassiveConfig unusual;
    unusual.dailyCap = 250;
    // Neither 1000 nor the dwell of 7 is in its preset list, which is what makes both index
    // getters answer -1.
    unusual.intervalSeconds = 1000;
    unusual.dwellSeconds = 7;
    PassiveConfigStore::save(unusual, settings);
    const auto before = stored();
    // The spy starts after the setup's own save, so that notice is not counted.
    QSignalSpy notices(&PassiveNotices::instance(), &PassiveNotices::configChanged);
    {
        // The inner scope destroys the form before the last checks, which covers closing as well
        // as opening.
        PassiveSettingsModel form(app, clock, nullptr, nullptr, nullptr);
        EXPECT_EQ(form.dailyCap(), 250);
        EXPECT_EQ(form.intervalIndex(), -1) << "no preset is chosen";
        EXPECT_EQ(form.dwellIndex(), -1);
        form.appear();
        settle();
    }
    EXPECT_EQ(notices.count(), 0);
    EXPECT_EQ(stored(), before);
}

TEST_F(PassiveSettingsModelTest, UnreadableStoredSettingsOpenOnTheDefaultsUntilAnEdit)
{
    AppModel &app = makeModel();
    settings.setText(QString::fromLatin1(PassiveConfigStore::key), QStringLiteral("{not json"));
    PassiveSettingsModel form(app, clock, nullptr, nullptr, nullptr);
    EXPECT_EQ(form.config(), PassiveConfig());
    // Opening on the defaults has not replaced the broken text; it is still there as a JSON
    // string.
    EXPECT_EQ(stored(), nlohmann::json("{not json"));
    // The first edit saves the whole record, so the store now holds the defaults plus this one
    // change.
    form.setSoundEnabled(true);
    PassiveConfig expected;
    expected.soundEnabled = true;
    EXPECT_EQ(PassiveConfigStore::load(settings), expected);
}

TEST_F(PassiveSettingsModelTest, EachEditSavesTheWholeRecordOnceAndThePanelFollows)
{
    AppModel &app = makeModel();
    PassivePanelController panel(settings, clock, QTimeZone::utc());
    panel.start(app);
    PassiveSettingsModel form(app, clock, nullptr, nullptr, nullptr);
    QSignalSpy notices(&PassiveNotices::instance(), &PassiveNotices::configChanged);
    QSignalSpy changes(&form, &PassiveSettingsModel::configChanged);

    // One edit: the name goes into failure messages, apply uses the setter, and holds checks the
    // record read back from the store.
    struct Edit
    {
        const char *name;
        std::function<void()> apply;
        std::function<bool(const PassiveConfig &)> holds;
    };
    // Each edit must really change its field, or set returns early and the counts fall behind. The
    // order matters for the hours: start 23 is checked while end is still 22, and only then does
    // end become 0.
    const std::vector<Edit> edits{
        {"enabled", [&] { form.setCardsEnabled(false); }, [](const PassiveConfig &c) { return !c.enabled; }},
        {"pace", [&] { form.setIntervalIndex(0); },
         [](const PassiveConfig &c) { return c.intervalSeconds == 10; }},
        {"cap", [&] { form.setDailyCap(200); }, [](const PassiveConfig &c) { return c.dailyCap == 200; }},
        {"start after end", [&] { form.setStartHour(23); },
         [](const PassiveConfig &c) { return c.startHour == 23 && c.endHour == 22; }},
        {"end", [&] { form.setEndHour(0); }, [](const PassiveConfig &c) { return c.endHour == 0; }},
        {"quiz", [&] { form.setQuizMode(true); }, [](const PassiveConfig &c) { return c.quizMode; }},
        {"choices", [&] { form.setQuizChoices(3); },
         [](const PassiveConfig &c) { return c.quizChoices == 3; }},
        {"images", [&] { form.setIncludeImage(false); },
         [](const PassiveConfig &c) { return !c.includeImage; }},
        {"hanviet", [&] { form.setIncludeHanViet(false); },
         [](const PassiveConfig &c) { return !c.includeHanViet; }},
        {"examples", [&] { form.setIncludeExample(false); },
         [](const PassiveConfig &c) { return !c.includeExample; }},
        {"sound", [&] { form.setSoundEnabled(true); }, [](const PassiveConfig &c) { return c.soundEnabled; }},
        {"position", [&] { form.setPositionIndex(8); },
         [](const PassiveConfig &c) { return c.position == PassivePanelPosition::bottomLeft; }},
        {"dwell", [&] { form.setDwellIndex(8); },
         [](const PassiveConfig &c) { return c.dwellSeconds == 120; }},
    };
    int count = 0;
    for (const Edit &edit : edits) {
        edit.apply();
        ++count;
        // The counts are running totals: after the third edit both spies must stand at 3, so a
        // double save or a lost signal shows at the edit that caused it.
        EXPECT_EQ(notices.count(), count) << edit.name;
        EXPECT_EQ(changes.count(), count) << edit.name;
        EXPECT_TRUE(edit.holds(PassiveConfigStore::load(settings))) << edit.name;
        EXPECT_EQ(PassiveConfigStore::load(settings), form.config()) << edit.name;
    }
    // The same value again, or a choice that does not exist, writes nothing.
    form.setDailyCap(200);
    form.setQuizChoices(5);
    // With twelve presets the last index is 11, so 12 is the first one refused.
    form.setIntervalIndex(12);
    EXPECT_EQ(notices.count(), count);

    // The panel's next card is shown with the edited settings.
    panel.showNow();
    EXPECT_FALSE(panel.includeHanViet());
    EXPECT_FALSE(panel.includeImage());
    EXPECT_TRUE(panel.hasQuiz());
    // Three options follow from the setQuizChoices(3) edit above.
    EXPECT_EQ(panel.quizOptions().size(), 3);
}

} // namespace
} // namespace tanviro
