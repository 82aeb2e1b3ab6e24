#include "speech_chunker.h"

#include "pronunciation/graphemes.h"

namespace tanviro {
namespace {

bool endsSentence(const QString &character)
{
    static const QString ends = QStringLiteral("。！？!?；;\n");
    return character.size() == 1 && ends.contains(character[0]);
}

} // namespace

QList<TextPiece> speechChunks(const QString &text, int limit)
{
    const QStringList characters = graphemes(text);
    if (characters.size() <= limit)
        return {{text, 0}};

    const int sentenceMinimum = limit * 2 / 3;
    QList<TextPiece> pieces;
    qsizetype start = 0;
    qsizetype offset = 0;
    int count = 0;
    for (const QString &character : characters) {
        offset += character.size();
        ++count;
        if (count >= limit || (endsSentence(character) && count >= sentenceMinimum)) {
            pieces.append({text.mid(start, offset - start), start});
            start = offset;
            count = 0;
        }
    }
    if (offset > start)
        pieces.append({text.mid(start), start});
    return pieces;
}

} // namespace tanviro
