#pragma once

#include "rapid/rapid_deck_rules.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

class AppModel;

// The rapid review's four deck cards (core vocabulary, kanji, course lesson,
// saved), one row each. The level deck and the notebook are counted when
// either changes (the model's deck, the notebook's items), never when a card
// is drawn; the texts follow the run's source through setChoice(). A change
// updates only the rows whose card changed. GUI thread only.
class RapidDeckCards : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its rapid review session")

public:
    enum Role {
        BadgeRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        IconRole,
        ProgressTextRole,
        ProgressRole,
        PercentTextRole,
        SelectedRole
    };
    Q_ENUM(Role)

    // `app` must outlive the model.
    explicit RapidDeckCards(AppModel &app, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setChoice(const rapid::DeckChoice &choice);
    const rapid::DeckProgress &progress() const { return m_progress; }
    const rapid::DeckCard &card(rapid::Deck deck) const { return m_cards.at(static_cast<int>(deck)); }
    // How often the level deck and the notebook were counted.
    int countings() const { return m_countings; }

private:
    void recount();
    void refresh();

    AppModel &m_app;
    rapid::DeckProgress m_progress;
    rapid::DeckChoice m_choice;
    QList<rapid::DeckCard> m_cards;
    int m_countings = 0;
};

} // namespace tanviro
