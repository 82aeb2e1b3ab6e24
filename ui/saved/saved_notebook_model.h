#pragma once

#include "course/card_deck.h"
#include "saved/row_update_plan.h"
#include "saved/saved_notebook_rules.h"
#include "stores/saved_item.h"

#include <QAbstractListModel>
#include <QFuture>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tanviro {

class AppModel;

// The saved notebook's list: the items of the chosen chip (all, or one kind),
// newest first, with the chips' counts, the item the detail shows and the
// highlighted row. The store only says that its items changed: the model
// compares ids with its rows and emits row removes, inserts and changes, never
// a reset, so the selection and the scroll position stay; the comparison and
// the update are linear in the rows. GUI thread only.
class SavedNotebookModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("state/app_model.h")
    Q_PROPERTY(tanviro::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    // 0: every kind; 1 to 3: one kind.
    Q_PROPERTY(int chip READ chip WRITE setChip NOTIFY shownChanged)
    // One map a chip: index, title, count.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY countsChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY shownChanged)
    Q_PROPERTY(int total READ total NOTIFY countsChanged)
    Q_PROPERTY(QString chosenId READ chosenId NOTIFY shownChanged)
    // The item the detail shows (empty map: none) and the marked row.
    Q_PROPERTY(QVariantMap detailItem READ detailItem NOTIFY shownChanged)
    Q_PROPERTY(int highlightedRow READ highlightedRow NOTIFY shownChanged)
    // The shown item as a card value (StudyStore.cardValue); empty: none.
    Q_PROPERTY(QVariantMap detailCard READ detailCard NOTIFY shownChanged)
    // The shown items' cards, in the shown order, for a rapid review.
    Q_PROPERTY(tanviro::CardDeck rapidDeck READ rapidDeck NOTIFY shownChanged)

public:
    enum Role { ItemRole = Qt::UserRole + 1, IdRole, MarkedRole, IndexRole };
    Q_ENUM(Role)

    explicit SavedNotebookModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    AppModel *app() const { return m_app; }
    void setApp(AppModel *app);
    int chip() const { return m_chip; }
    void setChip(int chip);
    QVariantList chips() const;
    int total() const { return int(m_all.size()); }
    const QString &chosenId() const { return m_chosenId; }
    QVariantMap detailItem() const;
    int highlightedRow() const;
    QVariantMap detailCard() const;
    CardDeck rapidDeck() const;
    const QList<SavedItem> &shown() const { return m_rows; }

    Q_INVOKABLE void select(const QString &id);
    // The note of an item: blank clears it; an id the store no longer holds
    // changes nothing.
    Q_INVOKABLE void setNote(const QString &id, const QString &note);
    Q_INVOKABLE void unsave(const QString &id);
    // Speaks `text` through the installed card speaker at the cards' rate.
    Q_INVOKABLE void speak(const QString &text) const;

    static constexpr float speechRate = 0.85f;
    // Past this many runs of rows removed or inserted at once, the changed
    // part of the list is replaced whole (each run costs every view a step).
    static constexpr qsizetype maxRowSteps = 64;

    static QVariantMap itemOf(const SavedItem &item);

Q_SIGNALS:
    void appChanged();
    void shownChanged();
    void countsChanged();

private:
    // Brings the rows to the store's items under the chip with row signals.
    void refresh();
    // Starts making m_rowIndex for the rows as they are now.
    void indexRows();
    // Where each item of `target` is in the rows (-1: not there).
    QList<qsizetype> rowsBefore(const QList<SavedItem> &target) const;
    // The rows as the views see them, also while refresh() changes them.
    const SavedItem &rowAt(int row) const;
    int rowTotal() const;
    QString markedId() const;
    // Signals the rows whose mark changed since `markedBefore` was marked.
    void remark(const QString &markedBefore);

    QPointer<AppModel> m_app;
    QList<SavedItem> m_all;
    QList<SavedItem> m_rows;
    // Where each item of m_rows stands, made off the GUI thread whenever the
    // rows change (the next update waits for it if it must).
    using RowIndex = QHash<SavedItemKey, qsizetype>;
    QFuture<RowIndex> m_rowIndex;
    std::array<int, savedChipCount> m_counts{}; // of m_all, by chip
    int m_chip = 0;
    QString m_chosenId;
    // While refresh() walks the rows: the first `done` rows are the target's,
    // the rest the old rows from `from` on.
    struct Update
    {
        const QList<SavedItem> *target = nullptr;
        qsizetype done = 0;
        qsizetype from = 0;
    } m_update;
    std::optional<QString> m_marking; // the marked id while the rows change
};

} // namespace tanviro
