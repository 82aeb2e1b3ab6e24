#pragma once

#include "worksheet/worksheet_rules.h"

#include <QRectF>
#include <QString>

class QPainter;

namespace tanviro::worksheet {

// The printed page, in points: A4's proportions at 96 units per inch.
inline constexpr double pageWidth = 794;
inline constexpr double pageHeight = 1123;
// One row: the info cell, then eight practice cells, 64 points square and 10 apart.
inline constexpr double cellSide = 64;
inline constexpr double cellSpacing = 10;
inline constexpr int practiceCells = 8;
// The practice cells that show the kanji faintly, to trace over.
inline constexpr int tracedCells = 3;

// One page of the worksheet: its kanji (one row each), the level of the
// title, and its number (from 1) among `total`.
struct PrintedPage
{
    Kanjis kanjis;
    QString level;
    int page = 1;
    int total = 1;
};

// Where row `index` of a page of `count` rows lies: the rows keep their
// height and spread down the page under the header.
QRectF rowRect(int index, int count);
// The info cell of a row, and its practice cell `cell` (0 to 7).
QRectF infoCellRect(const QRectF &row);
QRectF practiceCellRect(const QRectF &row, int cell);

// Draws the page in its 794 × 1123 units from the painter's origin: white
// ground, black ink, serif type, nothing else. The one drawing of a page,
// for the preview and for the PDF file alike.
void paintWorksheetPage(QPainter &painter, const PrintedPage &page);

} // namespace tanviro::worksheet
