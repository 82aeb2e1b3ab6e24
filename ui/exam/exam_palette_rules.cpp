/*
 * Maps a cell's state, and whether it is current, to colours, border and weight, and builds the
 * matching keys. These are pure functions: they read no store, so callers pass in the mode, phase
 * and counts, and call again when those change. Sheet and inline card have separate fill tables,
 * so the same state can look different in each.
 */
#include "exam/exam_palette_rules.h"
#include "exam/exam_text.h"

#include <QCoreApplication>

namespace tanviro::exam {

namespace {

Paint paint(const char *token, double alpha = 1)
{
    return {QString::fromLatin1(token), alpha};
}

} // namespace

CellLook sheetCell(CellState state, bool current)
{
    // Indexed by the numeric value of CellState, so the entries must stay in the enum's order:
    // unanswered, marked, correct, wrong. A new state needs an entry here and in inlineCell().
    static const Paint fills[] = {paint("surface"), paint("navy"), paint("matcha"), paint("accent")};
    CellLook look;
    look.fill = fills[static_cast<int>(state)];
    look.text = state == CellState::unanswered ? paint("ink") : paint("white");
    // The ring's colour is set for every cell; the width alone, 2 or 0, decides whether it is
    // drawn.
    look.border = paint("ink");
    look.borderWidth = current ? 2 : 0;
    look.bold = false;
    return look;
}

CellLook inlineCell(CellState state, bool current)
{
    static const Paint fills[] = {paint("canvas"), paint("accent", 0.15), paint("matcha"), paint("sakura")};
    CellLook look;
    look.fill = fills[static_cast<int>(state)];
    // Grading is tested before `current`, so a graded cell keeps its white number even on the
    // question on screen, where just the border and weight mark it.
    if (state == CellState::correct || state == CellState::wrong)
        look.text = paint("white");
    else
        look.text = current || state == CellState::marked ? paint("accent") : paint("inkSubtle");
    look.border = current ? paint("accent") : paint("edge");
    look.borderWidth = current ? 1.5 : 1;
    look.bold = current;
    return look;
}

QList<LegendEntry> sheetLegend(ExamStore::Mode mode, ExamStore::Phase::Kind phase)
{
    QList<LegendEntry> legend{{paint("surface"), true, tr("Unanswered")}};
    // Practice mode gets Correct and Wrong even while taking, and exam mode gets them as soon as
    // it leaves that phase.
    if (mode == ExamStore::Mode::exam && phase == ExamStore::Phase::Kind::taking) {
        legend.append({paint("navy"), false, tr("Selected")});
    } else {
        legend.append({paint("matcha"), false, tr("Correct")});
        legend.append({paint("accent"), false, tr("Wrong")});
    }
    legend.append({paint("ochre"), false, tr("Flag")});
    return legend;
}

QList<LegendEntry> inlineCounts(int answered, int flagged, int unanswered)
{
    return {{paint("accent", 0.22), false, tr("Done (%1)").arg(answered)},
            {paint("accent"), false, tr("Viewing")},
            {paint("ochre"), false, tr("Flagged (%1)").arg(flagged)},
            {paint("surface"), true, tr("Unanswered (%1)").arg(unanswered)}};
}

} // namespace tanviro::exam
