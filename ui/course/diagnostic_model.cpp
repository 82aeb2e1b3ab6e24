/*
 * Runs a multiple-choice quiz as a small state machine over a fetched list of questions. load()
 * fills the list, pick() records one answer and copies a wrongly answered question to the list of
 * misses, and next() moves on until the index equals the count, which is the finished state. The
 * text getters work everything out from the index, the pick and the misses, so each change to
 * these is completed before quizChanged is emitted.
 */
#include "course/diagnostic_model.h"

#include "course/course_fetch.h"
#include "course/course_rules.h"
#include "state/app_model.h"
#include "study/study_rules.h"
#include "text/count_text.h"

#include <QCoreApplication>
#include <QVariantMap>

namespace tanviro {

namespace {

// All texts are looked up in the one translation context "Course", so `text` has to match a source
// string there exactly.
QString diagnosisText(const char *text)
{
    return QCoreApplication::translate("Course", text);
}

// The row state of option `position` of `item`, with `picked` the pick so far.
study::QuizRowState rootOptionState(const RootBottleneckDTO &item, int position, std::optional<int> picked)
{
    return study::quizRowState(position, item.options.value(position), picked, item.answer);
}

} // namespace

DiagnosticModel::DiagnosticModel(QObject *parent) : QObject(parent) {}

DiagnosticModel::~DiagnosticModel() = default;

// Only swaps the pointer; it starts no fetch and leaves the quiz as it is, so reload() has to
// follow to get questions from the new model.
void DiagnosticModel::setModel(AppModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    Q_EMIT modelChanged();
}

// Null when the list is empty and when the quiz is finished, as at index 3 of 3; the getters and
// slots rely on this check. The pointer goes into m_items, so it must not be kept across a load,
// which replaces the list.
const RootBottleneckDTO *DiagnosticModel::current() const
{
    if (m_index < 0 || m_index >= count())
        return nullptr;
    return &m_items[static_cast<size_t>(m_index)];
}

QString DiagnosticModel::positionText() const
{
    if (!current())
        return {};
    return diagnosisText("Line %1/%2").arg(m_index + 1).arg(count());
}

QString DiagnosticModel::category() const
{
    return current() ? current()->category : QString();
}

QString DiagnosticModel::question() const
{
    return current() ? current()->question : QString();
}

QStringList DiagnosticModel::options() const
{
    return current() ? current()->options : QStringList();
}

QStringList DiagnosticModel::optionStates() const
{
    QStringList states;
    if (const RootBottleneckDTO *item = current()) {
        for (int position = 0; position < item->options.size(); ++position)
            states.append(study::quizRowStateName(rootOptionState(*item, position, m_picked)));
    }
    return states;
}

QString DiagnosticModel::explanation() const
{
    return current() ? current()->explanation : QString();
}

QString DiagnosticModel::nextText() const
{
    // At index 2 of 3 the test is 3 < 3, so the last question offers the results.
    return m_index + 1 < count() ? diagnosisText("Next question") : diagnosisText("View results");
}

QString DiagnosticModel::scoreText() const
{
    // Only misses are recorded, so the right answers are the total less the misses: 3 questions
    // with 1 miss give "2/3". Questions not yet answered count as right until the quiz is
    // finished.
    const auto total = static_cast<qint64>(m_items.size());
    return diagnosisText("%1/%2").arg(total - static_cast<qint64>(m_wrong.size())).arg(total);
}

QString DiagnosticModel::headline() const
{
    if (m_wrong.empty())
        return diagnosisText("Solid roots");
    return countText(static_cast<qint64>(m_wrong.size()), diagnosisText("%1 root to fix"),
                     diagnosisText("%1 roots to fix"));
}

QString DiagnosticModel::advice() const
{
    return m_wrong.empty() ? diagnosisText("No root weaknesses detected.")
                           : diagnosisText("Review the list below before learning new words.");
}

QVariantList DiagnosticModel::roots() const
{
    QVariantList list;
    for (const RootBottleneckDTO &root : m_wrong) {
        list.append(QVariantMap{{QStringLiteral("id"), root.id},
                                {QStringLiteral("testedRoot"), root.testedRoot},
                                {QStringLiteral("impactText"),
                                 diagnosisText("~%1").arg(course::wordsText(root.impactLexiconSize))},
                                {QStringLiteral("explanation"), root.explanation},
                                {QStringLiteral("prescription"), root.prescription}});
    }
    return list;
}

void DiagnosticModel::reload()
{
    // A QCoro task starts at once and keeps running when its handle is dropped, so loading is
    // already true when this returns.
    [[maybe_unused]] auto task = load();
}

void DiagnosticModel::pick(int position)
{
    const RootBottleneckDTO *item = current();
    if (m_picked || !item || position < 0 || position >= item->options.size())
        return;
    // Set before the state is worked out, since without a pick the option would still be neutral.
    m_picked = position;
    // Right or wrong is taken from the same state the row shows, so score and display can't
    // disagree. With two options equal to the answer, picking either one is right.
    if (rootOptionState(*item, position, m_picked) != study::QuizRowState::pickedRight)
        m_wrong.push_back(*item);
    Q_EMIT quizChanged();
}

void DiagnosticModel::next()
{
    if (!m_picked || !current())
        return;
    // May step one past the last question; current() is then null, which stops further calls here
    // and in pick().
    ++m_index;
    m_picked.reset();
    Q_EMIT quizChanged();
}

void DiagnosticModel::restart()
{
    m_index = 0;
    m_picked.reset();
    m_wrong.clear();
    Q_EMIT quizChanged();
}

QCoro::Task<void> DiagnosticModel::load()
{
    QPointer<DiagnosticModel> self(this);
    QPointer<AppModel> model = m_model;
    // Each call takes a new number, and a call that finds a higher one after its wait knows it was
    // overtaken.
    const quint64 fetch = ++m_fetch;
    setLoading(true);
    setFailed(false);
    std::optional<std::vector<RootBottleneckDTO>> fetched;
    if (model) {
        auto fetching = course::fetchBottlenecks(model->api());
        fetched = co_await fetching;
    }
    // `self` is tested first because m_fetch can't be read once the object is gone. An overtaken
    // call also leaves the loading flag to the newer one.
    if (!self || fetch != m_fetch)
        co_return;
    // Without a model `fetched` stays empty and counts as a failure, whereas an empty list that
    // did arrive is a success. A failure leaves the old questions in place.
    if (fetched) {
        m_items = std::move(*fetched);
        Q_EMIT quizChanged();
    } else {
        setFailed(true);
    }
    // Cleared last, so whoever reacts to loadingChanged finds the questions or the failure already
    // set.
    setLoading(false);
}

void DiagnosticModel::setLoading(bool value)
{
    // The flag starts out true, so the first load emits no signal here.
    if (m_loading == value)
        return;
    m_loading = value;
    Q_EMIT loadingChanged();
}

void DiagnosticModel::setFailed(bool value)
{
    if (m_failed == value)
        return;
    m_failed = value;
    Q_EMIT failedChanged();
}

} // namespace tanviro
