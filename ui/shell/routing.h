#pragma once

#include "shell/app_section.h"

#include <QList>
#include <QUrl>

#include <optional>

namespace tanviro {

// The horizontal size class of a window; main windows on the desktop are regular.
enum class SizeClass { unset, compact, regular };

// A window's navigation state: the selected section and the stack opened from More.
struct Navigation
{
    AppSection selection = AppSection::study;
    QList<AppSection> morePath;
};

// Routes an outside request to a section: tab sections and every section in
// a regular window are selected; otherwise More is selected and the section is
// pushed onto the More path.
void go(Navigation &navigation, AppSection section, SizeClass sizeClass);

// The section a URL opens: the hosts "study", "rapid" and "saved", exactly;
// any other host, or none, opens nothing (letter case counts). The scheme
// is not examined.
std::optional<AppSection> sectionForUrl(const QString &url);

} // namespace tanviro
