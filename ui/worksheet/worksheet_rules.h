#pragma once

#include "records/dictionary.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tanviro::worksheet {

// Kanji on one printed page.
inline constexpr int perPage = 5;
// The most kanji one load asks the service for.
inline constexpr int searchLimit = 50;

using Kanjis = std::vector<KanjiDTO>;

// The kanji that hold the query (made by searchQuery) in their character, a
// Sino-Vietnamese reading (kanji::kanjiMatches) or their meaning in the gloss
// language (searchMatches), in their order. An empty query keeps every kanji. The on and kun readings are not
// searched.
Kanjis filterKanjis(const Kanjis &kanjis, const QString &query, const QString &glossLang);

// max(1, ⌈count / perPage⌉): an empty list still has one page.
int pageCount(qsizetype count);
// The page count's badge: "1 page", "3 pages".
QString pageCountText(int pages);
// The list cut into pages of perPage; one empty page for an empty list.
std::vector<Kanjis> pagesOf(const Kanjis &kanjis);
// The kanji of page `page` (from 0); empty for a page beyond the list.
Kanjis pageKanjis(const Kanjis &kanjis, int page);

// Paging: previous stops at the first page, next at the last.
int previousPage(int page);
int nextPage(int page, int count);
bool hasPreviousPage(int page);
bool hasNextPage(int page, int count);

// The scale of the preview at the width it is offered: (width − 32) / 794.
double previewScale(double width);

// The reading line under a printed kanji: its first two Sino-Vietnamese
// readings joined with ", ", in upper case.
QString readingLine(const QStringList &hanViet);
// The Sino-Vietnamese readings of a characters row: all of them joined with
// " · ", in upper case.
QString hanVietLine(const QStringList &hanViet);

// The file name of a level's worksheet, "tanviro-luyenviet-<level>.pdf" with
// the level as it is held; only N1 to N5 (in any case) make a name, so no
// other text reaches the file system.
std::optional<QString> pdfFileName(const QString &level);

// The path of a copy the learner named: a file name without a suffix takes
// ".pdf" (one that ends in a dot takes "pdf"); any other path stays as it is.
QString withPdfSuffix(const QString &path);

} // namespace tanviro::worksheet
