#pragma once

// What the table tests of the readings of Japanese text check through the
// real MeCab: what the annotation shows (each word's reading in hiragana),
// what the voice says, and what Listen hands the voice for one word.

#include "morphemes.h"

#include "platform/voice/kana_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

namespace tanviro::reading_test {

// The hiragana reading of each of `words`, "-" for a word without one,
// joined by spaces.
inline QString readingsOf(const QList<Morpheme> &words)
{
    QStringList readings;
    for (const Morpheme &word : words)
        readings.append(word.reading ? hiragana(*word.reading) : QStringLiteral("-"));
    return readings.join(QLatin1Char(' '));
}

// The readings (readingsOf) of the words MeCab and the rules find in `text`.
inline QString wordReadings(const QString &text)
{
    return readingsOf(readMorphemes(text).value_or(QList<Morpheme>()));
}

// The kana the local voice reads `text` as, joined.
inline QString spokenKana(const QString &text)
{
    QString kana;
    for (const KanaToken &token : readKana(text))
        kana += token.kana;
    return kana;
}

// Each text read as its row says (wordReadings); where either of two readings
// is right, the row gives both apart by "|".
inline void expectReadings(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    for (const auto &[text, reading] : rows) {
        const QString read = wordReadings(QString::fromUtf8(text));
        const QStringList right = QString::fromUtf8(reading).split(QLatin1Char('|'));
        EXPECT_TRUE(right.contains(read)) << text << ": " << read.toStdString() << ", not " << reading;
    }
}

// Each text said as its row says (spokenKana).
inline void expectSpoken(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    for (const auto &[text, kana] : rows)
        EXPECT_EQ(spokenKana(QString::fromUtf8(text)), QString::fromUtf8(kana)) << text;
}

// Each text read as its row says (wordReadings), and said so by the voice: the
// row's readings one after another, the particles は and へ sounding わ and え,
// and づ and ぢ as ず and じ (MeCab's pronunciation spells 片付け カタズケ).
inline void expectReadAndSaid(std::initializer_list<std::pair<const char *, const char *>> rows)
{
    expectReadings(rows);
    for (const auto &[text, reading] : rows) {
        QStringList sounds = QString::fromUtf8(reading).split(QLatin1Char(' '));
        for (QString &sound : sounds) {
            if (sound == u"は" || sound == u"へ")
                sound = sound == u"は" ? QStringLiteral("わ") : QStringLiteral("え");
            sound.replace(u'づ', u'ず').replace(u'ぢ', u'じ');
        }
        const QString said = spokenKana(QString::fromUtf8(text));
        EXPECT_TRUE(soundsAlike(said, sounds.join(QString())))
            << text << ": the voice says " << said.toStdString();
    }
}

// A word of a text and the reading its chip shows there.
struct ChipRow
{
    const char *text;
    const char *word;
    const char *reading;
};

// The row's word read in its text as the row says (the chip's reading, as
// the annotation gives it), and what Listen hands the voice for the word
// alone (sayableAs) said so.
inline void expectListenSays(const ChipRow &row)
{
    const QString text = QString::fromUtf8(row.text);
    const QString word = QString::fromUtf8(row.word);
    const std::optional<QString> reading = readingInText(text, text.indexOf(word), word.size());
    EXPECT_EQ(reading, QString::fromUtf8(row.reading)) << row.text << ": the chip";
    const QString said = spokenKana(sayableAs(word, reading.value_or(QString())));
    EXPECT_TRUE(soundsAlike(said, QString::fromUtf8(row.reading))) << row.text << ": " << said.toStdString();
}

inline void expectListenSays(std::initializer_list<ChipRow> rows)
{
    for (const ChipRow &row : rows)
        expectListenSays(row);
}

// Each text read and said as its row says (expectReadAndSaid), and the chip
// of `word` where it first stands in it read as the row reads that word,
// with what Listen hands the voice for it (expectListenSays).
inline void expectReadSaidAndListened(const char *word,
                                      std::initializer_list<std::pair<const char *, const char *>> rows)
{
    expectReadAndSaid(rows);
    for (const auto &[text, reading] : rows) {
        const QString sentence = QString::fromUtf8(text);
        const qsizetype at = sentence.indexOf(QString::fromUtf8(word));
        const QList<Morpheme> words = readMorphemes(sentence).value_or(QList<Morpheme>());
        const auto found =
            std::find_if(words.cbegin(), words.cend(), [&](const Morpheme &m) { return m.location == at; });
        const QStringList readings = QString::fromUtf8(reading).split(QLatin1Char(' '));
        const qsizetype index = found - words.cbegin();
        ASSERT_TRUE(found != words.cend() && index < readings.size()) << text << ": no word " << word;
        const QByteArray chip = readings[index].toUtf8();
        expectListenSays(ChipRow{text, word, chip.constData()});
    }
}

} // namespace tanviro::reading_test
