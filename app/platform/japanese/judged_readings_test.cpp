#include "changed_readings.h"
#include "judged_rows.h"
#include "reading_test_support.h"

#include "corpus/romaji.h"

#include <QHash>

#include <iostream>
#include <map>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

// The tables of readings judged by hand (judged_readings/*.tsv), read through
// the real MeCab as the chips and the voice read them. A row the readings miss
// today is listed in judged_readings/known_misses.tsv with why; the tests fail
// on a miss that is not listed there, and on a listed row that reads otherwise
// than listed (a mend that makes it read right drops its line).

namespace tanviro::reading_test::judged {

// The tables of readings of a span of a sentence, and of romaji queries.
const QStringList spanTables = {
    QStringLiteral("spans-1.tsv"),  QStringLiteral("spans-2.tsv"),  QStringLiteral("spans-3.tsv"),
    QStringLiteral("spans-4.tsv"),  QStringLiteral("spans-5.tsv"),  QStringLiteral("spans-6.tsv"),
    QStringLiteral("spans-7.tsv"),  QStringLiteral("spans-8.tsv"),  QStringLiteral("spans-9.tsv"),
    QStringLiteral("spans-10.tsv"), QStringLiteral("spans-11.tsv"), QStringLiteral("spans-12.tsv"),
};

// The tables of whole sentences.
const QStringList sentenceTables = {QStringLiteral("sentences-1.tsv"), QStringLiteral("sentences-2.tsv"),
                                    QStringLiteral("sentences-3.tsv"), QStringLiteral("sentences-4.tsv"),
                                    QStringLiteral("sentences-5.tsv"), QStringLiteral("sentences-6.tsv")};

// Every row of a set of tables checked against the known misses: what is
// wrong, one a line.
class Verdicts
{
public:
    explicit Verdicts(KnownMisses &known) : m_known(known) {}

    // A row read `read`, judged `judged`, and whether that is right.
    void judge(const TableRow &row, const QString &text, const QString &span, const QString &judged,
               const QString &read, bool right)
    {
        const QString where = row.file + u':' + QString::number(row.line) + u' ' + text +
                              (span == u"*" ? QString() : QStringLiteral(" [%1]").arg(span));
        const std::optional<Miss> known = m_known.take(KnownMisses::keyOf(row.file, text, span));
        if (right && known)
            m_faults.append(where + QStringLiteral(" now reads right (") + read +
                            QStringLiteral("): drop its known miss"));
        else if (!right && !known)
            m_faults.append(where + QStringLiteral(": reads ") + read + QStringLiteral(", judged ") + judged);
        else if (!right && known->read != read)
            m_faults.append(where + QStringLiteral(": reads ") + read +
                            QStringLiteral(", listed as reading ") + known->read +
                            QStringLiteral(" (judged ") + judged + QStringLiteral("; ") + known->reason +
                            u')');
        if (!right)
            ++m_misses;
    }

    void fault(const QString &line) { m_faults.append(line); }
    const QStringList &faults() const { return m_faults; }
    int misses() const { return m_misses; }

private:
    KnownMisses &m_known;
    QStringList m_faults;
    int m_misses = 0;
};

// The words of each text read so far: a text that several rows ask about is
// read once.
class ReadTexts
{
public:
    const QList<Morpheme> &wordsOf(const QString &text)
    {
        auto found = m_words.find(text);
        if (found == m_words.end())
            found = m_words.insert(text, readMorphemes(text).value_or(QList<Morpheme>()));
        return *found;
    }

private:
    QHash<QString, QList<Morpheme>> m_words;
};

// What the chips read a reading row's span as, over the words `words` of
// its text, and whether that is as judged: in katakana for a row of kind
// katakana, else in hiragana.
struct SpanRead
{
    QString kana;
    bool right = false;
};

SpanRead spanRead(const TableRow &row, const QList<Morpheme> &words)
{
    const std::optional<QString> chip = spanReading(row.columns[1], words, row.columns[2]);
    const QString kana = !chip                           ? QStringLiteral("(not words of its own)")
                         : row.columns[0] == u"katakana" ? katakana(*chip)
                                                         : *chip;
    return {kana, chip && row.columns[3].split(u'|').contains(kana)};
}

// A row of a romaji query: the query finds the word by its reading (the
// searches look for the query's kana in the readings), or must not
// (romaji-not); a word search's query (romaji-search, a JSON string) is taken
// as the word searches take it, the spaces around it trimmed.
void judgeRomaji(Verdicts &verdicts, const TableRow &row)
{
    const QString &kind = row.columns[0];
    const QString query =
        kind == u"romaji-search"
            ? QString::fromStdString(nlohmann::json::parse(row.columns[1].toStdString()).get<std::string>())
                  .trimmed()
            : row.columns[1];
    const auto kana = corpus::text::search_romaji_to_hiragana(query.toStdString());
    const bool found =
        kana && kana->found_in(corpus::text::search_reading_form(row.columns[3].toStdString()));
    verdicts.judge(row, row.columns[1], row.columns[2], row.columns[3],
                   found ? QStringLiteral("found") : QStringLiteral("not found"),
                   found == (kind != u"romaji-not"));
}

// The kana of `sentence` as the chips read its words `words` (wordKana), in
// hiragana (a word MeCab does not know, written in katakana, as its kana: フエ
// ふえ), apart by spaces word by word, marks and white space left out
// (unread).
QString sentenceReading(const QString &sentence, const QList<Morpheme> &words)
{
    QStringList readings;
    for (const Morpheme &word : words) {
        if (!unread(sentence, word))
            readings.append(hiragana(wordKana(sentence, word)));
    }
    return readings.join(u' ');
}

// Whether `kana` (no spaces) is the judged sentence `judged`: its words apart
// by spaces, each word one of the readings apart by | (あした|あす), the cuts
// ignored.
bool spellsJudged(QStringView kana, const QList<QStringList> &words, qsizetype next = 0)
{
    if (next == words.size())
        return kana.isEmpty();
    for (const QString &reading : words[next]) {
        if (kana.startsWith(reading) && spellsJudged(kana.mid(reading.size()), words, next + 1))
            return true;
    }
    return false;
}

// A word in Latin letters, which MeCab does not know and the chips show as
// written (OK, Wi-Fi), is judged in small letters, its marks left out.
bool readsAsJudged(const QString &read, const QString &judged)
{
    QList<QStringList> words;
    for (const QString &word : judged.split(u' ', Qt::SkipEmptyParts))
        words.append(hiragana(word).split(u'|'));
    return spellsJudged(QString(read).remove(u' ').toLower(), words);
}

// Whatever `verdicts` found wrong in `files`, and any known miss of them that
// no row stands for.
void failOn(Verdicts &verdicts, const KnownMisses &known, const QStringList &files, const char *what)
{
    for (const QString &key : known.left(files))
        verdicts.fault(QString(key).replace(u'\t', u' ') +
                       QStringLiteral(": a known miss that no row stands for"));
    EXPECT_TRUE(verdicts.faults().isEmpty())
        << verdicts.faults().size() << " rows of " << what << " read otherwise than judged or listed ("
        << verdicts.misses() << " misses in all):\n  "
        << verdicts.faults().join(QStringLiteral("\n  ")).toStdString();
}

// Each row of kind `katakana` reads its span in katakana on the chip, every
// other reading row in hiragana; the romaji rows are the searches' queries
// (judgeRomaji).
TEST(JudgedReadingsTest, SpansReadAsJudged)
{
    KnownMisses known;
    Verdicts verdicts(known);
    ReadTexts texts;
    for (const QString &file : spanTables) {
        const QList<TableRow> rows = tableRows(file);
        EXPECT_FALSE(rows.isEmpty()) << file.toStdString() << " is missing from " << judgedReadingsFolder;
        for (const TableRow &row : rows) {
            if (row.columns.size() != 4) {
                verdicts.fault(row.file + u':' + QString::number(row.line) +
                               QStringLiteral(": not four columns"));
                continue;
            }
            const QString &kind = row.columns[0];
            const QString &text = row.columns[1];
            const QString &span = row.columns[2];
            if (kind.startsWith(u"romaji")) {
                judgeRomaji(verdicts, row);
                continue;
            }
            const SpanRead read = spanRead(row, texts.wordsOf(text));
            verdicts.judge(row, text, span, row.columns[3], read.kana, read.right);
        }
    }
    failOn(verdicts, known, spanTables, "the spans");
}

// Each whole sentence reads as judged, its words' kana joined.
TEST(JudgedReadingsTest, SentencesReadAsJudged)
{
    KnownMisses known;
    Verdicts verdicts(known);
    for (const QString &file : sentenceTables) {
        const QList<TableRow> rows = tableRows(file);
        EXPECT_FALSE(rows.isEmpty()) << file.toStdString() << " is missing from " << judgedReadingsFolder;
        for (const TableRow &row : rows) {
            const QString &text = row.columns.value(1);
            const QString read = sentenceReading(text, readMorphemes(text).value_or(QList<Morpheme>()));
            verdicts.judge(row, text, QStringLiteral("*"), row.columns.value(2), read,
                           readsAsJudged(read, row.columns.value(2)));
        }
    }
    failOn(verdicts, known, sentenceTables, "the sentences");
}

// A judged row as the signs' counts see it: where it stands, its key among
// the known misses and its judged reading.
struct JudgedRow
{
    QString where; // file:line, text and span
    QString key;   // KnownMisses::keyOf
    QString judged;
};

JudgedRow judgedRow(const TableRow &row, const QString &span, const QString &judged)
{
    const QString &text = row.columns.value(1);
    return {row.file + u':' + QString::number(row.line) + u' ' + text +
                (span == u"*" ? QString() : QStringLiteral(" [%1]").arg(span)),
            KnownMisses::keyOf(row.file, text, span), judged};
}

// The kana of `words` of `text` (wordKana) in hiragana, joined.
QString kanaOf(const QString &text, const QList<Morpheme> &words)
{
    QString kana;
    for (const Morpheme &word : words)
        kana += hiragana(wordKana(text, word));
    return kana;
}

// The signs of a stretch's words `ruleWords` that read a word otherwise than
// MeCab's words `mecabWords` of the stretch read it. A word alone in its
// stretch is read otherwise; where the rules read several, a word in kana read
// as written, and a first or last word whose reading MeCab's kana of the
// stretch begin or end with, is read as MeCab reads it (十分の, じゅう ぶんの:
// the の the minutes' rule cut off is MeCab's, the number is not). Where none
// shows a change, every sign of the stretch.
QStringList turningSigns(const QString &text, const QList<Morpheme> &ruleWords,
                         const QList<Morpheme> &mecabWords)
{
    const QString mecab = kanaOf(text, mecabWords);
    QStringList signs;
    for (qsizetype k = 0; k < ruleWords.size(); ++k) {
        const Morpheme &word = ruleWords[k];
        if (!word.rule || signs.contains(QString::fromUtf8(word.rule)))
            continue;
        const QString kana = hiragana(wordKana(text, word));
        const bool asWritten = hiragana(text.mid(word.location, word.length)) == kana;
        const bool asMecabReads =
            ruleWords.size() > 1 &&
            ((k == 0 && mecab.startsWith(kana)) || (k == ruleWords.size() - 1 && mecab.endsWith(kana)));
        if (!asWritten && !asMecabReads)
            signs.append(QString::fromUtf8(word.rule));
    }
    return signs.isEmpty() ? signsOf(ruleWords).split(u' ') : signs;
}

// How often the signs of the rules turn a judged row right or wrong: a row
// is turned by the sign that read a word of a stretch of its text otherwise
// than MeCab (changedStretches, turningSigns) where it reads right with the
// stretch as the rules read it and wrong with MeCab's, or the other way
// round. A sign that decided a word of the row and kept MeCab's reading (a
// side of 方, ほう) keeps the row right or wrong.
class SignCounts
{
public:
    // The row `row` whose text `text` reads as `rules` (the rules' words),
    // read over a list of words by `readWith` (what it reads, and whether that
    // is as judged).
    template <typename Read>
    void count(const JudgedRow &row, const QString &text, const QList<Morpheme> &rules, qsizetype spanBegin,
               qsizetype spanEnd, Read readWith)
    {
        const QList<Morpheme> mecab = mecabMorphemes(text).value_or(QList<Morpheme>());
        const SpanRead read = readWith(rules);
        const QList<Stretch> stretches = changedStretches(mecab, rules);
        for (qsizetype k = 0; k < rules.size(); ++k) {
            const Morpheme &word = rules[k];
            const bool changed =
                std::any_of(stretches.cbegin(), stretches.cend(), [&](const Stretch &stretch) {
                    return k >= stretch.rulesBegin && k < stretch.rulesEnd;
                });
            if (word.rule && !changed && overlaps({word}, spanBegin, spanEnd)) {
                std::pair<int, int> &kept = m_kept[QString::fromUtf8(word.rule)];
                ++(read.right ? kept.first : kept.second);
            }
        }
        for (const Stretch &stretch : stretches) {
            const QList<Morpheme> ruleWords =
                rules.mid(stretch.rulesBegin, stretch.rulesEnd - stretch.rulesBegin);
            const QList<Morpheme> mecabWords =
                mecab.mid(stretch.mecabBegin, stretch.mecabEnd - stretch.mecabBegin);
            if (!overlaps(ruleWords, spanBegin, spanEnd) && !overlaps(mecabWords, spanBegin, spanEnd))
                continue;
            // The row as it reads with MeCab's words in the stretch.
            const QList<Morpheme> mecabThere =
                rules.first(stretch.rulesBegin) + mecabWords + rules.mid(stretch.rulesEnd);
            if (read.right == readWith(mecabThere).right)
                continue;
            for (const QString &sign : turningSigns(text, ruleWords, mecabWords)) {
                ++(read.right ? m_counts[sign].first : m_counts[sign].second);
                if (!read.right)
                    m_turnedWrong[sign].append({row, read.kana});
            }
        }
    }

    // Each sign with the rows it turns right and wrong, one a line, and the
    // rows it keeps right and wrong.
    QString table() const
    {
        QString lines;
        for (const auto &[sign, counts] : m_counts)
            lines +=
                QStringLiteral("  %1: %2 right, %3 wrong\n").arg(sign).arg(counts.first).arg(counts.second);
        for (const auto &[sign, counts] : m_kept)
            lines += QStringLiteral("  %1: keeps %2 right, %3 wrong\n")
                         .arg(sign)
                         .arg(counts.first)
                         .arg(counts.second);
        return lines;
    }

    // Each sign that turns a row wrong that is no known miss of `known`, with
    // those rows, what they read and what they are judged.
    QStringList turnedWrongUnlisted(const KnownMisses &known) const
    {
        QStringList faults;
        for (const auto &[sign, rows] : m_turnedWrong) {
            QStringList unlisted;
            for (const auto &[row, read] : rows) {
                if (!known.lists(row.key))
                    unlisted.append(
                        QStringLiteral("    %1: reads %2, judged %3").arg(row.where, read, row.judged));
            }
            if (!unlisted.isEmpty())
                faults.append(
                    QStringLiteral("%1 turns %2 judged rows wrong:\n").arg(sign).arg(unlisted.size()) +
                    unlisted.join(u'\n'));
        }
        return faults;
    }

private:
    static bool overlaps(const QList<Morpheme> &words, qsizetype begin, qsizetype end)
    {
        return std::any_of(words.cbegin(), words.cend(), [&](const Morpheme &word) {
            return word.location < end && word.location + word.length > begin;
        });
    }

    std::map<QString, std::pair<int, int>> m_counts;
    std::map<QString, std::pair<int, int>> m_kept;
    std::map<QString, QList<std::pair<JudgedRow, QString>>> m_turnedWrong;
};

// No sign of the rules turns a judged row wrong, whatever it turns right,
// unless the row is a known miss, listed with why; the counts of every sign
// are printed.
TEST(JudgedReadingsTest, NoSignTurnsAJudgedRowWrong)
{
    const KnownMisses known;
    SignCounts counts;
    ReadTexts texts;
    for (const QString &file : spanTables) {
        for (const TableRow &row : tableRows(file)) {
            if (row.columns.size() != 4 || row.columns[0].startsWith(u"romaji"))
                continue;
            const QString &text = row.columns[1];
            const qsizetype at = text.indexOf(row.columns[2]);
            counts.count(judgedRow(row, row.columns[2], row.columns[3]), text, texts.wordsOf(text), at,
                         at + row.columns[2].size(),
                         [&](const QList<Morpheme> &words) { return spanRead(row, words); });
        }
    }
    for (const QString &file : sentenceTables) {
        for (const TableRow &row : tableRows(file)) {
            const QString &text = row.columns.value(1);
            const QString &judged = row.columns.value(2);
            counts.count(judgedRow(row, QStringLiteral("*"), judged), text,
                         readMorphemes(text).value_or(QList<Morpheme>()), 0, text.size(),
                         [&](const QList<Morpheme> &words) {
                             const QString read = sentenceReading(text, words);
                             return SpanRead{read, readsAsJudged(read, judged)};
                         });
        }
    }
    std::cout << "The signs of the rules on the judged tables (rows they turn right, and wrong):\n"
              << counts.table().toStdString();
    const QStringList faults = counts.turnedWrongUnlisted(known);
    EXPECT_TRUE(faults.isEmpty()) << "signs that turn judged rows wrong that are no known miss:\n  "
                                  << faults.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace tanviro::reading_test::judged
