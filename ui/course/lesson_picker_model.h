#pragma once

#include "course/card_deck.h"
#include "records/courses.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tanviro {

class AppModel;

// The lesson picker: the lessons of the course book chosen for one level
// (25 placeholder lessons when the service gives none or fails, silently),
// and the deck of the lesson the learner picks. A non-empty deck goes out
// once through `picked`, then `dismissed` asks the sheet to close; an empty
// one raises `failed` until the alert is answered. Only one pick runs at a
// time. Once the sheet is closed, a pick still running is dropped, so the
// opener never switches deck after the learner cancelled. GUI thread only;
// tasks that outlive the model touch nothing.
class LessonPickerModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/app_model.h")
    Q_PROPERTY(tanviro::AppModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(QString title READ title NOTIFY levelChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The lesson whose deck is being built (or came back empty), 0 for none.
    Q_PROPERTY(qint64 picking READ picking NOTIFY pickingChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(bool withPairs READ withPairs WRITE setWithPairs NOTIFY withPairsChanged)

public:
    enum Role {
        LessonNoRole = Qt::UserRole + 1,
        TitleLineRole,
        SubtitleRole,
        CountsLineRole,
        ReviewBlockRole,
        AccessibleLabelRole,
    };
    Q_ENUM(Role)

    explicit LessonPickerModel(QObject *parent = nullptr);
    ~LessonPickerModel() override;

    AppModel *model() const { return m_model; }
    void setModel(AppModel *model);
    const QString &level() const { return m_level; }
    void setLevel(const QString &level);
    // "Choose lesson · <level>".
    QString title() const;
    bool loading() const { return m_loading; }
    qint64 picking() const { return m_picking; }
    bool failed() const { return m_failed; }
    bool withPairs() const { return m_withPairs; }
    void setWithPairs(bool value);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The sheet is shown: every state starts afresh and the list loads.
    Q_INVOKABLE void open();
    // The sheet closed: a pick still running is dropped.
    Q_INVOKABLE void close();
    // A row: builds that lesson's deck; ignored while a pick runs.
    Q_INVOKABLE void pick(qint64 lessonNo);
    // The alert's "Try again": the same lesson again.
    Q_INVOKABLE void retry();
    // The alert's "Close" (or any other way it closes): the rows are free again.
    Q_INVOKABLE void dismissAlert();

    // The steps of the calls above, awaitable by tests.
    QCoro::Task<void> load();
    QCoro::Task<void> build(qint64 lessonNo);

Q_SIGNALS:
    void modelChanged();
    void levelChanged();
    void loadingChanged();
    void pickingChanged();
    void failedChanged();
    void withPairsChanged();
    // A pick's non-empty deck, once per pick.
    void picked(qint64 lessonNo, tanviro::CardDeck deck);
    // The pick is handed over: the sheet closes.
    void dismissed();

private:
    void setLessons(std::vector<CourseLessonDTO> lessons);
    void setLoading(bool value);
    void setPicking(qint64 lessonNo);
    void setFailed(bool value);

    QPointer<AppModel> m_model;
    QString m_level;
    std::vector<CourseLessonDTO> m_lessons;
    bool m_loading = true;
    qint64 m_picking = 0;
    bool m_failed = false;
    bool m_withPairs = true;
    quint64 m_generation = 0; // a new presentation or a close drops older work
};

} // namespace tanviro
