/*
 * Turns an outside request into navigation state: a URL's host names a section, and go() selects
 * it or stacks it under More. Nothing is signalled here; go() only edits the Navigation it is
 * given.
 */
#include "shell/routing.h"

#include <QRegularExpression>

namespace tanviro {

void go(Navigation &navigation, AppSection section, SizeClass sizeClass)
{
    if (tabSections().contains(section) || sizeClass == SizeClass::regular) {
        navigation.selection = section;
        return;
    }
    navigation.selection = AppSection::more;
    // Appended, so saved and then exam leave both on the path, in that order.
    navigation.morePath.append(section);
}

std::optional<AppSection> sectionForUrl(const QString &url)
{
    // QUrl lower-cases hosts, and letter case counts here: read the host as written.
    const qsizetype start = url.indexOf(QLatin1String("://"));
    if (start < 0)
        return std::nullopt;
    QStringView authority = QStringView(url).mid(start + 3);
    const qsizetype end = authority.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    // "rapid/x?y=1" is cut at the slash, leaving "rapid".
    if (end >= 0)
        authority = authority.left(end);
    // Drops user info, then the port: "user@rapid:80" leaves "rapid".
    QStringView host = authority.mid(authority.lastIndexOf(QLatin1Char('@')) + 1);
    if (const qsizetype colon = host.indexOf(QLatin1Char(':')); colon >= 0)
        host = host.left(colon);
    if (host == QLatin1String("study"))
        return AppSection::study;
    if (host == QLatin1String("rapid"))
        return AppSection::skim;
    if (host == QLatin1String("saved"))
        return AppSection::saved;
    return std::nullopt;
}

} // namespace tanviro
