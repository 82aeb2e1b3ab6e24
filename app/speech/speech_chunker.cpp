/*
 * Cuts a text for speaking in one pass over its grapheme boundaries, carrying the current piece's
 * start and its character count, and closes a piece at the limit or at a late sentence end.
 */
#include "speech_chunker.h"

#include "pronunciation/graphemes.h"

#include <QTextBoundaryFinder>

namespace tanviro {
namespace {

bool endsSentence(QStringView character)
{
    static const QString ends = QStringLiteral("。！？!?；;\n");
    return character.size() == 1 && ends.contains(character[0]);
}

} // namespace

QList<TextPiece> speechChunks(const QString &text, int limit)
{
    if (graphemeCount(text) <= limit)
        return {{text, 0}};

    // Integer division rounds down: a limit of 280 gives 186.
    const int sentenceMinimum = limit * 2 / 3;
    QList<TextPiece> pieces;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;    // where the current piece starts
    qsizetype previous = 0; // where the character just taken starts
    int count = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype offset = finder.position();
        if (offset == previous)
            continue;
        const QStringView character = QStringView(text).mid(previous, offset - previous);
        previous = offset;
        ++count;
        if (count >= limit || (endsSentence(character) && count >= sentenceMinimum)) {
            pieces.append({text.mid(start, offset - start), start});
            start = offset;
            count = 0;
        }
    }
    // When the last cut fell on the text's end, start equals its size and no empty piece follows.
    if (text.size() > start)
        pieces.append({text.mid(start), start});
    return pieces;
}

} // namespace tanviro
