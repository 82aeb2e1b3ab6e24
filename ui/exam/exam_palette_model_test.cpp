/*
 * Drives a real ExamStore through answering, moving, flagging and grading, and checks what the
 * palette model makes of it. Cell states are read through the model's roles, while the looks,
 * legends and counts come from the free palette functions, called with literal states or with the
 * store's current values. The last test listens to the model's signals instead, to pin down which
 * rows each store action reports and that a reset happens just for a new question set.
 */
#include "exam/exam_palette_model.h"
#include "exam/exam_palette_rules.h"
#include "platform/time/clock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::exam;

namespace {

QList<ExamQuestionDTO> questions(int count)
{
    QList<ExamQuestionDTO> list;
    for (int i = 0; i < count; ++i) {
        ExamQuestionDTO q;
        q.id = i + 1;
        q.question = QStringLiteral("Q%1").arg(i + 1);
        q.options = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
        // Counts from 1, whereas answer() takes an option index from 0: option 0 is the right one
        // in each question.
        q.correctAnswer = 1;
        list.append(q);
    }
    return list;
}

QStringList texts(const QList<LegendEntry> &entries)
{
    QStringList out;
    for (const LegendEntry &entry : entries)
        out.append(entry.text);
    return out;
}

// Fifteen questions in exam mode: questions 1 and 3 answered (3 wrongly),
// question 2 on screen.
class ExamPalette : public ::testing::Test
{
protected:
    // answer() acts on the question on screen, so goTo() must come before the answer meant for
    // another one. Index 0 gets option 0 (right), index 2 gets option 1 (wrong), and the last
    // goTo(1) leaves an unanswered question current.
    void SetUp() override
    {
        store.setMode(ExamStore::Mode::exam);
        store.loadQuestions(questions(15));
        store.answer(0);
        store.goTo(2);
        store.answer(1);
        store.goTo(1);
    }

    // Declaration order matters: the store is built from the clock and the model keeps a reference
    // to the store, so the model must be destroyed first. The model exists before SetUp() loads
    // anything and gets its 15 rows through questionsChanged.
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC)};
    ExamStore store{clock};
    ExamPaletteModel model{store};
};

CellState stateOf(const ExamPaletteModel &model, int row)
{
    return static_cast<CellState>(model.index(row).data(ExamPaletteModel::StateRole).toInt());
}

TEST_F(ExamPalette, SheetAndInlineLooksWhileTheSheetIsFilled)
{
    ASSERT_EQ(model.rowCount(), 15);
    // While an exam is being taken, an answered cell shows as marked and doesn't reveal whether
    // the answer is right.
    EXPECT_EQ(stateOf(model, 0), CellState::marked);
    EXPECT_EQ(stateOf(model, 1), CellState::unanswered);
    EXPECT_TRUE(model.index(1).data(ExamPaletteModel::CurrentRole).toBool());
    EXPECT_EQ(model.index(14).data(ExamPaletteModel::NumberRole).toInt(), 15);

    const CellLook marked = sheetCell(CellState::marked, false);
    EXPECT_EQ(marked.fill, (Paint{"navy"}));
    EXPECT_EQ(marked.text, (Paint{"white"}));
    EXPECT_EQ(marked.borderWidth, 0);
    const CellLook current = sheetCell(CellState::unanswered, true);
    EXPECT_EQ(current.fill, (Paint{"surface"}));
    EXPECT_EQ(current.text, (Paint{"ink"}));
    EXPECT_EQ(current.border, (Paint{"ink"}));
    EXPECT_EQ(current.borderWidth, 2);
    EXPECT_EQ(texts(sheetLegend(store.mode(), store.phase().kind)),
              (QStringList{"Unanswered", "Selected", "Flag"}));

    const CellLook inlineMarked = inlineCell(CellState::marked, false);
    EXPECT_EQ(inlineMarked.fill, (Paint{"accent", 0.15}));
    EXPECT_EQ(inlineMarked.text, (Paint{"accent"}));
    EXPECT_EQ(inlineMarked.border, (Paint{"edge"}));
    const CellLook inlineCurrent = inlineCell(CellState::unanswered, true);
    EXPECT_EQ(inlineCurrent.fill, (Paint{"canvas"}));
    EXPECT_EQ(inlineCurrent.text, (Paint{"accent"}));
    EXPECT_EQ(inlineCurrent.border, (Paint{"accent"}));
    EXPECT_EQ(inlineCurrent.borderWidth, 1.5);
    EXPECT_TRUE(inlineCurrent.bold);
    EXPECT_EQ(inlineCell(CellState::unanswered, false).text, (Paint{"inkSubtle"}));
    // Two of the 15 questions are answered, which leaves 13; the question on screen counts as
    // unanswered too.
    EXPECT_EQ(
        texts(inlineCounts(store.answeredCount(), int(store.flagged().size()), store.unansweredCount())),
        (QStringList{"Done (2)", "Viewing", "Flagged (0)", "Unanswered (13)"}));
}

TEST_F(ExamPalette, AfterGradingTheCellsShowRightAndWrong)
{
    store.submit();
    store.enterReview();
    EXPECT_EQ(stateOf(model, 0), CellState::correct);
    EXPECT_EQ(stateOf(model, 2), CellState::wrong);
    EXPECT_EQ(sheetCell(CellState::correct, false).fill, (Paint{"matcha"}));
    EXPECT_EQ(sheetCell(CellState::wrong, false).fill, (Paint{"accent"}));
    EXPECT_EQ(inlineCell(CellState::wrong, false).fill, (Paint{"sakura"}));
    // Once graded, the white number wins over the accent one that the current question otherwise
    // has.
    EXPECT_EQ(inlineCell(CellState::correct, true).text, (Paint{"white"}));
    EXPECT_EQ(texts(sheetLegend(store.mode(), store.phase().kind)),
              (QStringList{"Unanswered", "Correct", "Wrong", "Flag"}));
}

TEST_F(ExamPalette, OnlyTheCellsThatChangeAreReported)
{
    // The spies start after SetUp(), so the signals from loading and the first answers aren't
    // counted.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Expands each reported range to its rows, then empties the spy so that the next call sees
    // just what came after. Rows aren't deduplicated: one reported twice would appear twice and
    // fail the comparison.
    const auto rows = [&changed] {
        QList<int> out;
        for (const QList<QVariant> &args : changed) {
            for (int row = args.at(0).toModelIndex().row(); row <= args.at(1).toModelIndex().row(); ++row)
                out.append(row);
        }
        changed.clear();
        return out;
    };

    store.answer(3);
    EXPECT_EQ(rows(), (QList<int>{1}));
    store.toggleFlag();
    EXPECT_EQ(rows(), (QList<int>{1}));
    EXPECT_TRUE(model.index(1).data(ExamPaletteModel::FlaggedRole).toBool());
    store.goTo(7);
    // The cell left and the cell entered both change their current flag; rows 2 to 6 between them
    // stay out of the report.
    EXPECT_EQ(rows(), (QList<int>{1, 7}));
    store.next();
    EXPECT_EQ(rows(), (QList<int>{7, 8}));
    // Grading turns every answered cell from marked to right or wrong.
    store.submit();
    EXPECT_EQ(rows(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(reset.size(), 0);
    store.loadQuestions(questions(4));
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(model.rowCount(), 4);
}

} // namespace
