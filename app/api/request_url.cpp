/*
 * Turns plain text into request addresses. A path is escaped first, then joined onto the base,
 * then given its query; the join expects escaped input and does not escape a blank itself. The dot
 * segment and origin checks stand apart, and the caller has to run them.
 */
#include "api/request_url.h"

#include <QStringList>

#include <algorithm>

namespace tanviro {

namespace {

// Characters a path segment may carry unescaped besides the unreserved ones.
const QByteArray pathSegmentExtras = QByteArrayLiteral("!$&'()*+,;=:@");

int effectivePort(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    const int fallback = scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1;
    return url.port(fallback);
}

} // namespace

QString encodePathText(const QString &path)
{
    const QStringList segments = path.split(QLatin1Char('/'));
    QStringList encoded;
    encoded.reserve(segments.size());
    for (const QString &segment : segments)
        encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(segment, pathSegmentExtras)));
    return encoded.join(QLatin1Char('/'));
}

QString encodePathComponent(const QString &identifier)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(identifier, pathSegmentExtras));
}

bool hasDotSegment(const QString &encodedPath)
{
    const QStringList segments = encodedPath.split(QLatin1Char('/'));
    return std::ranges::any_of(segments, [](const QString &segment) {
        return segment == QLatin1String(".") || segment == QLatin1String("..");
    });
}

QUrl joinEncodedPath(const QUrl &base, const QString &encodedPath)
{
    QString joined = base.path(QUrl::FullyEncoded);
    // Bases "/api/v1" and "/api/v1/" give the same result; "/" becomes empty.
    while (joined.endsWith(QLatin1Char('/')))
        joined.chop(1);
    if (!encodedPath.startsWith(QLatin1Char('/')))
        joined += QLatin1Char('/');
    joined += encodedPath;

    QUrl url = base;
    url.setQuery(QString());
    url.setFragment(QString());
    // The default mode would take '%' as plain text and turn %2F into %252F.
    url.setPath(joined, QUrl::StrictMode);
    return url;
}

QUrl withQuery(QUrl url, const QueryItems &items)
{
    // A null string removes the query; an empty one that is not null would leave a bare '?'.
    if (items.isEmpty()) {
        url.setQuery(QString());
        return url;
    }
    QStringList parts;
    parts.reserve(items.size());
    for (const auto &[name, value] : items) {
        parts.append(QString::fromLatin1(QUrl::toPercentEncoding(name)) + QLatin1Char('=') +
                     QString::fromLatin1(QUrl::toPercentEncoding(value)));
    }
    url.setQuery(parts.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && effectivePort(a) == effectivePort(b);
}

} // namespace tanviro
