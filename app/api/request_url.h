#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace tanviro {

// Query items in the order they are sent: name and value, both plain text.
using QueryItems = QList<QPair<QString, QString>>;

// Percent-escapes a relative endpoint path ("vocab/search", "/annotate",
// "courses/c 1/lessons") segment by segment: slashes stay separators, blanks,
// '?', '#', '%' and non-ASCII letters become UTF-8 escapes.
QString encodePathText(const QString &path);

// Percent-escapes one free-text identifier as a single path segment: a slash
// inside it is escaped too, so it never splits the path.
QString encodePathComponent(const QString &identifier);

// Whether a '/'-separated segment of the escaped path is "." or "..", which
// the network layer removes (with the segment before it) when it sends.
bool hasDotSegment(const QString &encodedPath);

// Joins an already escaped endpoint path onto the path of `base`: one slash
// between them whether or not the endpoint path starts with one, so "health"
// and "/annotate" both land directly under the base path. A trailing slash stays.
QUrl joinEncodedPath(const QUrl &base, const QString &encodedPath);

// Sets the query of `url` to the items in order ("name=value" joined by '&').
// Every character outside the unreserved set is escaped, including '+', '&',
// '=' and '#', so a value such as "a+b@x.vn" reaches the service intact (a bare
// '+' is read as a blank by many servers). No items: no query and no '?'.
QUrl withQuery(QUrl url, const QueryItems &items);

// The origin of a URL (scheme, host and effective port), used to decide where
// the bearer token may go.
bool sameOrigin(const QUrl &a, const QUrl &b);

} // namespace tanviro
