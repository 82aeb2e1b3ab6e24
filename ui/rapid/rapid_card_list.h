#pragma once

#include "rapid/rapid_deck_rules.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The rapid review's card list: the positions of the run that the search
// keeps, each row knowing its position in the run (so a search that keeps
// only the fifth card shows one row numbered 5) and whether it is the shown
// card. The cards' lower-cased texts are made once per deck, not per
// keystroke; a move of the shown card changes two rows, never the list.
// GUI thread only.
class RapidCardList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its rapid review session")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // "CARD LIST (<n>)".
    Q_PROPERTY(QString heading READ heading NOTIFY countChanged)

public:
    enum Role { PositionRole = Qt::UserRole + 1, NumberRole, ExpressionRole, MeaningRole, CurrentRole };
    Q_ENUM(Role)

    explicit RapidCardList(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_rows.size()); }
    QString heading() const;
    // The run's positions the rows show, in order.
    const QList<int> &positions() const { return m_rows; }

    // A new deck: its texts are read and the search applied again.
    void setCards(const QList<Card> &cards);
    // The field's text; trimmed of spaces and tabs and lower-cased.
    void setQuery(const QString &text);
    // The run's shown position.
    void setCurrent(int position);

Q_SIGNALS:
    void countChanged();

private:
    struct Entry
    {
        QString expression;
        QString meaning;
        rapid::SearchForms forms;
    };
    void rebuild();
    // The row showing `position`, -1 when the search hides it.
    int rowOf(int position) const;

    QList<Entry> m_entries;
    QString m_query;
    QList<int> m_rows;
    int m_current = 0;
};

} // namespace tanviro
