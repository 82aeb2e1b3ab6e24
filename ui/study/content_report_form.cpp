/*
 * Holds the choices of a content report and sends it once. The setters signal only on a real
 * change, and submit starts a coroutine that waits for the service and then either stores a
 * message and allows another try, or marks the report sent and signals the end after a delay on
 * the application's clock. The coroutine shares the sending, sent and error state with the screen
 * through one signal.
 */
#include "study/content_report_form.h"

#include "api/api_error.h"
#include "api/tanviro_api.h"
#include "platform/time/clock.h"
#include "state/app_model.h"
#include "study/card_value.h"
#include "study/report_rules.h"

#include <QCoreApplication>

namespace tanviro {

ContentReportForm::ContentReportForm(QObject *parent)
    : QObject(parent), m_issue(study::reportIssues().first().first)
{}

ContentReportForm::~ContentReportForm() = default;

void ContentReportForm::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    m_app = app;
    Q_EMIT appChanged();
}

void ContentReportForm::setCardValue(const QVariantMap &value)
{
    if (m_cardValue == value)
        return;
    m_cardValue = value;
    // Parsed once here, so the card that send reports always matches the value the screen set.
    m_card = study::cardFromValue(value);
    Q_EMIT cardChanged();
}

QStringList ContentReportForm::issueKeys()
{
    QStringList keys;
    for (const auto &[key, label] : study::reportIssues())
        keys.append(key);
    return keys;
}

QStringList ContentReportForm::issueLabels()
{
    QStringList labels;
    for (const auto &[key, label] : study::reportIssues())
        labels.append(label);
    return labels;
}

void ContentReportForm::setIssue(const QString &issue)
{
    // A key outside the list is ignored without a signal, so the issue stays one the report rules
    // know.
    if (m_issue == issue || !issueKeys().contains(issue))
        return;
    m_issue = issue;
    Q_EMIT issueChanged();
}

void ContentReportForm::setNote(const QString &note)
{
    if (m_note == note)
        return;
    m_note = note;
    Q_EMIT noteChanged();
}

void ContentReportForm::submit()
{
    // After a success m_sending stays true through the thanks and m_sent is never reset, so one
    // form sends at most one accepted report.
    if (m_sending || m_sent || !m_app)
        return;
    m_sending = true;
    m_error.clear();
    Q_EMIT stateChanged();
    // The task is dropped on purpose: a QCoro coroutine runs on without its task object, and the
    // outcome comes back through the form's state.
    [[maybe_unused]] auto task = send(this);
}

// Static with a guarded pointer by value, because the form can be destroyed while the coroutine is
// suspended; the pointer then reads null and is tested after each wait.
QCoro::Task<void> ContentReportForm::send(QPointer<ContentReportForm> self)
{
    const std::optional<UserDTO> &user = self->m_app->user();
    const study::ReportArgs args = study::reportArgs(self->m_card, self->m_issue, self->m_note,
                                                     user ? std::optional(user->email) : std::nullopt);
    Clock *clock = &self->m_app->clock();
    QString failure;
    try {
        auto call = self->m_app->api().reportContent(args.contentType, args.contentId, args.issue, args.note,
                                                     args.userId);
        const bool accepted = co_await call;
        // A refusal and a thrown error both end up as text in `failure`, so one branch below
        // handles the two.
        if (!accepted)
            failure = QCoreApplication::translate("Study", "the service did not accept the report.");
    } catch (...) {
        failure = APIError::describe(std::current_exception());
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        self->m_error = study::reportFailureText(failure);
        // Dropping the flag re-enables submit; the issue and note are left untouched for the next
        // try.
        self->m_sending = false;
        Q_EMIT self->stateChanged();
        co_return;
    }
    self->m_sent = true;
    Q_EMIT self->stateChanged();
    auto wait = clock->sleep(closeDelay, self);
    co_await wait;
    if (!self)
        co_return;
    Q_EMIT self->finished();
    self->m_sending = false;
    Q_EMIT self->stateChanged();
}

} // namespace tanviro
