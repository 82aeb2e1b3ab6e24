#pragma once

// The rows of the tables of judged readings (judged_readings/*.tsv) and the
// rows the readings miss today (known_misses.tsv), and how a span of a text
// is read off its words: what the judged test and the listing of the everyday
// text share.

#include "everyday_text.h"
#include "everyday_text_places.h"
#include "marks.h"
#include "morphemes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace tanviro::reading_test {

// One row of a table: where it stands, and its columns.
struct TableRow
{
    QString file;
    qsizetype line = 0; // counting from 1, the head being line 1
    QStringList columns;
};

// The rows of the table `file` in the judged readings' folder, its head left
// out; none when it cannot be read.
inline QList<TableRow> tableRows(const QString &file)
{
    const QString text = textOfFile(QString::fromUtf8(judgedReadingsFolder) + u'/' + file);
    QList<TableRow> rows;
    qsizetype line = 0;
    for (const QString &row : text.split(u'\n')) {
        ++line;
        if (line > 1 && !row.isEmpty())
            rows.append({file, line, row.split(u'\t')});
    }
    return rows;
}

// A row read otherwise than judged: what was read and why, when it is known.
struct Miss
{
    QString read;
    QString reason;
};

// The rows the readings miss today, by file, text and span (a whole
// sentence's span is *): known_misses.tsv.
class KnownMisses
{
public:
    KnownMisses()
    {
        for (const TableRow &row : tableRows(QStringLiteral("known_misses.tsv"))) {
            if (row.columns.value(0).startsWith(u'#'))
                continue;
            m_misses.insert(keyOf(row.columns.value(0), row.columns.value(1), row.columns.value(2)),
                            {row.columns.value(3), row.columns.value(4)});
        }
    }

    static QString keyOf(const QString &file, const QString &text, const QString &span)
    {
        return file + u'\t' + text + u'\t' + span;
    }

    // The listed miss of a row, taken off the list; none where it is not listed.
    std::optional<Miss> take(const QString &key)
    {
        const auto found = m_misses.constFind(key);
        if (found == m_misses.cend())
            return std::nullopt;
        const Miss miss = *found;
        m_misses.erase(found);
        return miss;
    }

    // The listed rows of the files whose names start with `prefix` (the
    // everyday text's, everyday_text/), each by its key (keyOf) with its miss.
    QList<std::pair<QString, Miss>> listedUnder(const QString &prefix) const
    {
        QList<std::pair<QString, Miss>> listed;
        for (auto miss = m_misses.cbegin(); miss != m_misses.cend(); ++miss) {
            if (miss.key().startsWith(prefix))
                listed.append({miss.key(), miss.value()});
        }
        return listed;
    }

    // Whether the row of `key` is listed.
    bool lists(const QString &key) const { return m_misses.contains(key); }

    // The listed rows of `files` that no row of them has taken.
    QStringList left(const QStringList &files) const
    {
        QStringList left;
        for (const QString &key : m_misses.keys()) {
            if (files.contains(key.section(u'\t', 0, 0)))
                left.append(key);
        }
        return left;
    }

private:
    QHash<QString, Miss> m_misses;
};

// The kana a word of `text` is read as: its reading in hiragana, else (a word
// MeCab does not know) the word as written, as the voice says it and as the
// chip shows a word in katakana.
inline QString wordKana(const QString &text, const Morpheme &word)
{
    return word.reading ? hiragana(*word.reading) : text.mid(word.location, word.length);
}

// Whether `word` of `text` is a mark or white space (the full-width space,
// which MeCab takes for a word of its own), which the judged readings leave
// out.
inline bool unread(const QString &text, const Morpheme &word)
{
    const QStringView written = QStringView(text).mid(word.location, word.length);
    return isMarksOnly(written) || written.trimmed().isEmpty();
}

// The kana of the words that make up `span` where it first stands in `text`
// at the words' beginning and end, joined, its marks left out (（火） か); none
// where no place of it does.
inline std::optional<QString> spanReading(const QString &text, const QList<Morpheme> &words,
                                          const QString &span)
{
    for (qsizetype at = text.indexOf(span); at >= 0; at = text.indexOf(span, at + 1)) {
        QString kana;
        qsizetype next = at;
        for (const Morpheme &word : words) {
            if (word.location < next)
                continue;
            if (word.location > next || next >= at + span.size())
                break;
            if (!unread(text, word))
                kana += wordKana(text, word);
            next += word.length;
        }
        if (next == at + span.size())
            return kana;
    }
    return std::nullopt;
}

} // namespace tanviro::reading_test
