/*
 * Works out which kanji a worksheet shows, how they fall into pages, and the texts and file names
 * that go with them, keeping no state between calls. filterKanjis narrows the list first;
 * pageCount and pageKanjis then cut it, and pagesOf joins the two to give all pages at once. Page
 * numbers start at 0 throughout.
 */
#include "worksheet/worksheet_rules.h"

#include "kanji/kanji_text.h"
#include "text/count_text.h"
#include "text/search_text.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <QRegularExpression>

#include <algorithm>

namespace tanviro::worksheet {

namespace {

bool sheetKanjiHolds(const KanjiDTO &kanji, const QString &query, const QString &glossLang)
{
    return kanji::kanjiMatches(kanji.ch, kanji.hanViet, query) ||
           searchMatches(kanji.displayMeaning(glossLang), query);
}

} // namespace

Kanjis filterKanjis(const Kanjis &kanjis, const QString &query, const QString &glossLang)
{
    if (query.isEmpty())
        return kanjis;
    Kanjis kept;
    std::copy_if(kanjis.cbegin(), kanjis.cend(), std::back_inserter(kept),
                 [&](const KanjiDTO &kanji) { return sheetKanjiHolds(kanji, query, glossLang); });
    return kept;
}

int pageCount(qsizetype count)
{
    // Rounds up in whole numbers: 6 kanji give (6 + 4) / 5 = 2, while 0 give 4 / 5 = 0, raised to
    // 1.
    return std::max(1, int((count + perPage - 1) / perPage));
}

QString pageCountText(int pages)
{
    return countText(pages, QCoreApplication::translate("Worksheet", "%1 page"),
                     QCoreApplication::translate("Worksheet", "%1 pages"));
}

std::vector<Kanjis> pagesOf(const Kanjis &kanjis)
{
    std::vector<Kanjis> pages;
    const int count = pageCount(qsizetype(kanjis.size()));
    pages.reserve(size_t(count));
    for (int page = 0; page < count; ++page)
        pages.push_back(pageKanjis(kanjis, page));
    return pages;
}

Kanjis pageKanjis(const Kanjis &kanjis, int page)
{
    // Checked before the cast below, which would turn a negative page into a huge index.
    if (page < 0)
        return {};
    const size_t first = size_t(page) * perPage;
    if (first >= kanjis.size())
        return {};
    const size_t last = std::min(kanjis.size(), first + perPage);
    return Kanjis(kanjis.cbegin() + qsizetype(first), kanjis.cbegin() + qsizetype(last));
}

int previousPage(int page)
{
    return std::max(0, page - 1);
}

int nextPage(int page, int count)
{
    // The outer max matters for a count of 0, where the last page would be -1.
    return std::max(0, std::min(page + 1, count - 1));
}

bool hasPreviousPage(int page)
{
    return page > 0;
}

bool hasNextPage(int page, int count)
{
    return page + 1 < count;
}

double previewScale(double width)
{
    return (width - 32.0) / 794.0;
}

QString readingLine(const QStringList &hanViet)
{
    // mid() takes what there is when the list holds fewer than two.
    return hanViet.mid(0, 2).join(QStringLiteral(", ")).toUpper();
}

QString hanVietLine(const QStringList &hanViet)
{
    return hanViet.join(QStringLiteral(" · ")).toUpper();
}

std::optional<QString> pdfFileName(const QString &level)
{
    // The anchored pattern must cover the whole text, so "N5/../x" and even "N5" with a line break
    // after it are refused.
    static const QRegularExpression jlptLevel(
        QRegularExpression::anchoredPattern(QStringLiteral("[Nn][1-5]")));
    if (!jlptLevel.match(level).hasMatch())
        return std::nullopt;
    return QStringLiteral("tanviro-luyenviet-") + level + QStringLiteral(".pdf");
}

QString withPdfSuffix(const QString &path)
{
    // Handled first because "copy." has an empty suffix too and would become "copy..pdf" below.
    if (path.endsWith(QLatin1Char('.')))
        return path + QStringLiteral("pdf");
    // Only the file name's last dot counts, so "/a.b/copy" still takes the suffix.
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".pdf") : path;
}

} // namespace tanviro::worksheet
