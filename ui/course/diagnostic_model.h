#pragma once

#include "records/language_study.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace tanviro {

class AppModel;

// The root-weakness diagnosis: a short multiple-choice quiz over the
// service's root questions, one root skill each, scored here and sent
// nowhere. Only the first pick of a question counts; a pick is right when
// its text equals the answer under canonical composition (no trimming, no
// case folding). Once every question is answered the result lists the roots
// got wrong, in the order answered. Nothing is stored: the state lives as
// long as the model. GUI thread only; a fetch that outlives the model (or is
// overtaken by a newer one) touches nothing.
class DiagnosticModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/app_model.h")
    Q_PROPERTY(tanviro::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(int count READ count NOTIFY quizChanged)
    Q_PROPERTY(int index READ index NOTIFY quizChanged)
    // The option picked for the question shown, -1 before the first pick.
    Q_PROPERTY(int picked READ picked NOTIFY quizChanged)
    Q_PROPERTY(bool finished READ finished NOTIFY quizChanged)
    // The question shown (empty texts when there is none).
    Q_PROPERTY(QString positionText READ positionText NOTIFY quizChanged)
    Q_PROPERTY(QString category READ category NOTIFY quizChanged)
    Q_PROPERTY(QString question READ question NOTIFY quizChanged)
    Q_PROPERTY(QStringList options READ options NOTIFY quizChanged)
    // One answer-row state per option: "neutral" until the pick, then
    // "pickedRight", "pickedWrong", "correct" or "missed".
    Q_PROPERTY(QStringList optionStates READ optionStates NOTIFY quizChanged)
    Q_PROPERTY(QString explanation READ explanation NOTIFY quizChanged)
    // "Next question", or "View results" on the last question.
    Q_PROPERTY(QString nextText READ nextText NOTIFY quizChanged)
    // The result: "<right>/<count>", whether no root was missed, its two
    // lines, and the roots to fix (maps of id, testedRoot, impactText,
    // explanation and prescription).
    Q_PROPERTY(QString scoreText READ scoreText NOTIFY quizChanged)
    Q_PROPERTY(bool solid READ solid NOTIFY quizChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY quizChanged)
    Q_PROPERTY(QString advice READ advice NOTIFY quizChanged)
    Q_PROPERTY(QVariantList roots READ roots NOTIFY quizChanged)

public:
    explicit DiagnosticModel(QObject *parent = nullptr);
    ~DiagnosticModel() override;

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    int count() const { return static_cast<int>(m_items.size()); }
    int index() const { return m_index; }
    int picked() const { return m_picked.value_or(-1); }
    bool finished() const { return !m_items.empty() && m_index >= count(); }
    QString positionText() const;
    QString category() const;
    QString question() const;
    QStringList options() const;
    QStringList optionStates() const;
    QString explanation() const;
    QString nextText() const;
    QString scoreText() const;
    bool solid() const { return m_wrong.empty(); }
    QString headline() const;
    QString advice() const;
    QVariantList roots() const;

    // The screen is shown, or "Try again": the questions are fetched again.
    // The position, the pick and the roots to fix stay as they are.
    Q_INVOKABLE void reload();
    // Option `position` of the question shown; ignored after the first pick.
    Q_INVOKABLE void pick(int position);
    // "Next question" / "View results", once the question is answered.
    Q_INVOKABLE void next();
    // "Diagnose again": the same questions from the first, no fetch.
    Q_INVOKABLE void restart();

    // The fetch behind reload(), awaitable by tests.
    QCoro::Task<void> load();

Q_SIGNALS:
    void modelChanged();
    void loadingChanged();
    void failedChanged();
    void quizChanged();

private:
    const RootBottleneckDTO *current() const;
    void setLoading(bool value);
    void setFailed(bool value);

    QPointer<AppModel> m_model;
    std::vector<RootBottleneckDTO> m_items;
    int m_index = 0;
    std::optional<int> m_picked;
    std::vector<RootBottleneckDTO> m_wrong;
    bool m_loading = true;
    bool m_failed = false;
    quint64 m_fetch = 0; // the latest fetch; older ones are dropped
};

} // namespace tanviro
