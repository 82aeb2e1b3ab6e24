/*
 * Both functions step from one grapheme boundary to the next until the finder returns -1, one
 * copying the pieces between them and the other only counting.
 */
#include "graphemes.h"

#include <QTextBoundaryFinder>

namespace tanviro {

QStringList graphemes(const QString &text)
{
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        // A boundary that does not move past start adds nothing, so the list holds no empty
        // strings.
        if (end > start)
            out.append(text.mid(start, end - start));
        start = end;
    }
    return out;
}

qsizetype graphemeCount(const QString &text)
{
    qsizetype count = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        if (finder.position() > start)
            ++count;
        start = finder.position();
    }
    return count;
}

} // namespace tanviro
