#pragma once

#include "stores/exam_store.h"

#include <QList>
#include <QString>

// How the question palette draws its cells and its key, in its two forms:
// the sheet (circles) and the inline card (rounded cells with counts).
// Colours are design tokens by name, with an opacity.
namespace tanviro::exam {

using CellState = ExamStore::CellState;

struct Paint
{
    QString token;
    double alpha = 1;
    friend bool operator==(const Paint &, const Paint &) = default;
};

struct CellLook
{
    Paint fill;
    Paint text;
    Paint border;       // the sheet's ring or the inline cell's border
    double borderWidth; // 0: none
    bool bold = false;  // the number's weight: bold, else semibold
    friend bool operator==(const CellLook &, const CellLook &) = default;
};

// A sheet cell: a circle filled by state (navy marked, matcha right, accent
// wrong), a white number on any fill, an ink ring on the current question.
CellLook sheetCell(CellState state, bool current);
// An inline cell: canvas, accent at 0.15, matcha or sakura by state; the
// current question's number and border in accent.
CellLook inlineCell(CellState state, bool current);

struct LegendEntry
{
    Paint paint;
    bool border = false;
    QString text; // translated
    friend bool operator==(const LegendEntry &, const LegendEntry &) = default;
};

// The sheet's colour key: Unanswered, Selected while an exam-mode sheet is
// filled (else Correct and Wrong), Flag.
QList<LegendEntry> sheetLegend(ExamStore::Mode mode, ExamStore::Phase::Kind phase);
// The inline palette's counts: Done (n), Viewing, Flagged (n), Unanswered (n).
QList<LegendEntry> inlineCounts(int answered, int flagged, int unanswered);

} // namespace tanviro::exam
