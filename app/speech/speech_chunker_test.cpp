/*
 * Checks where texts are cut at the default limit of 280, that the pieces with their offsets
 * rebuild the text, and that the limit counts user-perceived characters while offsets count UTF-16
 * units.
 */
#include "speech_chunker.h"

#include <gtest/gtest.h>

using namespace tanviro;

namespace {

// Sizes are in UTF-16 units, which equal characters for the kana and letters of the table below.
QList<qsizetype> lengths(const QList<TextPiece> &pieces)
{
    QList<qsizetype> out;
    for (const TextPiece &p : pieces)
        out.append(p.text.size());
    return out;
}

} // namespace

TEST(SpeechChunkerTest, CutsAtTheLimitAndAtLateSentenceEnds)
{
    const struct
    {
        QString text;
        QList<qsizetype> lengths;
    } cases[] = {
        {QString("あ").repeated(280), {280}},
        {QString("あ").repeated(281), {280, 1}},
        {QString(), {0}},
        // "。" as the 185th character does not cut, as the 186th it does.
        {QString("あ").repeated(184) + "。" + QString("あ").repeated(200), {280, 105}},
        {QString("あ").repeated(185) + "。" + QString("あ").repeated(200), {186, 200}},
        {QString("あ").repeated(190) + "\n" + QString("a").repeated(100), {191, 100}},
    };
    for (const auto &c : cases) {
        const QList<TextPiece> pieces = speechChunks(c.text);
        EXPECT_EQ(lengths(pieces), c.lengths) << c.text.size();
        QString joined;
        for (const TextPiece &p : pieces) {
            // Compared before the piece is joined, so the offset must equal the summed sizes of
            // the pieces before it: 0, then 186 in the fifth case.
            EXPECT_EQ(p.offset, joined.size());
            joined += p.text;
        }
        EXPECT_EQ(joined, c.text);
    }
}

TEST(SpeechChunkerTest, CountsCharactersNotCodeUnits)
{
    // 281 emoji of two UTF-16 units each: 280 characters, then one.
    const QString text = QStringLiteral("😀").repeated(281);
    const QList<TextPiece> pieces = speechChunks(text);
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_EQ(pieces[0].text.size(), 560);
    EXPECT_EQ(pieces[1].offset, 560);
    EXPECT_EQ(pieces[1].text, QStringLiteral("😀"));
}
