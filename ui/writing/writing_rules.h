#pragma once

// The writing screen's rules as plain functions: the kanji it lists, the
// filter over them, the records it knows and what it proposes next, the
// result card's stars and the canvas's geometry.

#include "models/card.h"
#include "records/dictionary.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tanviro::writing {

// One kanji offered for practice.
struct WriterKanji
{
    QString ch;
    QStringList hanViet;
    std::optional<qint64> strokes; // none for kanji from a lesson deck or a word

    friend bool operator==(const WriterKanji &, const WriterKanji &) = default;
};

inline constexpr int levelListLimit = 60;
inline constexpr int detailsLookupLimit = 30;
inline constexpr int relatedKanjiCap = 8;
inline constexpr int relatedWordsCap = 6;
inline constexpr double canvasSpace = 1024;
inline constexpr double maxCanvasSide = 380;
inline constexpr double minTileWidth = 56;

// The full kanji records the screen knows, by character, in the order they
// were first stored (a level list, then each record looked up).
class KanjiRecords
{
public:
    // Stores the record under its character unless one is stored already.
    void insert(const KanjiDTO &record);
    const KanjiDTO *find(const QString &ch) const;
    const QList<KanjiDTO> &inOrder() const { return m_records; }
    void clear();

private:
    QList<KanjiDTO> m_records;
    QHash<QString, qsizetype> m_index;
};

// A level's search reply: one entry per record (repeats kept) and the
// records by character, the first of a character winning.
QList<WriterKanji> levelKanji(const std::vector<KanjiDTO> &records);
// A lesson deck's kanji cards, in deck order, without stroke counts.
QList<WriterKanji> lessonKanji(const QList<Card> &deck);

// Whether the entry's character or one of its readings holds the query
// (made by searchQuery; kanji::kanjiMatches); an empty query keeps every entry.
bool filterKeeps(const WriterKanji &entry, const QString &query);
// Positions of the entries the search field's text keeps, in list order.
QList<qsizetype> filteredRows(const QList<WriterKanji> &list, const QString &searchText);

// Whether every scalar of the character lies in the CJK ideograph blocks
// (Extension A, the unified block and the compatibility block).
bool isKanji(const QString &grapheme);
// The kanji of a text, one per user-perceived character, repeats kept.
QStringList kanjiChars(const QString &text);

// Other records sharing a radical with the current kanji's record, most
// shared radicals first (ties keep the records' order), at most eight. None
// when the current kanji has no record or no radicals.
QList<KanjiDTO> relatedKanji(const KanjiRecords &records, const QString &current);
// The current record's related words, at most six.
QList<RelatedWordDTO> relatedWords(const KanjiRecords &records, const QString &current);

// The result card: three stars for no error, two for one or two, else one.
int starCount(int errors);
QString resultText(int errors);

// The stroke badge's number of strokes: the stroke data's count, 1 without data.
int badgeTotal(std::optional<int> strokeCount);
// The stroke the badge shows, never past the total.
int badgeStroke(int strokeIndex, int total);

// The drawing square's side in a container of the given width.
double canvasSide(double width);
// The width of one grid column: the width shared by as many 56-point
// columns as fit, at least one.
double tileColumnWidth(double width);

} // namespace tanviro::writing
