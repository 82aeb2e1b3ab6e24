/*
 * Works out what the writing screen lists, proposes and displays, from values passed in and
 * without any state beyond KanjiRecords. Level records or lesson cards become practice entries,
 * which the search text narrows to row positions. The stored records then supply related kanji and
 * words for the current character. The remaining functions turn error counts, stroke positions and
 * widths into what is displayed.
 */
#include "writing/writing_rules.h"

#include "kanji/kanji_text.h"
#include "pronunciation/graphemes.h"
#include "text/count_text.h"
#include "text/search_text.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace tanviro::writing {

namespace {

bool writerIsIdeograph(char32_t scalar)
{
    return (scalar >= 0x3400 && scalar <= 0x4DBF) || (scalar >= 0x4E00 && scalar <= 0x9FFF) ||
           (scalar >= 0xF900 && scalar <= 0xFAFF);
}

QSet<QString> writerRadicalSet(const KanjiDTO &record)
{
    return QSet<QString>(record.radicals.cbegin(), record.radicals.cend());
}

} // namespace

void KanjiRecords::insert(const KanjiDTO &record)
{
    // The first record wins. Replacing it would also need the stored position kept in step with
    // the list.
    if (m_index.contains(record.ch))
        return;
    m_index.insert(record.ch, m_records.size());
    m_records.append(record);
}

const KanjiDTO *KanjiRecords::find(const QString &ch) const
{
    const auto found = m_index.constFind(ch);
    // The pointer leads into the list, so a later insert or clear may leave it dangling; use it
    // before changing the records.
    return found == m_index.constEnd() ? nullptr : &m_records.at(*found);
}

void KanjiRecords::clear()
{
    m_records.clear();
    m_index.clear();
}

QList<WriterKanji> levelKanji(const std::vector<KanjiDTO> &records)
{
    QList<WriterKanji> list;
    list.reserve(qsizetype(records.size()));
    for (const KanjiDTO &record : records)
        list.append(WriterKanji{record.ch, record.hanViet, record.strokes});
    return list;
}

QList<WriterKanji> lessonKanji(const QList<Card> &deck)
{
    QList<WriterKanji> list;
    for (const Card &card : deck) {
        if (card.kind != CardKind::kanji)
            continue;
        WriterKanji entry{card.expression, {}, std::nullopt};
        if (card.hanViet)
            entry.hanViet.append(*card.hanViet);
        list.append(entry);
    }
    return list;
}

bool filterKeeps(const WriterKanji &entry, const QString &query)
{
    return kanji::kanjiMatches(entry.ch, entry.hanViet, query);
}

QList<qsizetype> filteredRows(const QList<WriterKanji> &list, const QString &searchText)
{
    // Prepared once here, since filterKeeps expects a query already made by searchQuery.
    const QString query = searchQuery(searchText);
    QList<qsizetype> rows;
    for (qsizetype row = 0; row < list.size(); ++row) {
        if (filterKeeps(list.at(row), query))
            rows.append(row);
    }
    return rows;
}

bool isKanji(const QString &grapheme)
{
    // all_of is true for an empty range, so an empty string must be turned away first.
    if (grapheme.isEmpty())
        return false;
    const QList<uint> scalars = grapheme.toUcs4();
    return std::all_of(scalars.cbegin(), scalars.cend(),
                       [](uint scalar) { return writerIsIdeograph(scalar); });
}

QStringList kanjiChars(const QString &text)
{
    QStringList kanji;
    // Splitting by grapheme keeps a character together with its combining marks; one that holds
    // any scalar outside the blocks is dropped whole.
    for (const QString &character : graphemes(text)) {
        if (isKanji(character))
            kanji.append(character);
    }
    return kanji;
}

QList<KanjiDTO> relatedKanji(const KanjiRecords &records, const QString &current)
{
    const KanjiDTO *own = records.find(current);
    if (!own || own->radicals.isEmpty())
        return {};
    const QSet<QString> shared = writerRadicalSet(*own);
    struct Candidate
    {
        // Points into the records, which stay unchanged during this call, so full records are
        // copied only for the results.
        const KanjiDTO *record;
        qsizetype common;
    };
    QList<Candidate> candidates;
    for (const KanjiDTO &record : records.inOrder()) {
        if (record.ch == current)
            continue;
        // Sets count a radical once even if a record lists it twice.
        const qsizetype common = writerRadicalSet(record).intersect(shared).size();
        if (common > 0)
            candidates.append({&record, common});
    }
    // Sorted before the cap is applied, so a strong match late in the records can still push out a
    // weaker early one.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &a, const Candidate &b) { return a.common > b.common; });
    QList<KanjiDTO> related;
    for (const Candidate &candidate : candidates) {
        if (related.size() == relatedKanjiCap)
            break;
        related.append(*candidate.record);
    }
    return related;
}

QList<RelatedWordDTO> relatedWords(const KanjiRecords &records, const QString &current)
{
    const KanjiDTO *own = records.find(current);
    if (!own || !own->relatedWords)
        return {};
    QList<RelatedWordDTO> words;
    for (const RelatedWordDTO &word : *own->relatedWords) {
        if (words.size() == relatedWordsCap)
            break;
        words.append(word);
    }
    return words;
}

int starCount(int errors)
{
    if (errors <= 0)
        return 3;
    return errors <= 2 ? 2 : 1;
}

QString resultText(int errors)
{
    if (errors <= 0)
        return QCoreApplication::translate("Writing", "Perfect — no stroke errors!");
    return countText(errors, QCoreApplication::translate("Writing", "Done — %1 stroke needs rewriting."),
                     QCoreApplication::translate("Writing", "Done — %1 strokes need rewriting."));
}

int badgeTotal(std::optional<int> strokeCount)
{
    return strokeCount ? *strokeCount : 1;
}

int badgeStroke(int strokeIndex, int total)
{
    // The index counts from 0 and equals the total once all strokes are written: index 2 of 2
    // shows 2, not 3.
    return std::min(strokeIndex + 1, total);
}

double canvasSide(double width)
{
    // Kept between 0 and maxCanvasSide, so a negative width gives 0.
    return std::max(0.0, std::min(width, maxCanvasSide));
}

double tileColumnWidth(double width)
{
    // A width of 300 fits five columns of 60. A width of 40 would fit none, so one column takes
    // all 40, and the division below never meets zero.
    const double columns = std::max(1.0, std::floor(width / minTileWidth));
    return width / columns;
}

} // namespace tanviro::writing
