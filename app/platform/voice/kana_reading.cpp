#include "kana_reading.h"

#include "platform/japanese/morphemes.h"

namespace tanviro {

QList<KanaToken> readKana(const QString &text)
{
    if (text.isEmpty())
        return {};
    const std::optional<QList<Morpheme>> words = readMorphemes(text);
    if (!words || words->isEmpty())
        return {{text, 0, text.size()}};
    QList<KanaToken> tokens;
    tokens.reserve(words->size());
    for (const Morpheme &word : *words) {
        const QString kana =
            word.pronunciation.value_or(word.reading.value_or(text.mid(word.location, word.length)));
        tokens.append({kana, word.location, word.length});
    }
    return tokens;
}

} // namespace tanviro
