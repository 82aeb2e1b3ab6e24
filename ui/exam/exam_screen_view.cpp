// What the exam screen's views read of the exam: the question on screen and
// its rows, the forward button, the palette's looks, the result's figures.
#include "exam/exam_palette_rules.h"
#include "exam/exam_screen_model.h"
#include "exam/exam_text.h"

namespace tanviro {

namespace {

// A colour crosses to QML as the name of a design token and an alpha, which leaves finding the
// actual colour to the view.
QVariantMap paintValue(const exam::Paint &paint)
{
    return {{QStringLiteral("token"), paint.token}, {QStringLiteral("alpha"), paint.alpha}};
}

// Fill, text and border are each a nested token and alpha map, so the view reads the border's
// colour as border.token; width and weight are plain values.
QVariantMap lookValue(const exam::CellLook &look)
{
    return {{QStringLiteral("fill"), paintValue(look.fill)},
            {QStringLiteral("text"), paintValue(look.text)},
            {QStringLiteral("border"), paintValue(look.border)},
            {QStringLiteral("borderWidth"), look.borderWidth},
            {QStringLiteral("bold"), look.bold}};
}

// Shared by the sheet's legend and the inline counts, so both give the view rows of the same
// shape, in the order of the entries. The border is passed on as it stands, not as a nested map
// like the paint.
QVariantList legendValue(const QList<exam::LegendEntry> &entries)
{
    QVariantList list;
    for (const exam::LegendEntry &entry : entries)
        list.append(QVariantMap{{QStringLiteral("paint"), paintValue(entry.paint)},
                                {QStringLiteral("border"), entry.border},
                                {QStringLiteral("text"), entry.text}});
    return list;
}

// QML passes a plain number, and casting one outside the enum would give a state no rule knows.
// Such a number, -1 for example, looks unanswered. The upper bound relies on wrong being the last
// state, so a state added after it would need a new bound.
exam::CellState cellStateOf(int state)
{
    return state >= 0 && state <= static_cast<int>(exam::CellState::wrong)
               ? static_cast<exam::CellState>(state)
               : exam::CellState::unanswered;
}

} // namespace

// Translates the store's phase into the enum QML knows; a screen without a store yet reads as
// set-up. The switch has no default, so compilers that check enum switches can point out a kind
// added to the store and not handled here.
ExamScreenModel::Phase ExamScreenModel::phase() const
{
    if (!m_store)
        return Phase::Setup;
    switch (m_store->phase().kind) {
    case ExamStore::Phase::Kind::setup:
        return Phase::Setup;
    case ExamStore::Phase::Kind::loading:
        return Phase::Loading;
    case ExamStore::Phase::Kind::taking:
        return Phase::Taking;
    case ExamStore::Phase::Kind::finished:
        return Phase::Finished;
    case ExamStore::Phase::Kind::review:
        return Phase::Review;
    case ExamStore::Phase::Kind::failed:
        return Phase::Failed;
    }
    return Phase::Setup;
}

QString ExamScreenModel::failureText() const
{
    return m_store ? m_store->failureText() : QString();
}

QString ExamScreenModel::clockText() const
{
    return exam::mmss(m_store ? m_store->elapsed() : 0);
}

// The question on screen, or none before the store exists or while it has no current question. The
// text getters below go through this, so they give empty values in both cases without checking the
// store themselves.
std::optional<ExamQuestionDTO> ExamScreenModel::current() const
{
    return m_store ? m_store->current() : std::nullopt;
}

bool ExamScreenModel::hasQuestion() const
{
    return current().has_value();
}

QString ExamScreenModel::taskLabel() const
{
    const auto shown = current();
    return shown ? shown->taskLabel : QString();
}

// Empty unless the rules find the title worth showing beside this question, so the view can hide
// the line by testing for an empty string.
QString ExamScreenModel::titleLine() const
{
    const auto shown = current();
    return shown && exam::showsTitle(shown->question, shown->questionTitle) ? shown->questionTitle
                                                                            : QString();
}

QString ExamScreenModel::contextLine() const
{
    const auto shown = current();
    // The context is optional in the question itself, hence the fallback to an empty string.
    return shown && exam::showsContext(shown->question, shown->contextText)
               ? shown->contextText.value_or(QString())
               : QString();
}

QString ExamScreenModel::questionText() const
{
    const auto shown = current();
    return shown ? shown->question : QString();
}

QStringList ExamScreenModel::options() const
{
    const auto shown = current();
    return shown ? shown->options : QStringList();
}

QString ExamScreenModel::explanation() const
{
    const auto shown = current();
    return shown ? shown->explanationVi : QString();
}

// One state name for each option, in the order of options(), so the view can pair row and state by
// index. Each is worked out from the mode, the phase, the learner's pick and the right index.
QStringList ExamScreenModel::optionStates() const
{
    const std::optional<ExamQuestionDTO> current = m_store ? m_store->current() : std::nullopt;
    if (!current)
        return {};
    QStringList states;
    for (int i = 0; i < current->options.size(); ++i)
        states.append(exam::optionStateName(exam::bubbleState(
            m_store->mode(), m_store->phase().kind, m_store->currentAnswer(), i, current->correctIndex())));
    return states;
}

bool ExamScreenModel::currentFlagged() const
{
    return m_store && m_store->isFlagged(m_store->currentIndex());
}

bool ExamScreenModel::canGoBack() const
{
    return m_store && m_store->canGoBack();
}

bool ExamScreenModel::explanationShown() const
{
    // hasQuestion() has to come first: it is false without a store, which keeps the calls after it
    // from using a null pointer.
    return hasQuestion() && exam::showsExplanation(m_store->mode(), m_store->phase().kind,
                                                   m_store->currentAnswer().has_value());
}

// False when nothing is picked as well as when the pick is wrong, so false alone does not mean
// that a wrong answer was given.
bool ExamScreenModel::verdictRight() const
{
    const auto shown = current();
    const std::optional<int> picked = m_store ? m_store->currentAnswer() : std::nullopt;
    return shown && picked && *picked == shown->correctIndex();
}

QString ExamScreenModel::verdictText() const
{
    const auto shown = current();
    if (!shown)
        return {};
    const qint64 right = shown->correctIndex();
    // The right index comes with the question and may lie outside its options. With four options,
    // -1 or 4 gives an empty text and rightExists false, and options.at() is never reached with a
    // bad index.
    const bool rightExists = right >= 0 && right < shown->options.size();
    return exam::answerVerdict(verdictRight(), rightExists ? shown->options.at(right) : QString(),
                               rightExists);
}

// The forward button's label, symbol, name, tint and visibility are all read from this one result,
// so they agree with each other. It is worked out afresh on each read.
exam::ForwardButton ExamScreenModel::forwardButton() const
{
    if (!m_store)
        return {};
    return exam::forwardButton(m_store->phase().kind, m_store->mode(), m_store->isLast(),
                               m_store->currentAnswer().has_value());
}

bool ExamScreenModel::forwardShown() const
{
    return forwardButton().action != exam::ForwardButton::Action::none;
}

void ExamScreenModel::goForward()
{
    if (!m_store)
        return;
    // Decided at the moment of the click from the same four inputs as forwardButton(), so the
    // click does what the button shows. Keep the two calls alike when the rule gains an input.
    const exam::ForwardButton button = exam::forwardButton(
        m_store->phase().kind, m_store->mode(), m_store->isLast(), m_store->currentAnswer().has_value());
    switch (button.action) {
    case exam::ForwardButton::Action::next:
        // On the last question of a practice exam this same step grades the exam.
        m_store->next();
        break;
    case exam::ForwardButton::Action::results:
        m_store->exitReview();
        break;
    case exam::ForwardButton::Action::confirmSubmit:
        // Only asks for the confirmation; the exam is not submitted here.
        setShowSubmitConfirm(true);
        break;
    case exam::ForwardButton::Action::none:
        break;
    }
}

QString ExamScreenModel::submitMessage() const
{
    return m_store ? exam::submitAlertMessage(m_store->questionTotal(), m_store->unansweredCount())
                   : QString();
}

QVariantList ExamScreenModel::sheetLegend() const
{
    return m_store ? legendValue(exam::sheetLegend(m_store->mode(), m_store->phase().kind)) : QVariantList();
}

QVariantList ExamScreenModel::inlineCounts() const
{
    if (!m_store)
        return {};
    return legendValue(exam::inlineCounts(
        m_store->answeredCount(), static_cast<int>(m_store->flagged().size()), m_store->unansweredCount()));
}

// Static, as the look depends on nothing but the state and whether the cell is the current one;
// the palette can ask without an exam.
QVariantMap ExamScreenModel::sheetCellLook(int state, bool current)
{
    return lookValue(exam::sheetCell(cellStateOf(state), current));
}

QVariantMap ExamScreenModel::inlineCellLook(int state, bool current)
{
    return lookValue(exam::inlineCell(cellStateOf(state), current));
}

int ExamScreenModel::correctCount() const
{
    return m_store ? m_store->correctCount() : 0;
}

// For example 2/4 for two right answers out of four, and 0/0 without a store.
QString ExamScreenModel::scoreText() const
{
    return QString::number(correctCount()) + QLatin1Char('/') +
           QString::number(m_store ? m_store->questionTotal() : 0);
}

QString ExamScreenModel::resultVerdict() const
{
    return exam::resultVerdict(correctCount(), m_store ? m_store->questionTotal() : 0);
}

QString ExamScreenModel::rateText() const
{
    return exam::rateText(correctCount(), m_store ? m_store->questionTotal() : 0);
}

// Counted from the list of wrong questions, which is built again on each read, not by subtracting
// the right answers from the total.
int ExamScreenModel::wrongCount() const
{
    return m_store ? static_cast<int>(exam::wrongList(m_store->questions(), m_store->answers()).size()) : 0;
}

// One row for each question type in the store's order, with a score such as 3/5. The tone is
// derived from the two counts, not from the score text.
QVariantList ExamScreenModel::typeScores() const
{
    QVariantList list;
    if (!m_store)
        return list;
    for (const ExamStore::TaskStat &stat : m_store->perTaskStats())
        list.append(QVariantMap{{QStringLiteral("label"), stat.label},
                                {QStringLiteral("score"), QString::number(stat.correct) + QLatin1Char('/') +
                                                              QString::number(stat.total)},
                                {QStringLiteral("tone"), exam::typeScoreTone(stat.correct, stat.total)}});
    return list;
}

} // namespace tanviro
