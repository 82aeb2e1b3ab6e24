/*
 * Holds the deck as entries and lists it through row positions into them, so a filter, sort or
 * search change recomputes positions only, while a new deck goes through rebuildEntries and then
 * relist. Two hashes from item key to row and to entry are refilled with the lists they index, and
 * let followSelection and showMemory update single rows without a reset. The store reports the
 * session's state back through signals. Sessions are started over either the whole deck
 * (orderedDeck) or the listed cards (listedCards), after deckStartsSessions has agreed.
 */
#include "study/study_master_list_model.h"

#include "platform/time/clock.h"
#include "scheduling/due_queue.h"
#include "state/app_model.h"
#include "study/card_row_rules.h"
#include "study/dealt_deck.h"
#include "study/stats_rules.h"
#include "text/search_text.h"

#include <QCoreApplication>

namespace tanviro {

using study::CardFilter;
using study::SortOrder;

StudyMasterListModel::StudyMasterListModel(QObject *parent) : QAbstractListModel(parent) {}

StudyMasterListModel::StudyMasterListModel(AppModel &app, StudyStore &store, QObject *parent)
    : QAbstractListModel(parent)
{
    setApp(&app);
    setStore(&store);
}

StudyMasterListModel::~StudyMasterListModel() = default;

void StudyMasterListModel::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    // Without this the former application's queue changes would go on rebuilding this list.
    if (m_app)
        disconnect(m_app, nullptr, this, nullptr);
    m_app = app;
    connectApp();
    // Runs before the signals, so whoever reads the model on appChanged finds the new deck, or an
    // empty one when the application is null.
    rebuildEntries();
    Q_EMIT appChanged();
    Q_EMIT sessionChanged();
}

void StudyMasterListModel::setStore(StudyStore *store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    connectStore();
    // Connecting does not replay the present state, so the store's current card is fetched once by
    // hand.
    followSelection();
    Q_EMIT storeChanged();
    Q_EMIT sessionChanged();
    Q_EMIT progressChanged();
}

void StudyMasterListModel::setScreen(StudyScreenModel *screen)
{
    if (m_screen == screen)
        return;
    if (m_screen)
        disconnect(m_screen, nullptr, this, nullptr);
    m_screen = screen;
    if (m_screen) {
        connect(m_screen, &StudyScreenModel::cardMemoryChanged, this, &StudyMasterListModel::showMemory);
        connect(m_screen, &StudyScreenModel::followingLevelChanged, this,
                &StudyMasterListModel::updateLoading);
    }
    // The new screen may already be following a level, or the old one may have been the only
    // reason for `loading`.
    updateLoading();
    Q_EMIT screenChanged();
}

void StudyMasterListModel::connectApp()
{
    if (!m_app)
        return;
    connect(m_app, &AppModel::dueQueueChanged, this, &StudyMasterListModel::rebuildEntries);
    // The titles name the level; the session follows it through its owner.
    connect(m_app, &AppModel::selectedLevelChanged, this, &StudyMasterListModel::sessionChanged);
}

void StudyMasterListModel::connectStore()
{
    if (!m_store)
        return;
    connect(m_store, &StudyStore::phaseChanged, this, &StudyMasterListModel::sessionChanged);
    connect(m_store, &StudyStore::doneCountChanged, this, &StudyMasterListModel::progressChanged);
    // The pill's total is done plus remaining, so it can change with the queue even when the done
    // count does not.
    connect(m_store, &StudyStore::queueChanged, this, &StudyMasterListModel::progressChanged);
    connect(m_store, &StudyStore::queueChanged, this, &StudyMasterListModel::followSelection);
}

QDateTime StudyMasterListModel::now() const
{
    // The application's clock is preferred, so due order and dot colours go by the same time; the
    // system clock serves only while no application is set.
    return m_app ? m_app->clock().now() : QDateTime::currentDateTimeUtc();
}

// Takes every entry, whatever the filter, search or sort, and orders the cards by what is due now.
// listedCards is the counterpart that follows the visible list.
QList<Card> StudyMasterListModel::orderedDeck() const
{
    if (!m_app)
        return {};
    // The rows' cards carry the grades shown since the deck loaded; the
    // vault, where it is open, has the last word.
    QList<Card> cards;
    cards.reserve(m_entries.size());
    for (const study::MasterListEntry &entry : m_entries)
        cards.append(entry.card);
    return DueQueue(study::withVaultMemory(*m_app, std::move(cards))).ordered(now());
}

bool StudyMasterListModel::deckStartsSessions() const
{
    return m_app && m_app->deckOfSelectedLevel();
}

void StudyMasterListModel::updateLoading()
{
    // Loads are counted because appear() can be called again while one is running: with two under
    // way, the first to finish leaves 1 and the flag stays on.
    const bool loading = m_loads > 0 || (m_screen && m_screen->followingLevel());
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void StudyMasterListModel::rebuildEntries()
{
    const QList<Card> ordered = m_app ? study::dealtDeck(*m_app, now()) : QList<Card>();
    m_entries.clear();
    m_entries.reserve(ordered.size());
    m_entryOfKey.clear();
    m_entryOfKey.reserve(ordered.size());
    for (const Card &card : ordered) {
        // If a key occurs twice, the first position is kept.
        if (!m_entryOfKey.contains(card.itemKey))
            m_entryOfKey.insert(card.itemKey, m_entries.size());
        m_entries.append(study::masterListEntry(card));
    }
    const auto counts = study::kindCounts(m_entries);
    if (counts != m_counts) {
        m_counts = counts;
        Q_EMIT kindCountsChanged();
    }
    relist();
}

void StudyMasterListModel::relist()
{
    // count() reads m_rows, so the old value has to be taken before the rows are replaced.
    const int before = count();
    // Rows and their key table change together inside the reset, so a view never reads one against
    // the other half-updated.
    beginResetModel();
    m_rows = study::listedRows(m_entries, m_filter, searchQuery(m_searchText), m_order);
    m_rowOfKey.clear();
    m_rowOfKey.reserve(m_rows.size());
    for (qsizetype row = 0; row < m_rows.size(); ++row)
        m_rowOfKey.insert(m_entries.at(m_rows.at(row)).card.itemKey, static_cast<int>(row));
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
    // Sent even though the selected key is the same, because its position may have moved: a card
    // at row 4 of the full deck can be row 0 after a filter, or -1 when it is filtered out.
    Q_EMIT selectedRowChanged();
}

void StudyMasterListModel::followSelection()
{
    const QString key = m_store ? m_store->currentItemKey() : QString();
    if (key == m_selectedKey)
        return;
    // Looked up before the key is overwritten, as the row losing the mark must be repainted too.
    // Either row is -1 when its card is not listed, and is then skipped.
    const int oldRow = m_rowOfKey.value(m_selectedKey, -1);
    m_selectedKey = key;
    const int newRow = m_rowOfKey.value(m_selectedKey, -1);
    for (int row : {oldRow, newRow}) {
        if (row >= 0)
            Q_EMIT dataChanged(index(row), index(row), {SelectedRole, IntervalTextRole});
    }
    Q_EMIT selectedRowChanged();
}

void StudyMasterListModel::showMemory(const Card &card)
{
    const qsizetype entry = m_entryOfKey.value(card.itemKey, -1);
    if (entry < 0)
        return;
    // Stored even when the card is filtered out, so a later filter shows the right interval and
    // orderedDeck passes the grade on. The row keeps its place until the next relist.
    m_entries[entry].card.memory = card.memory;
    const int row = m_rowOfKey.value(card.itemKey, -1);
    if (row >= 0)
        Q_EMIT dataChanged(index(row), index(row), {IntervalTextRole, DotColorRole});
}

void StudyMasterListModel::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    // The text is kept as typed, and relist derives the query from it. Unlike a filter or sort
    // choice, typing does not restart the session.
    m_searchText = text;
    Q_EMIT searchTextChanged();
    relist();
}

QStringList StudyMasterListModel::filterKinds()
{
    QStringList out;
    for (CardFilter filter : study::allCardFilters)
        out.append(study::cardFilterRawValue(filter));
    return out;
}

QStringList StudyMasterListModel::sortOrders()
{
    QStringList out;
    for (SortOrder order : study::allSortOrders)
        out.append(study::sortOrderRawValue(order));
    return out;
}

QList<int> StudyMasterListModel::kindCountList() const
{
    return {m_counts.begin(), m_counts.end()};
}

bool StudyMasterListModel::sessionIdle() const
{
    // A missing store counts as idle, so callers that go on to use the store must test it
    // separately.
    return !m_store || m_store->phase().kind == StudyStore::Phase::Kind::idle;
}

QString StudyMasterListModel::deckTitle() const
{
    if (!sessionIdle())
        return QCoreApplication::translate("Study", "Study session in progress");
    return QCoreApplication::translate("Study", "Today's queue \u00B7 %1")
        .arg(m_app ? m_app->selectedLevel() : QString());
}

QString StudyMasterListModel::deckSubtitle() const
{
    return QCoreApplication::translate("Study", "%1 deck \u00B7 FSRS v5")
        .arg(m_app ? m_app->selectedLevel() : QString());
}

QString StudyMasterListModel::progress() const
{
    return m_store ? study::progressPill(m_store->doneCount(), m_store->remaining()) : QString();
}

int StudyMasterListModel::selectedRow() const
{
    return m_rowOfKey.value(m_selectedKey, -1);
}

QList<Card> StudyMasterListModel::listedCards() const
{
    QList<Card> cards;
    cards.reserve(m_rows.size());
    for (qsizetype row : m_rows)
        cards.append(m_entries.at(row).card);
    return cards;
}

int StudyMasterListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant StudyMasterListModel::data(const QModelIndex &index, int role) const
{
    // isValid() already rules out negative rows; the second test covers an index kept from a
    // longer list.
    if (!index.isValid() || index.row() >= count())
        return {};
    const Card &card = m_entries.at(m_rows.at(index.row())).card;
    switch (role) {
    case ItemKeyRole:
        return card.itemKey;
    case Qt::DisplayRole:
    case ExpressionRole:
        return card.expression;
    case ReadingRole:
        return card.reading;
    case IntervalTextRole:
        return study::intervalText(card.memory);
    case DotColorRole:
        // Worked out against the present time at each read, not stored with the entry.
        return study::statusDotColor(card, now());
    case SelectedRole:
        // The empty test keeps every row unmarked while the session has no current card.
        return !m_selectedKey.isEmpty() && card.itemKey == m_selectedKey;
    default:
        return {};
    }
}

QHash<int, QByteArray> StudyMasterListModel::roleNames() const
{
    return {{ItemKeyRole, "itemKey"},           {ExpressionRole, "expression"}, {ReadingRole, "reading"},
            {IntervalTextRole, "intervalText"}, {DotColorRole, "dotColor"},     {SelectedRole, "selected"}};
}

void StudyMasterListModel::appear()
{
    loadThenStart(this);
}

// Static with a guarded pointer as its parameter: the coroutine keeps its own copy across the
// wait, and it turns null if the model is destroyed meanwhile.
QCoro::Task<void> StudyMasterListModel::loadThenStart(QPointer<StudyMasterListModel> self)
{
    if (!self || !self->m_app || !self->m_store)
        co_return;
    // Only an empty deck, or one of another level, is loaded.
    if (self->m_app->dueQueue().isEmpty() || !self->m_app->deckOfSelectedLevel()) {
        ++self->m_loads;
        self->updateLoading();
        QPointer<AppModel> app = self->m_app;
        auto load = app->loadDeck();
        co_await load;
        if (!self)
            co_return;
        // Counted down before the application and store are checked again, since returning early
        // with the count still raised would leave `loading` on for good.
        --self->m_loads;
        self->updateLoading();
        if (!self->m_app || !self->m_store)
            co_return;
    }
    // Beside an idle session only, and never from the deck of the level
    // before, kept when the level's load found nothing.
    if (!self->sessionIdle() || !self->deckStartsSessions())
        co_return;
    const QList<Card> cards = self->orderedDeck();
    // Keeps the store's mode, whereas reviewNow and selectRow ask for flash cards.
    if (!cards.isEmpty())
        self->m_store->start(cards, self->m_store->mode());
}

void StudyMasterListModel::chooseFilter(const QString &rawValue)
{
    if (const auto filter = study::cardFilterFromRawValue(rawValue))
        chooseFilter(*filter);
}

void StudyMasterListModel::chooseSort(const QString &rawValue)
{
    if (const auto order = study::sortOrderFromRawValue(rawValue))
        chooseSort(*order);
}

// Choosing the filter already in force skips the relist but still restarts the session, so a
// second tap on a chip deals the listed cards anew.
void StudyMasterListModel::chooseFilter(CardFilter filter)
{
    if (m_filter != filter) {
        m_filter = filter;
        Q_EMIT filterKindChanged();
        relist();
    }
    restartWithListed();
}

void StudyMasterListModel::chooseSort(SortOrder order)
{
    if (m_order != order) {
        m_order = order;
        Q_EMIT sortOrderChanged();
        relist();
    }
    restartWithListed();
}

// Does not ask for an idle session: a running one is replaced. When nothing is listed, or the deck
// is another level's, the running session is left alone.
void StudyMasterListModel::restartWithListed()
{
    const QList<Card> cards = listedCards();
    if (m_store && deckStartsSessions() && !cards.isEmpty())
        m_store->start(cards, m_store->mode());
}

void StudyMasterListModel::reviewNow()
{
    if (!m_store || !sessionIdle() || !deckStartsSessions())
        return;
    const QList<Card> cards = orderedDeck();
    if (!cards.isEmpty())
        m_store->start(cards, StudyStore::Mode::flashcard);
}

void StudyMasterListModel::selectRow(int row)
{
    if (!m_store || row < 0 || row >= count())
        return;
    // A copy, not a reference: starting a session sends signals, and the entries could be rebuilt
    // before the key is used below.
    const Card card = m_entries.at(m_rows.at(row)).card;
    if (sessionIdle()) {
        if (!deckStartsSessions())
            return;
        QList<Card> cards = orderedDeck();
        // If ordering yields no cards, the session is started with the clicked card alone.
        if (cards.isEmpty())
            cards = {card};
        m_store->start(cards, StudyStore::Mode::flashcard);
    }
    // Reached both by a running session and by one just started, which opens in due order and
    // needs the clicked card brought forward.
    m_store->selectCard(card.itemKey);
}

} // namespace tanviro
