/*
 * Keeps one table with the raw name, title and icon name of each section and answers lookups from
 * it: by enum value as an index, or by raw name with a walk over the rows. The sidebar, tab and
 * More lists are written out by hand beside it, so a new section needs a table row, a larger array
 * size and a place in those lists. Titles are stored in English and translated at each call, so a
 * translator must be installed before they are asked for.
 */
#include "shell/app_section.h"

#include <QCoreApplication>

#include <array>

namespace tanviro {

namespace {

struct SectionInfo
{
    AppSection section;
    const char *raw;
    const char *title;
    const char *symbol;
};

// The rows must stand in the order of the enum, since info() uses the value as the index: study is
// 0, settings 15, more 16. Two swapped rows would still compile and give each section the other's
// name and icon. QT_TRANSLATE_NOOP only marks a title for extraction and leaves the text as it is.
constexpr std::array<SectionInfo, 17> kSections{{
    {AppSection::study, "study", QT_TRANSLATE_NOOP("AppSection", "Study"), "rectangle.stack"},
    {AppSection::skim, "skim", QT_TRANSLATE_NOOP("AppSection", "Rapid review"), "forward.frame.fill"},
    {AppSection::course, "course", QT_TRANSLATE_NOOP("AppSection", "Roadmap"), "map"},
    {AppSection::exam, "exam", QT_TRANSLATE_NOOP("AppSection", "Exams"), "doc.text.magnifyingglass"},
    {AppSection::progress, "progress", QT_TRANSLATE_NOOP("AppSection", "Progress"), "chart.bar.fill"},
    {AppSection::dictionary, "dictionary", QT_TRANSLATE_NOOP("AppSection", "Dictionary"),
     "character.book.closed"},
    {AppSection::saved, "saved", QT_TRANSLATE_NOOP("AppSection", "Saved"), "bookmark.fill"},
    {AppSection::reader, "reader", QT_TRANSLATE_NOOP("AppSection", "Reading"), "book"},
    {AppSection::comprehension, "comprehension", QT_TRANSLATE_NOOP("AppSection", "Listening"), "ear"},
    {AppSection::dialogue, "dialogue", "Kaiwa", "bubble.left.and.bubble.right"},
    {AppSection::pronunciation, "pronunciation", QT_TRANSLATE_NOOP("AppSection", "Pronunciation"), "mic"},
    {AppSection::writer, "writer", QT_TRANSLATE_NOOP("AppSection", "Writing"), "pencil.and.scribble"},
    {AppSection::worksheet, "worksheet", QT_TRANSLATE_NOOP("AppSection", "Worksheet"), "square.and.pencil"},
    {AppSection::passive, "passive", QT_TRANSLATE_NOOP("AppSection", "Passive learning"),
     "rectangle.on.rectangle"},
    {AppSection::games, "games", QT_TRANSLATE_NOOP("AppSection", "Games"), "gamecontroller"},
    {AppSection::settings, "settings", QT_TRANSLATE_NOOP("AppSection", "Settings"), "gearshape"},
    {AppSection::more, "more", QT_TRANSLATE_NOOP("AppSection", "Add"), "square.grid.2x2"},
}};

// The section must be one of the enum's values; the index is not checked.
const SectionInfo &info(AppSection section)
{
    return kSections[static_cast<std::size_t>(section)];
}

// The key has to be marked with QT_TRANSLATE_NOOP where it is written, because the extraction tool
// cannot read it from a variable.
QString groupTitle(const char *key)
{
    return QCoreApplication::translate("AppSection", key);
}

} // namespace

QList<AppSection> allSections()
{
    QList<AppSection> all;
    for (const SectionInfo &s : kSections)
        all.append(s.section);
    return all;
}

QString sectionRawValue(AppSection section)
{
    return QString::fromLatin1(info(section).raw);
}

std::optional<AppSection> sectionFromRawValue(const QString &raw)
{
    for (const SectionInfo &s : kSections) {
        if (raw == QLatin1String(s.raw))
            return s.section;
    }
    return std::nullopt;
}

QString sectionTitle(AppSection section)
{
    // Returns before the translator is asked, so no translation entry can change this title.
    if (section == AppSection::dialogue)
        return QStringLiteral("Kaiwa");
    return QCoreApplication::translate("AppSection", info(section).title);
}

QString sectionSymbol(AppSection section)
{
    return QString::fromLatin1(info(section).symbol);
}

QList<SectionGroup> sidebarGroups()
{
    using enum AppSection;
    // Holds each section but `more` once: 6 + 2 + 6 + 2 = 16 of the 17.
    return {
        {groupTitle(QT_TRANSLATE_NOOP("AppSection", "Study")),
         {study, skim, passive, course, exam, progress}},
        {groupTitle(QT_TRANSLATE_NOOP("AppSection", "Dictionary")), {dictionary, saved}},
        {groupTitle(QT_TRANSLATE_NOOP("AppSection", "Practice")),
         {reader, comprehension, dialogue, pronunciation, writer, worksheet}},
        {groupTitle(QT_TRANSLATE_NOOP("AppSection", "System")), {games, settings}},
    };
}

QList<AppSection> tabSections()
{
    using enum AppSection;
    return {study, skim, course, dictionary, more};
}

QList<SectionGroup> moreGroups()
{
    using enum AppSection;
    // These 3 + 7 + 2 = 12 sections and the five of tabSections() make up the 17, so a section
    // moved into the tabs must leave this list. The grouping differs from the sidebar: passive is
    // under Practice here, and saved under Study.
    return {
        {groupTitle(QT_TRANSLATE_NOOP("AppSection", "Study")), {saved, exam, progress}},
        {groupTitle(QT_TRANSLATE_NOOP("AppSection", "Practice")),
         {passive, reader, comprehension, dialogue, pronunciation, writer, worksheet}},
        {groupTitle(QT_TRANSLATE_NOOP("AppSection", "System")), {games, settings}},
    };
}

} // namespace tanviro
