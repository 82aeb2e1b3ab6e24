/*
 * Plays a matching game over a shuffled pool of pairs. fetchAndDeal() fills m_pairs and
 * dealBoard() copies the next few into m_left and m_right; pick() then turns taps into a
 * selection, and a match takes the pair out of all three lists. A wrong pair starts endFlash(), a
 * timed coroutine that clears the selection later. The tile lists are drawn from the two columns
 * and the selection, so showColumns() must follow a change of the columns and restyleColumns() one
 * of the selection.
 */
#include "games/kanji_connect_model.h"

#include "api/tanviro_api.h"
#include "games/game_random.h"
#include "games/level_search.h"
#include "state/app_model.h"

#include <QCoreApplication>
#include <QPointer>

namespace tanviro {

using games::ConnectSide;
using games::KanjiPair;

KanjiConnectModel::KanjiConnectModel(QObject *parent) : GameSession(QString(), parent) {}

KanjiConnectModel::KanjiConnectModel(AppModel &app, Clock &clock, CardSpeaker &speaker,
                                     QRandomGenerator random, QObject *parent)
    : GameSession(app, clock, speaker, random, QString(), parent)
{}

void KanjiConnectModel::pick(int side, int row)
{
    // A side other than 0 counts as the Hán Việt column; a row outside the column, such as -1,
    // changes nothing.
    const QList<KanjiPair> &column = side == 0 ? m_left : m_right;
    if (row < 0 || row >= column.size())
        return;
    m_selection =
        games::tapped(m_selection, side == 0 ? ConnectSide::kanji : ConnectSide::hanviet, column.at(row).id);
    switch (games::judge(m_selection)) {
    case games::ConnectJudgement::open:
        break;
    case games::ConnectJudgement::match:
        match(*m_selection.kanji);
        break;
    case games::ConnectJudgement::wrong:
        m_streak = 0;
        ++m_mistakes;
        m_flashWrong = true;
        Q_EMIT countsChanged();
        // The coroutine runs on after this task object goes; its generation is taken now, so a
        // replay within the 400 ms voids it.
        [[maybe_unused]] auto task = endFlash(generation());
        break;
    }
    restyleColumns();
}

void KanjiConnectModel::match(int id)
{
    ++m_matched;
    ++m_streak;
    const auto sameId = [id](const KanjiPair &pair) { return pair.id == id; };
    const auto found = std::find_if(m_pairs.cbegin(), m_pairs.cend(), sameId);
    // Built before the removals, which invalidate the iterator.
    const QString speech = found != m_pairs.cend() ? games::connectSpeech(*found) : QString();
    m_pairs.removeIf(sameId);
    m_left.removeIf(sameId);
    m_right.removeIf(sameId);
    if (!speech.isEmpty())
        speak(speech);
    m_selection = {};
    // Both columns hold the same ids, so one tells for both. Of ten pairs, the fourth match leaves
    // six and deals again; the tenth leaves none and showColumns() empties the tiles.
    if (m_left.isEmpty() && !m_pairs.isEmpty())
        dealBoard();
    else
        showColumns();
    Q_EMIT countsChanged();
    refreshPanel();
}

void KanjiConnectModel::beginLoad()
{
    // A wrong pair's flash whose end belongs to the game before ends here.
    m_flashWrong = false;
    m_selection = {};
    m_matched = 0;
    m_streak = 0;
    m_mistakes = 0;
    Q_EMIT countsChanged();
    restyleColumns();
}

QCoro::Task<void> KanjiConnectModel::fetchAndDeal(quint64 generation)
{
    QPointer<KanjiConnectModel> self(this);
    AppModel &application = app();
    const QString level = application.selectedLevel();
    QList<KanjiPair> pairs;
    QString error;
    if (lessonNo() > 0) {
        auto fetching = application.lessonDeck(level, lessonNo(), false);
        const QList<Card> deck = co_await fetching;
        if (!self || !isCurrent(generation))
            co_return;
        pairs = games::lessonPairs(deck);
        // The lesson's minimum applies to usable pairs; the search below compares its record count
        // before blank readings are dropped, so a level may deal fewer, even none.
        if (pairs.size() < games::connectMinPairs)
            error = QCoreApplication::translate("Games", "This lesson doesn't have enough kanji to play.");
    } else {
        TanviroAPI &api = application.api();
        const auto search = [&api](std::optional<QString> searchLevel) {
            return api.searchKanji(QString(), std::move(searchLevel), games::connectSearchLimit);
        };
        auto searching = games::searchLevelThenAll<KanjiDTO>(search, level, games::connectMinPairs);
        const games::LevelSearch<KanjiDTO> found = co_await searching;
        if (!self || !isCurrent(generation))
            co_return;
        error = found.error;
        if (error.isEmpty())
            pairs = games::levelPairs(found.records, application.glossLang());
    }
    if (!error.isEmpty()) {
        setErrorText(error);
        co_return;
    }
    m_pairs = std::move(pairs);
    // This order settles which pairs share a board; dealBoard() shuffles the two columns apart
    // from each other.
    games::shuffleList(m_pairs, random());
    dealBoard();
    Q_EMIT countsChanged();
}

QCoro::Task<void> KanjiConnectModel::endFlash(quint64 generation)
{
    QPointer<KanjiConnectModel> self(this);
    auto waiting = pauseWithin(generation, flash);
    const bool current = co_await waiting;
    // Not current once a load or leave() came between, so a newer game's selection is kept.
    if (!self || !current)
        co_return;
    m_flashWrong = false;
    m_selection = {};
    restyleColumns();
}

void KanjiConnectModel::dealBoard()
{
    m_left = games::nextBoard(m_pairs);
    m_right = m_left;
    games::shuffleList(m_left, random());
    games::shuffleList(m_right, random());
    showColumns();
}

void KanjiConnectModel::showColumns()
{
    QList<GameTileList::Tile> kanji;
    for (const KanjiPair &pair : m_left)
        kanji.append(
            {QStringLiteral("k%1").arg(pair.id), pair.kanji, pair.reading, QUrl(), GameTileList::Plain});
    QList<GameTileList::Tile> hanViet;
    for (const KanjiPair &pair : m_right)
        hanViet.append({QStringLiteral("h%1").arg(pair.id), games::hanVietLabel(pair.hanViet), QString(),
                        QUrl(), GameTileList::Plain});
    m_kanjiColumn.setTiles(std::move(kanji));
    m_hanVietColumn.setTiles(std::move(hanViet));
    // setTiles() put plain tiles in, so the selection's look has to be laid on again.
    restyleColumns();
}

void KanjiConnectModel::restyleColumns()
{
    // An empty selection equals no id, so nothing is marked.
    m_kanjiColumn.restyle([this](int row) {
        return row < m_left.size() && m_selection.kanji == m_left.at(row).id ? GameTileList::Selected
                                                                             : GameTileList::Plain;
    });
    m_hanVietColumn.restyle([this](int row) {
        if (row >= m_right.size() || m_selection.hanViet != m_right.at(row).id)
            return GameTileList::Plain;
        // The wrong look shows on this side alone; the kanji stays Selected.
        return m_flashWrong ? GameTileList::Flash : GameTileList::Selected;
    });
}

} // namespace tanviro
