/*
 * Runs the karuta rounds: a load fills the pool, newRound() deals a table and draws the target
 * from it, pick() scores a grab and locks the table, and nextAfterPause() deals again or ends the
 * game. m_picked serves as the lock, and m_target decides whether a game is in play. Loading and
 * pausing are coroutines that carry the generation they began with and give up after a wait when
 * it is outdated, so an old load or pause cannot disturb a newer game.
 */
#include "games/karuta_model.h"

#include "api/tanviro_api.h"
#include "games/game_random.h"
#include "games/level_search.h"
#include "state/app_model.h"
#include "study/card_text.h"

#include <QCoreApplication>
#include <QPointer>

namespace tanviro {

using games::Tatami;

KarutaModel::KarutaModel(QObject *parent) : GameSession(QString::fromLatin1(bestKey), parent) {}

KarutaModel::KarutaModel(AppModel &app, Clock &clock, CardSpeaker &speaker, QRandomGenerator random,
                         QObject *parent)
    : GameSession(app, clock, speaker, random, QString::fromLatin1(bestKey), parent)
{}

void KarutaModel::pick(int index)
{
    if (locked() || index < 0 || index >= m_table.size())
        return;
    // Cards are compared by value, not by place, so a second card equal to the target also counts
    // as right.
    const bool right = m_target && m_table.at(index) == *m_target;
    if (right) {
        // The points use the streak before this grab, so the increment must come after: the first
        // two right grabs give 10 and 12.
        m_score += games::karutaPoints(m_streak);
        ++m_streak;
        offerScore(m_score);
        games::removeGrabbed(m_pool, *m_target);
    } else {
        m_streak = 0;
    }
    setPicked(index, right);
    Q_EMIT scoreChanged();
    // The generation is taken now, so a load begun during the pause makes this continuation stale.
    [[maybe_unused]] auto task = nextAfterPause(generation());
}

void KarutaModel::listen()
{
    if (m_target)
        speak(CardText::speechText(m_target->reading, m_target->text));
}

void KarutaModel::replay()
{
    m_score = 0;
    m_streak = 0;
    m_round = 0;
    Q_EMIT scoreChanged();
    Q_EMIT roundChanged();
    retry();
}

QCoro::Task<void> KarutaModel::fetchAndDeal(quint64 generation)
{
    // The model may be destroyed while the coroutine is suspended, so the guard is tested before
    // any member is used again.
    QPointer<KarutaModel> self(this);
    AppModel &application = app();
    const QString level = application.selectedLevel();
    QString error;
    if (lessonNo() > 0) {
        auto fetching = application.lessonDeck(level, lessonNo(), false);
        const QList<Card> deck = co_await fetching;
        if (!self || !isCurrent(generation))
            co_return;
        m_pool = games::lessonTatami(deck);
        games::shuffleList(m_pool, random());
        // A lesson has no wider source to fall back on, so a small one is an error; a small search
        // result is still dealt.
        if (m_pool.size() < games::karutaMinDeck)
            error = QCoreApplication::translate("Games", "This lesson doesn't have enough words to play.");
    } else {
        TanviroAPI &api = application.api();
        const auto search = [&api](std::optional<QString> searchLevel) {
            return api.searchVocab(QString(), std::move(searchLevel), games::karutaSearchLimit, false);
        };
        auto searching = games::searchLevelThenAll<VocabDTO>(search, level, games::karutaMinDeck);
        const games::LevelSearch<VocabDTO> found = co_await searching;
        if (!self || !isCurrent(generation))
            co_return;
        error = found.error;
        if (error.isEmpty()) {
            m_pool = games::wordTatami(found.records, application.glossLang());
            // Shuffled here because dealTable() leaves a pool of six or more in its order.
            games::shuffleList(m_pool, random());
        }
    }
    if (!error.isEmpty()) {
        setErrorText(error);
        co_return;
    }
    newRound();
    if (m_pool.isEmpty()) {
        // Nothing to deal: the end panel, not an earlier game's prompt.
        m_target.reset();
        m_table.clear();
        showTable();
        Q_EMIT roundChanged();
    }
}

QCoro::Task<void> KarutaModel::nextAfterPause(quint64 generation)
{
    QPointer<KarutaModel> self(this);
    auto waiting = pauseWithin(generation, pause);
    const bool current = co_await waiting;
    if (!self || !current)
        co_return;
    if (m_pool.size() < games::karutaMinDeck) {
        // Without a target inPlay() is false, which ends the game; the last table stays as it was.
        m_target.reset();
        Q_EMIT roundChanged();
        refreshPanel();
    } else {
        newRound();
    }
}

void KarutaModel::newRound()
{
    QList<Tatami> table = games::dealTable(m_pool, random());
    if (table.isEmpty())
        return;
    m_table = std::move(table);
    m_target = m_table.at(games::drawIndex(m_table.size(), random()));
    ++m_round;
    // The grab is cleared before showTable(), which would otherwise style the new tiles by the old
    // place.
    m_picked.reset();
    m_pickedRight = false;
    showTable();
    Q_EMIT roundChanged();
    Q_EMIT lockedChanged();
    refreshPanel();
    listen();
}

void KarutaModel::setPicked(std::optional<int> index, bool right)
{
    // Read before m_picked changes, so the signal goes out just when the lock really flips.
    const bool wasLocked = locked();
    m_picked = index;
    m_pickedRight = right;
    restyleTable();
    if (wasLocked != locked())
        Q_EMIT lockedChanged();
}

void KarutaModel::showTable()
{
    QList<GameTileList::Tile> tiles;
    tiles.reserve(m_table.size());
    for (const Tatami &card : m_table) {
        // A reading identical to the word is left blank, so a kana word is not shown twice.
        const QString reading = card.reading != card.text ? card.reading : QString();
        tiles.append({card.key, card.text, reading, app().imageURL(card.imagePath).value_or(QUrl()),
                      GameTileList::Plain});
    }
    m_board.setTiles(std::move(tiles));
    restyleTable();
}

void KarutaModel::restyleTable()
{
    m_board.restyle([this](int row) {
        if (!m_picked)
            return GameTileList::Plain;
        if (row != *m_picked)
            return GameTileList::Dimmed;
        return m_pickedRight ? GameTileList::Right : GameTileList::Wrong;
    });
}

} // namespace tanviro
