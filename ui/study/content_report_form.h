#pragma once

#include "models/card.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>

namespace tanviro {

class AppModel;

// The content report sheet's state: the chosen issue, the note, and the one
// report under way. A reply that is not a success, like any failure, leaves
// the learner's choices in place with a message and the send button enabled;
// a success shows the thanks and asks the sheet to close 0.7 s later on the
// application's clock. GUI thread only.
class ContentReportForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/app_model.h")
    Q_PROPERTY(tanviro::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(QVariantMap card READ cardValue WRITE setCardValue NOTIFY cardChanged)
    Q_PROPERTY(QStringList issueKeys READ issueKeys CONSTANT)
    Q_PROPERTY(QStringList issueLabels READ issueLabels CONSTANT)
    Q_PROPERTY(QString issue READ issue WRITE setIssue NOTIFY issueChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY stateChanged)
    Q_PROPERTY(bool sent READ sent NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)

public:
    static constexpr std::chrono::milliseconds closeDelay{700};

    explicit ContentReportForm(QObject *parent = nullptr);
    ~ContentReportForm() override;

    AppModel *app() const { return m_app; }
    void setApp(AppModel *app);
    QVariantMap cardValue() const { return m_cardValue; }
    void setCardValue(const QVariantMap &value);
    static QStringList issueKeys();
    static QStringList issueLabels();
    const QString &issue() const { return m_issue; }
    void setIssue(const QString &issue);
    const QString &note() const { return m_note; }
    void setNote(const QString &note);
    bool sending() const { return m_sending; }
    bool sent() const { return m_sent; }
    const QString &errorMessage() const { return m_error; }

    // Sends the report; ignored while one is under way or after a success.
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void appChanged();
    void cardChanged();
    void issueChanged();
    void noteChanged();
    void stateChanged();
    // The report went through and its thanks were shown: close the sheet.
    void finished();

private:
    static QCoro::Task<void> send(QPointer<ContentReportForm> self);

    QPointer<AppModel> m_app;
    QVariantMap m_cardValue;
    Card m_card;
    QString m_issue;
    QString m_note;
    bool m_sending = false;
    bool m_sent = false;
    QString m_error;
};

} // namespace tanviro
