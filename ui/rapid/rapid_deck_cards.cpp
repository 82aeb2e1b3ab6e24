/*
 * Presents one row for each entry of rapid::decks, with texts and progress derived from the app's
 * due queue, its saved items and the user's current choice. Changes in the queue or the saved
 * items arrive by signal at recount, and a new choice comes through setChoice. Both store their
 * input and call refresh, which rebuilds the cards and announces only those that differ. The
 * number of rows is fixed at construction, so the model never resets.
 */
#include "rapid/rapid_deck_cards.h"

#include "state/app_model.h"
#include "stores/saved_items_store.h"

namespace tanviro {

RapidDeckCards::RapidDeckCards(AppModel &app, QObject *parent) : QAbstractListModel(parent), m_app(app)
{
    m_choice.level = app.selectedLevel();
    // Cards are added in the order of rapid::decks, because refresh pairs a row with its deck by
    // index. They start from the initial progress, and the recount at the end brings in the real
    // counts.
    for (rapid::Deck deck : rapid::decks)
        m_cards.append(rapid::deckCard(deck, m_progress, m_choice));
    connect(&app, &AppModel::dueQueueChanged, this, &RapidDeckCards::recount);
    connect(&app.savedItems(), &SavedItemsStore::itemsChanged, this, &RapidDeckCards::recount);
    recount();
}

int RapidDeckCards::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_cards.size());
}

QVariant RapidDeckCards::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const rapid::DeckCard &card = m_cards.at(index.row());
    switch (role) {
    case BadgeRole:
        return card.badge;
    case TitleRole:
        return card.title;
    case SubtitleRole:
        return card.subtitle;
    case IconRole:
        return card.icon;
    case ProgressTextRole:
        return card.progressText;
    case ProgressRole:
        return card.progress;
    case PercentTextRole:
        return card.percentText;
    case SelectedRole:
        return card.selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> RapidDeckCards::roleNames() const
{
    return {{BadgeRole, "badge"},
            {TitleRole, "title"},
            {SubtitleRole, "subtitle"},
            {IconRole, "symbol"},
            {ProgressTextRole, "progressText"},
            {ProgressRole, "progress"},
            {PercentTextRole, "percentText"},
            {SelectedRole, "selected"}};
}

void RapidDeckCards::setChoice(const rapid::DeckChoice &choice)
{
    if (m_choice == choice)
        return;
    m_choice = choice;
    refresh();
}

void RapidDeckCards::recount()
{
    // Counts every run, including those that find the progress unchanged.
    ++m_countings;
    // Only the counts matter, so the deck's stored order does as well as the study order.
    const rapid::DeckProgress progress =
        rapid::deckProgress(m_app.dueQueue().cards(), static_cast<int>(m_app.savedItems().items().size()));
    // The signals can fire without the counts changing; then no card needs to be made again.
    if (progress == m_progress)
        return;
    m_progress = progress;
    refresh();
}

void RapidDeckCards::refresh()
{
    for (int row = 0; row < m_cards.size(); ++row) {
        rapid::DeckCard card = rapid::deckCard(rapid::decks.at(row), m_progress, m_choice);
        if (card == m_cards.at(row))
            continue;
        // The new card is stored before the signal, since views read data() in answer to it. No
        // roles are named, so a view takes every role of the row as changed.
        m_cards[row] = std::move(card);
        Q_EMIT dataChanged(index(row), index(row));
    }
}

} // namespace tanviro
