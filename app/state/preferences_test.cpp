/*
 * Checks how preferences are parsed, stored, reloaded and announced by AppModel. The fixture's
 * settings outlive the model, so a test can write a setting, drop the model and build another to
 * see what is loaded. Signal spies tell a mere write from a real change, and the fake server's
 * request list shows whether anything was sent. Order matters in these tests: a model is reset
 * before stored values are altered for the next one.
 */
#include "state/app_model_test_support.h"

#include "bridge/core_bridge.h"
#include "scheduling/due_queue.h"
#include "stores/review_cache.h"

#include <QRegularExpression>
#include <QSignalSpy>

namespace tanviro {
namespace {

using testing::AppModelFixture;
using testing::run;
using testing::settle;

// The two parsers differ on purpose in the table: the server one also takes "fuji" and "fuji-dark"
// and turns unknown text into system, while the raw one accepts just the three exact names and
// otherwise gives nullopt. Case counts in both, so "Light" is unknown.
TEST(ThemePrefTest, ServerValuesAndRawValues)
{
    const struct
    {
        const char *value;
        ThemePref server;
        std::optional<ThemePref> raw;
    } cases[] = {
        {"light", ThemePref::light, ThemePref::light},    {"fuji", ThemePref::light, std::nullopt},
        {"dark", ThemePref::dark, ThemePref::dark},       {"fuji-dark", ThemePref::dark, std::nullopt},
        {"Fuji", ThemePref::system, std::nullopt},        {"Light", ThemePref::system, std::nullopt},
        {"system", ThemePref::system, ThemePref::system}, {"", ThemePref::system, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(themePrefFromServerValue(QString::fromUtf8(c.value)), c.server);
        EXPECT_EQ(themePrefFromRawValue(QString::fromUtf8(c.value)), c.raw);
    }
    EXPECT_EQ(syncStatusFromRawValue(QStringLiteral("synced")), SyncStatus::synced);
    EXPECT_EQ(syncStatusFromRawValue(QStringLiteral("Synced")), std::nullopt);
}

// With nothing stored, each preference has its default and a device id is made and saved at once.
TEST_F(AppModelFixture, FirstLaunchUsesDefaultsAndKeepsTheDeviceId)
{
    AppModel &first = makeModel();
    EXPECT_EQ(first.glossLang(), "vi");
    EXPECT_EQ(first.selectedLevel(), "N5");
    EXPECT_TRUE(first.courseChoice().isEmpty());
    EXPECT_EQ(first.themePref(), ThemePref::system);
    EXPECT_FALSE(first.isLoggedIn());
    EXPECT_TRUE(first.dueQueue().isEmpty());
    EXPECT_EQ(first.syncStatus(), SyncStatus::idle);
    EXPECT_TRUE(QDir(paths.supportDir).exists());
    EXPECT_TRUE(CoreBridge::vaultReady());
    // Copied out, since the reference `first` dangles after the reset below.
    const QString id = first.deviceId();
    // The id is a UUID in upper-case hexadecimal with hyphens and no braces.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
            .match(id)
            .hasMatch())
        << id.toStdString();
    EXPECT_EQ(settings.text(QStringLiteral("tanviro_device_id")), id);

    model.reset();
    AppModel &second = makeModel();
    EXPECT_EQ(second.deviceId(), id);
}

// A stored value of the wrong JSON type or with an unknown name must load as the default. In the
// course map a single bad entry, the number 4 for "N4", voids the valid "N5" entry too.
TEST_F(AppModelFixture, StoredPreferencesOfTheWrongKindGiveDefaults)
{
    const struct
    {
        const char *key;
        nlohmann::json value;
    } cases[] = {
        {"tanviro_theme_pref", "fuji"},
        {"tanviro_theme_pref", "Light"},
        {"tanviro_theme_pref", 3},
        {"tanviro_course_choice", nlohmann::json{{"N5", "jlpt-x"}, {"N4", 4}}},
        {"tanviro_course_choice", "N5"},
        {"tanviro_gloss_lang", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.dump());
        model.reset();
        settings.setValue(QString::fromLatin1(c.key), c.value);
        AppModel &m = makeModel();
        EXPECT_EQ(m.themePref(), ThemePref::system);
        EXPECT_TRUE(m.courseChoice().isEmpty());
        EXPECT_EQ(m.glossLang(), "vi");
        // Removed again so that the next case has just its own bad value in the settings.
        settings.remove(QString::fromLatin1(c.key));
    }
    // The counterpart: well-formed values do load, and the key "N3" is found when asked for as
    // "n3".
    settings.setValue(QStringLiteral("tanviro_course_choice"), nlohmann::json{{"N3", "jlpt-x"}});
    settings.setText(QStringLiteral("tanviro_theme_pref"), QStringLiteral("dark"));
    model.reset();
    AppModel &m = makeModel();
    EXPECT_EQ(m.courseId(QStringLiteral("n3")), "jlpt-x");
    EXPECT_EQ(m.themePref(), ThemePref::dark);
}

TEST_F(AppModelFixture, NotifiesOnlyOnRealChangesButTheDeckAlways)
{
    AppModel &m = makeModel();
    QSignalSpy level(&m, &AppModel::selectedLevelChanged);
    QSignalSpy deck(&m, &AppModel::dueQueueChanged);
    QSignalSpy theme(&m, &AppModel::themePrefChanged);
    QSignalSpy courses(&m, &AppModel::courseChoiceChanged);

    // The stored text is removed first, so finding it again after selecting the current level
    // proves the write happens without a signal.
    settings.remove(QStringLiteral("tanviro_selected_level"));
    m.selectLevel(QStringLiteral("N5"));
    EXPECT_EQ(level.count(), 0);
    EXPECT_EQ(settings.text(QStringLiteral("tanviro_selected_level")), "N5"); // written again
    m.selectLevel(QStringLiteral("N4"));
    EXPECT_EQ(level.count(), 1);

    // System is already the default, so of these two calls just the second one signals.
    m.setThemePref(ThemePref::system);
    m.setThemePref(ThemePref::dark);
    EXPECT_EQ(theme.count(), 1);
    EXPECT_TRUE(fake.requests().isEmpty()); // signed out: the theme stays local

    m.setGlossLang(QStringLiteral("vi")); // same code: no re-labelling
    EXPECT_EQ(deck.count(), 0);
    run(m.deleteCard(QStringLiteral("vocab:1"))); // a deck replaced with equal cards still notifies
    EXPECT_EQ(deck.count(), 1);

    // Of the three selectCourse calls the first changes nothing, the second adds the "N3" entry
    // and the third removes it, which makes the two signals counted at the end.
    m.selectCourse(QStringLiteral("jlpt-n3"), QStringLiteral("n3")); // the default: nothing stored
    EXPECT_TRUE(m.courseChoice().isEmpty());
    m.selectCourse(QStringLiteral("my-course"), QStringLiteral("n3"));
    EXPECT_EQ(m.courseChoice().value(QStringLiteral("N3")), "my-course");
    EXPECT_EQ(m.courseId(QStringLiteral("n3")), "my-course");
    EXPECT_EQ(m.courseId(QStringLiteral("N2")), "jlpt-n2");
    m.selectCourse(std::nullopt, QStringLiteral("N3"));
    EXPECT_TRUE(m.courseChoice().isEmpty());
    EXPECT_EQ(courses.count(), 2);
}

// An absolute address passes unchanged, while a path takes the host of the API base, here the
// local fake server.
TEST_F(AppModelFixture, ImageAddressesResolveAgainstTheServiceOrigin)
{
    AppModel &m = makeModel();
    EXPECT_EQ(m.imageURL(QStringLiteral("https://x.vn/a.png")), QUrl(QStringLiteral("https://x.vn/a.png")));
    const auto relative = m.imageURL(QStringLiteral("/assets/a.png"));
    // Stops the test here if there is no address, because the next lines dereference the optional.
    ASSERT_TRUE(relative);
    EXPECT_EQ(relative->path(), "/assets/a.png");
    EXPECT_EQ(relative->host(), "127.0.0.1");
    // The path is given but holds an empty string, which yields no address just as a missing one
    // would.
    EXPECT_EQ(m.imageURL(QString()), std::nullopt);
}

} // namespace
} // namespace tanviro
