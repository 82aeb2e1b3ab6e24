#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tanviro {

// The seventeen sections of the main window, in declaration order.
enum class AppSection {
    study,
    skim,
    course,
    exam,
    progress,
    dictionary,
    saved,
    reader,
    comprehension,
    dialogue,
    pronunciation,
    writer,
    worksheet,
    passive,
    games,
    settings,
    more
};

struct SectionGroup
{
    QString title;
    QList<AppSection> sections;
};

QList<AppSection> allSections();
// The raw value, e.g. "skim".
QString sectionRawValue(AppSection section);
// Exactly the seventeen raw values (letter case counts); anything else gives none.
std::optional<AppSection> sectionFromRawValue(const QString &raw);
// The translated title; "Kaiwa" is never translated.
QString sectionTitle(AppSection section);
// The name of the section's icon.
QString sectionSymbol(AppSection section);

// The sidebar: Study, Dictionary, Practice and System.
QList<SectionGroup> sidebarGroups();
// The sections selected directly in every layout.
QList<AppSection> tabSections();
// The sections that are not tab sections, grouped for the More page.
QList<SectionGroup> moreGroups();

} // namespace tanviro
