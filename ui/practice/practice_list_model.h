#pragma once

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

namespace tanviro {

class AppModel;
class TanviroAPI;

// The list of a reading, listening or dialogue screen: at most 20 items of
// the learner's level from the service, asked again without a level when the
// level has none, with the item the learner picked, the item the detail
// shows and the row the list marks. Items are wire-form maps with an "id".
//
// Loads start with load() and again whenever the learner's level changes.
// Loads may overlap: each takes a generation, and only the newest writes the
// list, the failure text and `loading`; a reply that arrives after the model
// is gone touches nothing. A failed request keeps the list and sets
// `errorText` (the failure's message) until the next successful load. GUI
// thread only.
class PracticeListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screens' own lists")
    Q_MOC_INCLUDE("state/app_model.h")
    Q_PROPERTY(tanviro::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    // The id the learner picked last; empty while none.
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY shownChanged)
    // The item the detail shows (empty map: none) and its id.
    Q_PROPERTY(QVariantMap shownItem READ shownItem NOTIFY shownChanged)
    Q_PROPERTY(QString shownId READ shownId NOTIFY shownChanged)

public:
    enum Role { ItemRole = Qt::UserRole + 1, IdRole, MarkedRole, IndexRole, GroupRole };
    Q_ENUM(Role)

    // The items of one request: the level (none: every level) in, the items
    // out; throws on failure.
    using Fetch = std::function<QCoro::Task<QVariantList>(TanviroAPI &api, std::optional<QString> level)>;

    // `keepEmptyFirst`: an empty answer for the level is written to the list
    // before the request without a level goes out (a failure of that request
    // then leaves it empty).
    PracticeListModel(Fetch fetch, bool keepEmptyFirst, QObject *parent = nullptr);
    // `groupField`, when set, names the item field the rows are grouped by,
    // groups in order of first sight, items in the service's order inside
    // them; each item then carries its group's number as "group".
    void setGroupField(const QString &field) { m_groupField = field; }
    // The name of a group by its number.
    Q_INVOKABLE QString groupName(int group) const { return m_groupNames.value(group); }
    // Stops the speech: the screen is going.
    ~PracticeListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    AppModel *app() const { return m_app; }
    void setApp(AppModel *app);
    bool loading() const { return m_loading; }
    const QString &errorText() const { return m_errorText; }
    int count() const { return int(m_items.size()); }
    const QVariantList &items() const { return m_items; }
    const QString &selectedId() const { return m_selectedId; }
    QVariantMap shownItem() const;
    QString shownId() const;
    // The marked row; -1 when none.
    int markedRow() const;

    // Starts a load of the learner's level.
    Q_INVOKABLE void load();
    // A click on a row.
    Q_INVOKABLE void select(const QString &id);
    // Speech of the detail panes, through the installed speaker (rate 0.85).
    Q_INVOKABLE void speak(const QString &text) const;
    Q_INVOKABLE void stopSpeech() const;

    // load() as a task that ends with the load, for tests.
    QCoro::Task<void> startLoad();

Q_SIGNALS:
    void appChanged();
    void loadingChanged();
    void errorTextChanged();
    void itemsChanged();
    void shownChanged();

private:
    void setLoading(bool loading);
    void setErrorText(const QString &text);
    void setItems(QVariantList items);
    QStringList ids() const;

    Fetch m_fetch;
    bool m_keepEmptyFirst = false;
    QPointer<AppModel> m_app;
    QVariantList m_items;
    bool m_loading = true;
    QString m_errorText;
    QString m_selectedId;
    quint64 m_generation = 0; // only the newest load writes
    QString m_groupField;
    QStringList m_groupNames;
};

namespace practice {

// The items of one list request: awaits the request and turns each record
// into an item. Throws what the request throws.
template <typename Record>
QCoro::Task<QVariantList> itemsOf(QCoro::Task<std::vector<Record>> request,
                                  QVariantMap (*itemOf)(const Record &))
{
    const std::vector<Record> records = co_await request;
    QVariantList items;
    items.reserve(qsizetype(records.size()));
    for (const Record &record : records)
        items.append(itemOf(record));
    co_return items;
}

} // namespace practice

} // namespace tanviro
