/*
 * Checks the section tables and the routing built on them. Sections make a round trip through
 * their raw strings and are counted across the sidebar, tab and More groupings; calls to go() and
 * URLs then run through tables of cases. A new section has to change the expected count and find
 * its place in both groupings.
 */
#include "shell/app_section.h"
#include "shell/routing.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

TEST(AppSectionTest, RawValuesAreExactAndOrdered)
{
    const QList<AppSection> all = allSections();
    ASSERT_EQ(all.size(), 17);
    EXPECT_EQ(all.first(), AppSection::study);
    EXPECT_EQ(all.last(), AppSection::more);
    // Two sections sharing a raw value would fail here, since one string can parse back to only
    // one of them.
    for (AppSection section : all)
        EXPECT_EQ(sectionFromRawValue(sectionRawValue(section)), section);
    EXPECT_EQ(sectionFromRawValue(QStringLiteral("skim")), AppSection::skim);
    EXPECT_EQ(sectionFromRawValue(QStringLiteral("Study")), std::nullopt);
    // "rapid" is the URL host for skim, not its raw value.
    EXPECT_EQ(sectionFromRawValue(QStringLiteral("rapid")), std::nullopt);
    EXPECT_EQ(sectionTitle(AppSection::dialogue), QStringLiteral("Kaiwa"));
    EXPECT_EQ(sectionTitle(AppSection::more), QStringLiteral("Add"));
}

TEST(AppSectionTest, GroupsHoldEverySectionOnce)
{
    QList<AppSection> sidebar;
    for (const SectionGroup &group : sidebarGroups())
        sidebar += group.sections;
    QList<AppSection> tabsAndMore = tabSections();
    for (const SectionGroup &group : moreGroups())
        tabsAndMore += group.sections;
    for (AppSection section : allSections()) {
        // The sidebar lists the sections themselves, so More has no entry there.
        EXPECT_EQ(sidebar.count(section), section == AppSection::more ? 0 : 1)
            << sectionRawValue(section).toStdString();
        EXPECT_EQ(tabsAndMore.count(section), 1) << sectionRawValue(section).toStdString();
    }
    EXPECT_EQ(sidebarGroups().first().sections.at(2), AppSection::passive);
    EXPECT_EQ(moreGroups().at(1).sections.first(), AppSection::passive);
}

// One row: calls made in order with one size class, and the state expected after the last.
struct GoCase
{
    SizeClass sizeClass;
    QList<AppSection> calls;
    AppSection selection;
    QList<AppSection> morePath;
};

TEST(RoutingTest, GoBySizeClass)
{
    using enum AppSection;
    // An unset size class behaves like compact. In the row with saved and skim, saved goes onto
    // the path under More; skim is a tab section, so it is then selected and the path keeps saved.
    const GoCase cases[] = {
        {SizeClass::regular, {saved}, saved, {}},
        {SizeClass::compact, {saved}, more, {saved}},
        {SizeClass::unset, {saved}, more, {saved}},
        {SizeClass::compact, {saved, exam}, more, {saved, exam}},
        {SizeClass::compact, {dictionary}, dictionary, {}},
        {SizeClass::unset, {saved, skim}, skim, {saved}},
        {SizeClass::regular, {more}, more, {}},
    };
    for (const GoCase &c : cases) {
        // A fresh state per row, starting at study with an empty path.
        Navigation navigation;
        for (AppSection section : c.calls)
            go(navigation, section, c.sizeClass);
        EXPECT_EQ(navigation.selection, c.selection);
        EXPECT_EQ(navigation.morePath, c.morePath);
    }
}

TEST(RoutingTest, UrlHostsAreExact)
{
    // The scheme is free, and user info and port are dropped, but the host must match whole and in
    // case: a longer host that starts with "rapid" opens nothing.
    const std::pair<const char *, std::optional<AppSection>> cases[] = {
        {"tanviro://study", AppSection::study},
        {"tanviro://rapid", AppSection::skim},
        {"tanviro://saved", AppSection::saved},
        {"other://rapid/x?y=1", AppSection::skim},
        {"tanviro://RAPID", std::nullopt},
        {"tanviro:rapid", std::nullopt},
        {"tanviro://", std::nullopt},
        {"tanviro://skim", std::nullopt},
        {"tanviro://rapid.evil.example", std::nullopt},
        {"tanviro://user@rapid", AppSection::skim},
        {"tanviro://rapid:80/x", AppSection::skim},
        {"tanviro://Study", std::nullopt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(sectionForUrl(QString::fromUtf8(text)), expected) << text;
}

} // namespace
} // namespace tanviro
