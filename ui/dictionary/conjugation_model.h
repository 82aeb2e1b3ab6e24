#pragma once

#include "bridge/bridge_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tanviro {

class AppModel;
class CardSpeaker;

// The conjugation reference: a typed verb is looked up on the service's
// word search (for its written form, reading, meaning and tags) and
// conjugated by the core library; when no hit can be used, the typed text is
// conjugated as the class picked by hand, if it can be a verb of that class.
// One look-up at a time: while one runs, another (Return, the button) does
// nothing, and a class change is read when the running one reaches the
// manual class. A failed search counts as no hit; only a failure of the
// manual attempt shows a line. GUI thread only; a look-up that outlives the page touches
// nothing.
class ConjugationModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    // Whether Look up may start: something left after trimming, and no look-up running.
    Q_PROPERTY(bool canLookUp READ canLookUp NOTIFY canLookUpChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    Q_PROPERTY(QString resolvedExpr READ resolvedExpr NOTIFY resultChanged)
    // Empty when empty or equal to the expression.
    Q_PROPERTY(QString resolvedReading READ resolvedReading NOTIFY resultChanged)
    Q_PROPERTY(QString resolvedMeaning READ resolvedMeaning NOTIFY resultChanged)
    Q_PROPERTY(QString groupCaption READ groupCaption NOTIFY resultChanged)
    // One map per listed form: label, hint, expression, reading, spoken.
    Q_PROPERTY(QVariantList forms READ forms NOTIFY resultChanged)
    // Empty while there is no failure line.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(QString manualPos READ manualPos WRITE setManualPos NOTIFY manualPosChanged)
    // The position of manualPos among posChoices; -1 for a code not offered.
    Q_PROPERTY(int manualPosIndex READ manualPosIndex NOTIFY manualPosChanged)
    // One map per class of the manual picker: code, label.
    Q_PROPERTY(QVariantList posChoices READ posChoices CONSTANT)
    // Whether the class picker shows: with no result while no look-up runs,
    // under a result the picked class gave, and through a look-up that a
    // class change started (so the picker keeps its place and focus). Never
    // under a result of the service's word.
    Q_PROPERTY(bool pickerShown READ pickerShown NOTIFY pickerShownChanged)

public:
    // On the screen environment the application installed.
    explicit ConjugationModel(QObject *parent = nullptr);
    // `app` and `speaker` must outlive the model.
    ConjugationModel(AppModel &app, CardSpeaker &speaker, QObject *parent = nullptr);

    const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    bool searching() const { return m_searching; }
    bool canLookUp() const;
    bool hasResult() const { return m_result.has_value(); }
    const std::optional<ConjugationResult> &result() const { return m_result; }
    const QString &resolvedExpr() const { return m_resolvedExpr; }
    QString resolvedReading() const;
    const QString &resolvedMeaning() const { return m_resolvedMeaning; }
    QString groupCaption() const;
    QVariantList forms() const;
    const QString &errorMessage() const { return m_errorMessage; }
    const QString &manualPos() const { return m_manualPos; }
    // A new class repeats the look-up of the text in the field while the
    // picker shows.
    void setManualPos(const QString &code);
    int manualPosIndex() const;
    static QVariantList posChoices();
    bool pickerShown() const { return m_pickerShown; }

    // Return in the field, or the button.
    Q_INVOKABLE void lookup();
    // A listen button: speaks at the reference's rate, cutting off what plays.
    Q_INVOKABLE void speak(const QString &text);
    // The page went off screen.
    Q_INVOKABLE void stop();

    // lookup() as a task, for tests; `fromPicker` when a class change starts it.
    QCoro::Task<void> lookingUp(bool fromPicker = false);

Q_SIGNALS:
    void queryChanged();
    void searchingChanged();
    void canLookUpChanged();
    void resultChanged();
    void errorMessageChanged();
    void manualPosChanged();
    void pickerShownChanged();

private:
    void setSearching(bool searching);
    void setErrorMessage(const QString &message);
    // `manual` when the picked class gave the result.
    void showResult(std::optional<ConjugationResult> result, bool manual = false,
                    const QString &expression = {}, const QString &reading = {}, const QString &meaning = {});
    void updatePickerShown();

    QPointer<AppModel> m_app;
    CardSpeaker &m_speaker;
    QString m_query;
    bool m_searching = false;
    std::optional<ConjugationResult> m_result;
    bool m_manualResult = false;
    bool m_pickerLookUp = false; // the running look-up came from a class change
    bool m_pickerShown = true;
    QString m_resolvedExpr;
    QString m_resolvedReading;
    QString m_resolvedMeaning;
    QString m_errorMessage;
    QString m_manualPos = QStringLiteral("v1");
};

} // namespace tanviro
