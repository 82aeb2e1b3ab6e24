/*
 * Holds the decisions behind the lesson's kanji card and quiz as functions without state. Callers
 * pass in the counts and the pick: acceptsPick decides whether a pick may be stored, and
 * answerRowState later turns the stored pick into the look of each row. Visible texts are
 * translated at the time of the call.
 */
#include "lesson/lesson_card_rules.h"

#include "text/count_text.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace tanviro::lesson {

namespace {

// Looks the text up in the LessonWorkspace context; without a translation Qt returns the text
// itself.
QString lessonCardText(const char *text)
{
    return QCoreApplication::translate("LessonWorkspace", text);
}

} // namespace

QString readingLine(const LessonKanjiItemDTO &kanji)
{
    QStringList parts;
    if (!kanji.on.isEmpty())
        parts.append(lessonCardText("On: %1").arg(kanji.on));
    if (!kanji.kun.isEmpty())
        parts.append(lessonCardText("Kun: %1").arg(kanji.kun));
    parts.append(countText(kanji.strokes, lessonCardText("%1 stroke"), lessonCardText("%1 strokes")));
    // The word stays English in every language, as the radical's label does elsewhere.
    if (!kanji.radical.isEmpty())
        parts.append(QStringLiteral("Radical ") + kanji.radical);
    return parts.join(QStringLiteral("   "));
}

std::optional<size_t> chosenKanji(const std::vector<KanjiDTO> &records, const QString &ch)
{
    // Checked first, because the fallback index 0 below needs a record to point at.
    if (records.empty())
        return std::nullopt;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].ch == ch)
            return i;
    }
    return 0;
}

qsizetype shownQuestionCount(qsizetype total)
{
    return std::clamp<qsizetype>(total, 0, shownQuestionLimit);
}

QString quizCountLine(qsizetype total)
{
    const qsizetype shown = shownQuestionCount(total);
    // True for 0 and 10, which give no line; 11 shows 10 and gives "10/11".
    if (shown >= total)
        return {};
    return lessonCardText("%1/%2 questions \u2014 retry for a new set").arg(shown).arg(total);
}

AnswerRow answerRowState(std::optional<qsizetype> pick, qsizetype option, qint64 correct)
{
    if (!pick)
        return AnswerRow::open;
    // Tested before the pick, so a wrong pick also reveals the right row: with pick 3 and correct
    // 1, row 1 is right and row 3 pickedWrong.
    if (option == correct)
        return AnswerRow::right;
    if (option == *pick)
        return AnswerRow::pickedWrong;
    return AnswerRow::other;
}

bool acceptsPick(std::optional<qsizetype> pick, qsizetype option, qsizetype optionCount)
{
    return !pick && option >= 0 && option < optionCount;
}

} // namespace tanviro::lesson
