/*
 * Lays out and paints one worksheet page with a QPainter, in fixed page units that do not depend
 * on the device. paintWorksheetPage() draws the white ground and the header, then asks rowRect()
 * for each row and fills it with one info cell and the practice cells. Header and rows share
 * sheetHeaderHeight(), which comes from the font metrics, so a change of the header fonts moves
 * the rows with it. The geometry functions keep no state and can be called without painting.
 */
#include "worksheet/worksheet_page.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tanviro::worksheet {

namespace {

// The padding applies to all four sides and leaves a content width of 794 - 44 = 750.
constexpr double sheetPadding = 22;
constexpr double sheetStackSpacing = 14;
constexpr double sheetRowGapMin = 10;
constexpr double sheetContentWidth = pageWidth - 2 * sheetPadding;

// Every text names the Latin serif face first, then the Japanese one: the
// Japanese face alone would set the digits of the texts, and fallback alone
// gives the kanji a sans face.
QFont sheetFont(int pixelSize, QFont::Weight weight = QFont::Normal)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Serif"), QStringLiteral("Noto Serif CJK JP")});
    // A pixel size is in the painter's own units, so the text keeps its proportion to the cells
    // whatever the device's resolution; a point size would be scaled by it.
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    // Hinting would fit the glyphs to a device's pixels and could change their widths between the
    // screen and the PDF file.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QColor sheetInk(double opacity)
{
    QColor ink(Qt::black);
    ink.setAlphaF(float(opacity));
    return ink;
}

// Butt caps, mitred joins with a limit of 10; dashes count in pen widths.
QPen sheetPen(double width, double opacity, double dashOn = 0, double dashOff = 0)
{
    QPen pen(sheetInk(opacity), width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setMiterLimit(10);
    // Without dashes the line stays solid. Callers give the dash lengths in page units and Qt
    // wants them in pen widths, hence the division: 3 units at a width of 0.6 are 5 pen widths.
    if (dashOn > 0)
        pen.setDashPattern({dashOn / width, dashOff / width});
    return pen;
}

constexpr double secondaryInk = 0.5;

struct SheetFonts
{
    QFont title = sheetFont(17, QFont::Bold);
    QFont subtitle = sheetFont(9);
    QFont counter = sheetFont(11);
    QFont kanji = sheetFont(34, QFont::Medium);
    QFont reading = sheetFont(9, QFont::DemiBold);
    QFont traced = sheetFont(30);
};

// The fonts are made at the first call and then shared. A plain global would be built before the
// application object exists, which QFont needs.
const SheetFonts &sheetFonts()
{
    static const SheetFonts fonts;
    return fonts;
}

// The header's height with its 6-point bottom padding: the title over the
// subtitle, 2 apart.
double sheetHeaderHeight()
{
    // The 2 and the 6 must match the offsets paintSheetHeader() uses, or the subtitle would no
    // longer fit above the rule.
    const SheetFonts &fonts = sheetFonts();
    return QFontMetricsF(fonts.title).height() + 2 + QFontMetricsF(fonts.subtitle).height() + 6;
}

// Draws the text centred in `width` from `left`, with its baseline at `baseline`.
void drawCentred(QPainter &painter, const QString &text, const QFont &font, double left, double width,
                 double baseline)
{
    const QFontMetricsF metrics(font);
    // Shortens first and measures the shortened text afterwards, so that a text ending in an
    // ellipsis is centred as it is shown.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, width);
    painter.setFont(font);
    painter.drawText(QPointF(left + (width - metrics.horizontalAdvance(shown)) / 2, baseline), shown);
}

void paintSheetHeader(QPainter &painter, const PrintedPage &page)
{
    const SheetFonts &fonts = sheetFonts();
    const QFontMetricsF titleMetrics(fonts.title);
    // drawText() with a point takes the baseline, not the top edge, so the ascent is added to the
    // top. The page counter uses the same baseline and thus lines up with the title despite its
    // smaller font.
    const double baseline = sheetPadding + titleMetrics.ascent();
    painter.setPen(sheetInk(1));
    painter.setFont(fonts.title);
    painter.drawText(QPointF(sheetPadding, baseline),
                     QCoreApplication::translate("Worksheet", "%1 Writing Worksheet").arg(page.level));

    const QFontMetricsF subtitleMetrics(fonts.subtitle);
    painter.setPen(sheetInk(secondaryInk));
    painter.setFont(fonts.subtitle);
    painter.drawText(
        QPointF(sheetPadding, sheetPadding + titleMetrics.height() + 2 + subtitleMetrics.ascent()),
        QCoreApplication::translate("Worksheet",
                                    "5 characters per page · Standard grid & Sino-Vietnamese readings"));

    // Right-aligned by its measured width: it ends at 794 - 22 = 772 however many digits the
    // numbers have.
    const QString counter =
        QCoreApplication::translate("Worksheet", "Page %1 / %2").arg(page.page).arg(page.total);
    painter.setPen(sheetInk(1));
    painter.setFont(fonts.counter);
    painter.drawText(
        QPointF(pageWidth - sheetPadding - QFontMetricsF(fonts.counter).horizontalAdvance(counter), baseline),
        counter);

    // The rule along the header's bottom edge, across the content width.
    painter.fillRect(QRectF(sheetPadding, sheetPadding + sheetHeaderHeight() - 1, sheetContentWidth, 1),
                     sheetInk(0.15));
}

// Treats the kanji and its reading as one stack, centred in the cell. Without a reading, both its
// height and the gap of 2 drop out, so the kanji alone is centred.
void paintInfoCell(QPainter &painter, const KanjiDTO &kanji, const QRectF &cell)
{
    const SheetFonts &fonts = sheetFonts();
    const QFontMetricsF kanjiMetrics(fonts.kanji);
    const QFontMetricsF readingMetrics(fonts.reading);
    const QString reading = readingLine(kanji.hanViet);
    const double readingHeight = reading.isEmpty() ? 0 : readingMetrics.height();
    const double stack = kanjiMetrics.height() + (reading.isEmpty() ? 0 : 2 + readingHeight);
    // A stack taller than the cell makes the offset negative and sticks out equally above and
    // below.
    const double top = cell.top() + (cell.height() - stack) / 2;

    painter.setPen(sheetInk(1));
    drawCentred(painter, kanji.ch, fonts.kanji, cell.left(), cell.width(), top + kanjiMetrics.ascent());
    if (!reading.isEmpty()) {
        painter.setPen(sheetInk(secondaryInk));
        drawCentred(painter, reading, fonts.reading, cell.left(), cell.width(),
                    top + kanjiMetrics.height() + 2 + readingMetrics.ascent());
    }
    painter.setPen(sheetPen(1, 0.5));
    // drawRoundedRect() also fills with the current brush, which would cover the text drawn just
    // before.
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(cell, 8, 8);
}

// Paints from back to front: the dashed cross, the faint kanji when `traced` is set, then the
// frame, so the frame stays unbroken where the guides meet it.
void paintPracticeCell(QPainter &painter, const KanjiDTO &kanji, const QRectF &cell, bool traced)
{
    const QPointF centre = cell.center();
    painter.setPen(sheetPen(0.6, 0.18, 3, 3));
    painter.drawLine(QPointF(cell.left(), centre.y()), QPointF(cell.right(), centre.y()));
    painter.drawLine(QPointF(centre.x(), cell.top()), QPointF(centre.x(), cell.bottom()));
    if (traced) {
        const QFontMetricsF metrics(sheetFonts().traced);
        painter.setPen(sheetInk(0.15));
        drawCentred(painter, kanji.ch, sheetFonts().traced, cell.left(), cell.width(),
                    cell.top() + (cell.height() - metrics.height()) / 2 + metrics.ascent());
    }
    painter.setPen(sheetPen(0.8, 0.35, 4, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cell);
}

} // namespace

// The spacing depends on `count`, so a page with fewer rows spreads them further apart, while row
// 0 stays at the same place. With a header 45 high, for example, rows start at 81. Five rows fix 5
// * 64 + 9 * 14 = 446 of the 1020 left, each space is 574 / 5 = 114.8, and the pitch is 206.8.
QRectF rowRect(int index, int count)
{
    const double rowsTop = sheetPadding + sheetHeaderHeight() + sheetStackSpacing;
    const double bottom = pageHeight - sheetPadding;
    // Below the first row: every row, a flexible space before each row but the
    // first and one after the last, all 14 apart; the spaces share what is left.
    const double fixed = count * cellSide + (2 * count - 1) * sheetStackSpacing;
    // The check on `count` avoids a division by zero. The minimum of 10 means that too many rows
    // run past the bottom edge instead of overlapping.
    const double space = count > 0 ? std::max(sheetRowGapMin, (bottom - rowsTop - fixed) / count) : 0;
    const double pitch = cellSide + 2 * sheetStackSpacing + space;
    // 64 + 8 * 74 = 656, which fits into the content width of 750.
    const double width = cellSide + practiceCells * (cellSide + cellSpacing);
    return {sheetPadding, rowsTop + index * pitch, width, cellSide};
}

QRectF infoCellRect(const QRectF &row)
{
    return {row.left(), row.top(), cellSide, cellSide};
}

QRectF practiceCellRect(const QRectF &row, int cell)
{
    // The + 1 steps over the info cell: practice cell 0 starts 74 from the row's left edge and
    // cell 7 starts at 592, ending at 656.
    return {row.left() + (cell + 1) * (cellSide + cellSpacing), row.top(), cellSide, cellSide};
}

void paintWorksheetPage(QPainter &painter, const PrintedPage &page)
{
    // The pens, fonts, brush and hints set while painting are undone by the restore() at the end,
    // so the caller's painter keeps its own.
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(QRectF(0, 0, pageWidth, pageHeight), Qt::white);
    paintSheetHeader(painter, page);
    const int count = int(page.kanjis.size());
    for (int index = 0; index < count; ++index) {
        const KanjiDTO &kanji = page.kanjis.at(size_t(index));
        const QRectF row = rowRect(index, count);
        paintInfoCell(painter, kanji, infoCellRect(row));
        for (int cell = 0; cell < practiceCells; ++cell)
            paintPracticeCell(painter, kanji, practiceCellRect(row, cell), cell < tracedCells);
    }
    painter.restore();
}

} // namespace tanviro::worksheet
