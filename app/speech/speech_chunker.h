#pragma once

#include <QList>
#include <QString>

namespace tanviro {

// One piece of a text cut for speaking, with the UTF-16 offset at which it
// starts in the whole text.
struct TextPiece
{
    QString text;
    qsizetype offset = 0;

    friend bool operator==(const TextPiece &, const TextPiece &) = default;
};

// Cuts a text into pieces of at most `limit` user-perceived characters, at a
// sentence end ("。", "！", "？", "!", "?", "；", ";" or a line feed) once a
// piece holds two thirds of the limit. The pieces are never empty, never
// trimmed and together are exactly the text; a text within the limit (the
// empty text included) is one piece.
QList<TextPiece> speechChunks(const QString &text, int limit = 280);

} // namespace tanviro
