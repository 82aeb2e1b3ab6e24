/*
 * Checks the settings rules against tables of inputs and expected results, each table run in a
 * loop through the real function. Expected texts are the English source strings, so the tests
 * count on no translation being installed. A failed expectation does not stop its loop, and many
 * of them print the row's own text, so one run can name several bad rows.
 */
#include "settings/settings_rules.h"

#include "api/api_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tanviro {
namespace {

TEST(SettingsRulesTest, SyncStatusTable)
{
    // Idle and synced share one symbol and differ in tone and label, so a check of the symbol
    // alone would not tell them apart.
    const struct
    {
        SyncStatus status;
        const char *symbol;
        SyncTone tone;
        const char *label;
    } cases[] = {
        {SyncStatus::idle, "checkmark.icloud", SyncTone::subtle, "Not synced"},
        {SyncStatus::syncing, "arrow.trianglehead.2.clockwise", SyncTone::orange, "Syncing…"},
        {SyncStatus::synced, "checkmark.icloud", SyncTone::green, "Synced"},
        {SyncStatus::error, "exclamationmark.icloud", SyncTone::sakura, "Sync error"},
    };
    for (const auto &c : cases) {
        const SyncLook look = syncLook(c.status);
        EXPECT_EQ(look.symbol, QString::fromUtf8(c.symbol)) << c.label;
        EXPECT_EQ(look.tone, c.tone) << c.label;
        EXPECT_EQ(look.label, QString::fromUtf8(c.label));
    }
}

TEST(SettingsRulesTest, SyncDetailPartsInOrder)
{
    // The fixed locale gives the 12-hour time and the comma in "1,234" whatever the machine's own
    // settings are.
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    // Built in local time, so the rule's conversion to local time leaves it at 14:05 in any time
    // zone.
    const QDateTime lastSync(QDate(2026, 3, 1), QTime(14, 5), Qt::LocalTime);
    // The row with all three parts fixes their order: count, time, offline note. The second row
    // shows that the offline note alone is enough to keep the fallback sentence away, and the
    // counts 1 and 2 tell the singular form from the plural.
    const struct
    {
        int pending;
        std::optional<QDateTime> last;
        bool offline;
        const char *detail;
    } cases[] = {
        {0, std::nullopt, false, "Learning progress syncs across devices"},
        {0, std::nullopt, true, "studying offline from vault"},
        {2, lastSync, true, "2 changes pending upload · Last 2:05\u202FPM · studying offline from vault"},
        {1, std::nullopt, false, "1 change pending upload"},
        {0, lastSync, false, "Last 2:05\u202FPM"},
        {1234, std::nullopt, false, "1,234 changes pending upload"},
    };
    for (const auto &c : cases) {
        QString detail = syncDetail(c.pending, c.last, c.offline, locale);
        // Older locale data writes a plain space before AM/PM.
        detail.replace(QStringLiteral("2:05 PM"), QStringLiteral("2:05\u202FPM"));
        EXPECT_EQ(detail, QString::fromUtf8(c.detail));
    }
}

TEST(SettingsRulesTest, ErrorMessageShowsOnlyAnHttpBody)
{
    const QString generic = QStringLiteral("Couldn't complete — check your connection and try again.");
    // Only an HTTP error with a body shows its own text. The 500 row has an empty body, so it
    // falls back. The transport and decoding errors do carry a text, "refused" and "bad", which
    // must not be shown. The last row shows that an exception of another type also ends in the
    // generic text instead of escaping.
    const std::pair<std::exception_ptr, QString> cases[] = {
        {std::make_exception_ptr(APIError::http(400, QStringLiteral("Wrong password"))),
         QStringLiteral("Wrong password")},
        {std::make_exception_ptr(APIError::http(500, QString())), generic},
        {std::make_exception_ptr(APIError::transport(QStringLiteral("refused"))), generic},
        {std::make_exception_ptr(APIError::decoding(QStringLiteral("bad"))), generic},
        {std::make_exception_ptr(std::runtime_error("other")), generic},
    };
    for (const auto &[error, text] : cases)
        EXPECT_EQ(errorMessage(error), text);
}

TEST(SettingsRulesTest, DeviceRow)
{
    // "IOS 17" matches only after lower-casing, and its empty device name brings out the type as
    // the title. "iPadOS" becomes "ipados", which does not contain "ios", so it gets the laptop.
    // The times "2025" and "" are shorter than ten characters and pass through whole, which leaves
    // "active " with nothing after it in the macOS row.
    const struct
    {
        const char *osName;
        const char *deviceName;
        const char *lastActive;
        const char *symbol;
        const char *title;
        const char *detail;
    } cases[] = {
        {"iOS", "An's phone", "2025-04-01T09:30:00+07:00", "iphone", "An's phone", "iOS · active 2025-04-01"},
        {"IOS 17", "", "2025-04-01", "iphone", "ios", "IOS 17 · active 2025-04-01"},
        {"iPadOS", "Tab", "2025", "laptopcomputer", "Tab", "iPadOS · active 2025"},
        {"macOS", "Mac", "", "laptopcomputer", "Mac", "macOS · active "},
        {"", "Box", "2025-04-01T09:30", "laptopcomputer", "Box", " · active 2025-04-01"},
    };
    for (const auto &c : cases) {
        DeviceDTO device;
        // The type stays "ios" even for the macOS row, so a symbol chosen by type instead of
        // system name would fail there.
        device.deviceType = QStringLiteral("ios");
        device.osName = QString::fromUtf8(c.osName);
        device.deviceName = QString::fromUtf8(c.deviceName);
        device.lastActive = QString::fromUtf8(c.lastActive);
        EXPECT_EQ(deviceSymbol(device.osName), QString::fromUtf8(c.symbol)) << c.osName;
        EXPECT_EQ(deviceTitle(device), QString::fromUtf8(c.title)) << c.osName;
        EXPECT_EQ(deviceDetail(device), QString::fromUtf8(c.detail)) << c.osName;
    }
}

TEST(SettingsRulesTest, PasswordRule)
{
    // The first two rows sit on both sides of the limit, with five and six letters. The accent row
    // has six UTF-16 units but five graphemes; the flag row has eight units, four of them for the
    // flag, and also five graphemes. Both would pass if the rule used the string's size.
    const struct
    {
        const char *old;
        const char *fresh;
        const char *confirm;
        bool acceptable;
    } cases[] = {
        {"old", "abcde", "abcde", false},
        {"old", "abcdef", "abcdef", true},
        {"old", "あいうえおか", "あいうえおか", true}, // six kana count as six
        {"old", "abcde\u0301", "abcde\u0301", false},  // "e" and its accent are one
        {"old", "abcdef", "abcdef ", false},           // a trailing space differs
        {"old", "abcdef", "abcdeg", false},
        {" ", "abcdef", "abcdef", true}, // a space is a password
        {"", "abcdef", "abcdef", false},
        {"abcdef", "abcdef", "abcdef", true}, // the service judges reuse
        {"old",
         "\U0001F1FB\U0001F1F3"
         "abcd",
         "\U0001F1FB\U0001F1F3"
         "abcd",
         false}, // a flag is one
    };
    for (const auto &c : cases)
        EXPECT_EQ(passwordChangeAcceptable(QString::fromUtf8(c.old), QString::fromUtf8(c.fresh),
                                           QString::fromUtf8(c.confirm)),
                  c.acceptable)
            << c.fresh << " / " << c.confirm;
}

TEST(SettingsRulesTest, NameTrimCutsSpacesAndTabsOnly)
{
    // The ideographic space (U+3000) and the no-break space (U+00A0) are cut like plain ones,
    // while the space inside "An Nguyen" stays. A line break at an end is kept, and a name of
    // nothing but blanks becomes empty.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"\u3000An\u3000", u"An"}, {u"\u00A0An Nguyen\u00A0", u"An Nguyen"},
        {u"\tAn\t", u"An"},         {u"An\n", u"An\n"},
        {u"\nAn", u"\nAn"},         {u" \t\u3000 ", u""},
    };
    for (const auto &[name, trimmed] : cases)
        EXPECT_EQ(trimmedProfileName(QString::fromUtf16(name)), QString::fromUtf16(trimmed));
}

TEST(SettingsRulesTest, AccountKindsAndAddresses)
{
    EXPECT_TRUE(isPasswordAccount(QStringLiteral("email")));
    EXPECT_TRUE(isPasswordAccount(QStringLiteral("local")));
    EXPECT_FALSE(isPasswordAccount(QStringLiteral("google")));
    // The provider is compared with its letter case, unlike the e-mail addresses below.
    EXPECT_FALSE(isPasswordAccount(QStringLiteral("Email")));
    EXPECT_TRUE(sameAccountEmail(QStringLiteral("AN@Example.com"), QStringLiteral("an@example.COM")));
    EXPECT_FALSE(sameAccountEmail(QStringLiteral("an@example.com "), QStringLiteral("an@example.com")));

    const std::pair<std::optional<QString>, const char *> avatars[] = {
        {QStringLiteral("https://cdn.example.com/a.png"), "https://cdn.example.com/a.png"},
        {QStringLiteral("HTTP://cdn.example.com/a.png"), "http://cdn.example.com/a.png"},
        {QStringLiteral("file:///etc/passwd"), ""},
        {QStringLiteral("/avatars/a.png"), ""},
        {QStringLiteral("https://"), ""},
        {QStringLiteral("not an address"), ""},
        {std::nullopt, ""},
    };
    for (const auto &[url, expected] : avatars)
        EXPECT_EQ(avatarAddress(url).toString(), QString::fromUtf8(expected))
            << url.value_or(QStringLiteral("none")).toStdString();
}

} // namespace
} // namespace tanviro
