// What the set-up view and the exam column read of the screen's model: the
// question types, the mixed card, the wrong-answer book's count, the record
// and the recent results.
#include "exam/exam_screen_model.h"
#include "exam/exam_setup_rules.h"
#include "exam/exam_text.h"
#include "stores/wrong_answer_book.h"

namespace tanviro {

// Needs no store, unlike the lists below: it reads only m_history and keeps its order. Each entry
// carries the result's raw fields next to the texts made by exam::historyTexts.
QVariantList ExamScreenModel::historyList() const
{
    QVariantList list;
    for (const ExamResult &result : m_history) {
        const exam::HistoryTexts texts = exam::historyTexts(result);
        // The keys are looked up by name in QML, so renaming one here breaks its reader without a
        // compile error. "percent" is the finished text, such as "60%", while "correct" and
        // "total" stay numbers. A mixed exam has an empty "taskFilter".
        list.append(QVariantMap{{QStringLiteral("id"), result.id.toString(QUuid::WithoutBraces)},
                                {QStringLiteral("level"), result.level},
                                {QStringLiteral("taskFilter"), result.taskFilter.value_or(QString())},
                                {QStringLiteral("correct"), result.correct},
                                {QStringLiteral("total"), result.total},
                                {QStringLiteral("percent"), texts.percent},
                                {QStringLiteral("badgeTone"), texts.badgeTone},
                                {QStringLiteral("scoreLine"), texts.scoreLine},
                                {QStringLiteral("detailLine"), texts.detailLine},
                                {QStringLiteral("date"), texts.date},
                                {QStringLiteral("cardBadge"), texts.cardBadge},
                                {QStringLiteral("cardTone"), texts.cardTone},
                                {QStringLiteral("cardScore"), texts.cardScore},
                                {QStringLiteral("cardTitle"), texts.cardTitle},
                                {QStringLiteral("cardLine"), texts.cardLine}});
    }
    return list;
}

// Lists every question type, untouched by the search. A chip is selected when its code equals the
// filter, whether or not a retake runs; with no filter set the comparison is false for each of
// them.
QVariantList ExamScreenModel::taskChips() const
{
    QVariantList list;
    if (!m_store)
        return list;
    for (const ExamTaskSummaryDTO &task : m_store->tasks())
        list.append(QVariantMap{{QStringLiteral("task"), task.task},
                                {QStringLiteral("label"), task.taskLabel},
                                {QStringLiteral("count"), task.count},
                                {QStringLiteral("selected"), m_store->taskFilter() == task.task}});
    return list;
}

// Differs from the chips in two ways: the search narrows the list, and a retake leaves no card
// selected.
QVariantList ExamScreenModel::taskCards() const
{
    QVariantList list;
    if (!m_store)
        return list;
    const QString &level = m_store->level();
    // Two different counts go into a card: "countText" is the type's own count, while "subtitle"
    // tells how many questions the store is set to ask. A type of 12 with 15 asked for shows both
    // numbers.
    for (const ExamTaskSummaryDTO &task : exam::filteredTasks(m_store->tasks(), m_examSearch)) {
        const bool selected = exam::taskSelected(m_store->retakeMode(), m_store->taskFilter(), task.task);
        list.append(
            QVariantMap{{QStringLiteral("task"), task.task},
                        {QStringLiteral("selected"), selected},
                        {QStringLiteral("badge"), selected ? tr("Selecting") : tr("Question type")},
                        {QStringLiteral("countText"), exam::questionsText(task.count)},
                        {QStringLiteral("title"), tr("%1 - %2").arg(level, task.taskLabel)},
                        {QStringLiteral("subtitle"),
                         tr("%1 • Deep practice").arg(exam::questionsText(m_store->questionCount()))}});
    }
    return list;
}

// The exam:: prefix is needed: inside the class the plain name means this method, which takes no
// arguments. Without a store nothing is selected.
bool ExamScreenModel::mixedSelected() const
{
    return m_store && exam::mixedSelected(m_store->retakeMode(), m_store->taskFilter());
}

// Gives an empty map without a store, so its keys are then undefined in QML.
QVariantMap ExamScreenModel::mixedCard() const
{
    if (!m_store)
        return {};
    // Filled by position, so the order must stay that of MixedCardInput. Answered, run total and
    // asked-for count are all int fields there, and swapping two of them would still compile.
    // mixedSelected() is the method above, which keeps this card in step with that property.
    const exam::MixedCard card = exam::mixedCard(
        {m_store->level(), mixedSelected(), m_store->phase().kind == ExamStore::Phase::Kind::taking,
         m_store->answeredCount(), m_store->questionTotal(), m_store->questionCount(), m_bestPercent});
    return {{QStringLiteral("badge"), card.badge},
            {QStringLiteral("status"), card.status},
            {QStringLiteral("title"), card.title},
            {QStringLiteral("counts"), card.counts},
            {QStringLiteral("progress"), card.progress}};
}

// Needs both the store, for the level, and the application model, for the book; with either one
// absent the count is 0.
int ExamScreenModel::bookCount() const
{
    return m_store && m_model ? m_model->wrongBook().count(m_store->level()) : 0;
}

// Empty in two cases: without a store, and when the level has no best percentage yet.
QString ExamScreenModel::recordText() const
{
    return m_store ? exam::recordText(m_store->level(), m_bestPercent) : QString();
}

} // namespace tanviro
