#pragma once

#include "state/app_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// What the profile and password pages share: the application state, the
// busy flag of a running change and the message of a failed one. `done` says
// that the service took the change (the page then closes).
//
// GUI thread only. A change outlives its page; it writes the form only while
// the form still exists.
class AccountForm : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(tanviro::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    using QObject::QObject;

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    bool saving() const { return m_saving; }
    void setSaving(bool value);
    const QString &errorText() const { return m_errorText; }
    void setErrorText(const QString &text);

Q_SIGNALS:
    void modelChanged();
    void savingChanged();
    void errorTextChanged();
    void done();

protected:
    // Awaits the change: busy and without a message until it ends, then
    // `done` or the text of its failure.
    void run(QCoro::Task<void> change);

private:
    QPointer<AppModel> m_model;
    bool m_saving = false;
    QString m_errorText;
};

} // namespace tanviro
