#pragma once

#include "stores/study_store.h"
#include "study/master_list_rules.h"
#include "study/study_screen_model.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

class AppModel;

// The study screen's master list: the current deck in due order, narrowed by
// kind and search and sorted, one row per card with the session's current
// card marked. It also steers the session: it starts one over the deck when
// it comes into view beside an idle session, restarts it with the listed
// cards on a chip or sort choice, starts one from "Review now", and brings a
// clicked card to the front. None of these starts a session from the deck of
// another level (kept when the selected level's load found nothing). A
// change of level reaches the session through its owner, shown or not (see
// StudySessionHost).
//
// The deck keeps the memory it was loaded with: a row shows the memory its
// card was graded to in this window's sessions (announced by the screen
// model), and every session the list starts deals each card with the memory
// the vault holds for it, in the study order that memory gives.
//
// The searchable forms of every card are worked out once per deck change and
// the rows once per deck, filter, order or search change; a grade only moves
// the selection and updates the graded row (those rows get dataChanged). GUI
// thread only.
class StudyMasterListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/app_model.h")
    Q_PROPERTY(tanviro::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(tanviro::StudyStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(tanviro::StudyScreenModel *screen READ screen WRITE setScreen NOTIFY screenChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString filterKind READ filterKindName NOTIFY filterKindChanged)
    Q_PROPERTY(QString sortOrder READ sortOrderName NOTIFY sortOrderChanged)
    Q_PROPERTY(QStringList filterKinds READ filterKinds CONSTANT)
    Q_PROPERTY(QStringList sortOrders READ sortOrders CONSTANT)
    Q_PROPERTY(QList<int> kindCounts READ kindCountList NOTIFY kindCountsChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool sessionIdle READ sessionIdle NOTIFY sessionChanged)
    Q_PROPERTY(QString deckTitle READ deckTitle NOTIFY sessionChanged)
    Q_PROPERTY(QString deckSubtitle READ deckSubtitle NOTIFY sessionChanged)
    Q_PROPERTY(QString progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectedRowChanged)
    // True while a load started by appear() runs, or the session's load of a
    // newly chosen level.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    enum Role {
        ItemKeyRole = Qt::UserRole + 1,
        ExpressionRole,
        ReadingRole,
        IntervalTextRole,
        DotColorRole,
        SelectedRole,
    };

    explicit StudyMasterListModel(QObject *parent = nullptr);
    // Both must outlive the model (or be replaced before they go).
    StudyMasterListModel(AppModel &app, StudyStore &store, QObject *parent = nullptr);
    ~StudyMasterListModel() override;

    AppModel *app() const { return m_app; }
    void setApp(AppModel *app);
    StudyStore *store() const { return m_store; }
    void setStore(StudyStore *store);
    // The source of graded cards' memory (optional); must outlive the model
    // or be replaced before it goes.
    StudyScreenModel *screen() const { return m_screen; }
    void setScreen(StudyScreenModel *screen);

    const QString &searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    study::CardFilter filterKind() const { return m_filter; }
    QString filterKindName() const { return study::cardFilterRawValue(m_filter); }
    study::SortOrder sortOrder() const { return m_order; }
    QString sortOrderName() const { return study::sortOrderRawValue(m_order); }
    static QStringList filterKinds();
    static QStringList sortOrders();
    QList<int> kindCountList() const;
    int count() const { return static_cast<int>(m_rows.size()); }
    bool sessionIdle() const;
    QString deckTitle() const;
    QString deckSubtitle() const;
    QString progress() const;
    int selectedRow() const;
    bool loading() const { return m_loading; }
    // The listed cards, in list order.
    QList<Card> listedCards() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The column came into view: loads the deck when it is empty, then starts
    // a session over it when the session is idle.
    Q_INVOKABLE void appear();
    // A kind chip or a sort item: restarts the session with the listed cards
    // when there are any (and they are the selected level's). Unknown names
    // are ignored.
    Q_INVOKABLE void chooseFilter(const QString &rawValue);
    Q_INVOKABLE void chooseSort(const QString &rawValue);
    void chooseFilter(study::CardFilter filter);
    void chooseSort(study::SortOrder order);
    // Idle only: a flash-card session over the whole deck in due order.
    Q_INVOKABLE void reviewNow();
    // A row click: starts a flash-card session over the deck first when the
    // session is idle (not over another level's deck), then brings the row's
    // card to the front.
    Q_INVOKABLE void selectRow(int row);

Q_SIGNALS:
    void appChanged();
    void storeChanged();
    void screenChanged();
    void searchTextChanged();
    void filterKindChanged();
    void sortOrderChanged();
    void kindCountsChanged();
    void countChanged();
    void sessionChanged();
    void progressChanged();
    void selectedRowChanged();
    void loadingChanged();

private:
    void connectApp();
    void connectStore();
    void rebuildEntries();
    void relist();
    void restartWithListed();
    void followSelection();
    void showMemory(const Card &card);
    QList<Card> orderedDeck() const;
    // Whether a session may start from the listed deck: it is the selected level's.
    bool deckStartsSessions() const;
    void updateLoading();
    QDateTime now() const;
    static QCoro::Task<void> loadThenStart(QPointer<StudyMasterListModel> self);

    QPointer<AppModel> m_app;
    QPointer<StudyStore> m_store;
    QPointer<StudyScreenModel> m_screen;
    QString m_searchText;
    study::CardFilter m_filter = study::CardFilter::all;
    study::SortOrder m_order = study::SortOrder::fsrs;
    QList<study::MasterListEntry> m_entries; // the deck in due order
    std::array<int, 4> m_counts{};
    QList<qsizetype> m_rows;                // positions in m_entries, in list order
    QHash<QString, int> m_rowOfKey;         // item key -> row
    QHash<QString, qsizetype> m_entryOfKey; // item key -> position in m_entries
    QString m_selectedKey;
    int m_loads = 0; // loads under way
    bool m_loading = false;
};

} // namespace tanviro
