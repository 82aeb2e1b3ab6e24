#pragma once

#include "stats/explorer_rules.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

class StatsModel;

// The item explorer of a skill page: the dashboard's items narrowed by the
// state chip and the search that the dashboard holds, in the statistics'
// order, as rows (words, grammar; at most 40) or tiles (kanji; at most 60).
// The searchable forms are lower-cased once per change of the statistics; a
// keystroke is one pass over them and builds only the shown rows. GUI thread
// only.
class ItemExplorerModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("stats/stats_model.h")
    Q_PROPERTY(tanviro::StatsModel *stats READ stats WRITE setStats NOTIFY statsChanged)
    // Kanji show as tiles, everything else as rows.
    Q_PROPERTY(bool tiles READ tiles NOTIFY listChanged)
    // The items that pass the filters, of all items; only the first 40 rows
    // or 60 tiles are listed.
    Q_PROPERTY(int matched READ matched NOTIFY listChanged)
    Q_PROPERTY(int total READ total NOTIFY listChanged)
    Q_PROPERTY(QString title READ title NOTIFY listChanged)
    Q_PROPERTY(int count READ count NOTIFY listChanged)
    // The state chips: label and filter value (-1: all), in chip order.
    Q_PROPERTY(QVariantList chips READ chips CONSTANT)

public:
    enum Role {
        ItemKeyRole = Qt::UserRole + 1,
        TermRole,
        ReadingRole,
        HanVietRole,
        MeaningRole,
        LevelRole,
        StatusRole,
        StabilityRole,
        FooterRole,
        TintRole,
        LearnedRole,
        LastRole,
    };
    Q_ENUM(Role)

    explicit ItemExplorerModel(QObject *parent = nullptr);

    StatsModel *stats() const { return m_stats; }
    void setStats(StatsModel *stats);
    bool tiles() const;
    int matched() const { return m_matched; }
    int total() const { return static_cast<int>(m_entries.size()); }
    QString title() const;
    int count() const { return static_cast<int>(m_rows.size()); }
    static QVariantList chips();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Says the row's reading, else its term, through the installed card speaker.
    Q_INVOKABLE void speak(int row) const;

    static constexpr float speechRate = 0.85f;

Q_SIGNALS:
    void statsChanged();
    void listChanged();

private:
    void rebuildEntries();
    void relist();
    const VaultItemState *itemAt(int row) const;

    QPointer<StatsModel> m_stats;
    QList<stats::ExplorerEntry> m_entries;
    QList<qsizetype> m_rows; // positions in m_entries, listed
    int m_matched = 0;
};

} // namespace tanviro
