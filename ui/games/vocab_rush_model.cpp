/*
 * Loads words from the picked lesson or from a vocabulary search, has them made into rounds, and
 * plays these through the timed session. fetchAndDeal hands the rounds to startGame, which resets
 * the game and deals the first; the base class settles a round and calls back onMiss and then
 * afterPause, which deals the next or ends the game. m_index selects the round that the texts, the
 * answer and the speech are taken from.
 */
#include "games/vocab_rush_model.h"

#include "api/tanviro_api.h"
#include "games/game_random.h"
#include "games/level_search.h"
#include "games/timed_game_rules.h"
#include "state/app_model.h"
#include "study/card_text.h"
#include "text/search_text.h"

#include <QCoreApplication>
#include <QPointer>

namespace tanviro {

using games::RushItem;

VocabRushModel::VocabRushModel(QObject *parent)
    : TimedGameSession(QString::fromLatin1(bestKey), games::rushTickStep, pause, parent)
{}

VocabRushModel::VocabRushModel(AppModel &app, Clock &clock, CardSpeaker &speaker, QRandomGenerator random,
                               QObject *parent)
    : TimedGameSession(app, clock, speaker, random, QString::fromLatin1(bestKey), games::rushTickStep, pause,
                       parent)
{}

const RushItem *VocabRushModel::current() const
{
    // The pointer leads into m_items, so it must not be kept across startGame, which replaces the
    // list.
    return m_index >= 0 && m_index < m_items.size() ? &m_items.at(m_index) : nullptr;
}

QString VocabRushModel::expression() const
{
    const RushItem *item = current();
    return item ? item->expression : QString();
}

QString VocabRushModel::readingLine() const
{
    const RushItem *item = current();
    if (!item || item->reading.isEmpty() || sameText(item->reading, item->expression))
        return {};
    return item->reading;
}

std::optional<QString> VocabRushModel::answer() const
{
    const RushItem *item = current();
    return item ? std::optional(item->answer) : std::nullopt;
}

QString VocabRushModel::spokenText() const
{
    const RushItem *item = current();
    return item ? CardText::speechText(item->reading, item->expression) : QString();
}

void VocabRushModel::onMiss()
{
    m_lives = std::max(0, m_lives - 1);
}

void VocabRushModel::afterPause()
{
    // The index moves only when another round exists, so the last settled round stays current on
    // the end panel.
    if (games::rushContinues(m_lives, m_index, m_items.size())) {
        ++m_index;
        deal();
    } else {
        endPlay();
    }
}

QCoro::Task<void> VocabRushModel::fetchAndDeal(quint64 generation)
{
    QPointer<VocabRushModel> self(this);
    AppModel &application = app();
    // Read once before the waits, so a level change meanwhile cannot alter this load.
    const QString level = application.selectedLevel();
    if (lessonNo() > 0) {
        auto fetching = application.lessonDeck(level, lessonNo(), false);
        const QList<Card> deck = co_await fetching;
        // The model may have been destroyed or a newer load begun during the wait; self comes
        // first because isCurrent is a member call.
        if (!self || !isCurrent(generation))
            co_return;
        QList<RushItem> items = games::buildRounds(games::lessonRushWords(deck), random());
        // Rounds are counted here, not cards: cards with blank or repeated meanings give none. The
        // search path has no such minimum, and an empty result there ends in deal.
        if (items.size() < games::rushMinRounds)
            fail(QCoreApplication::translate("Games", "This lesson doesn't have enough words to play."));
        else
            startGame(std::move(items));
        co_return;
    }
    TanviroAPI &api = application.api();
    const auto search = [&api](std::optional<QString> searchLevel) {
        return api.searchVocab(QString(), std::move(searchLevel), games::rushSearchLimit, false);
    };
    auto searching = games::searchLevelThenAll<VocabDTO>(search, level, games::rushLevelEnough);
    const games::LevelSearch<VocabDTO> found = co_await searching;
    if (!self || !isCurrent(generation))
        co_return;
    if (!found.error.isEmpty())
        fail(found.error);
    else
        startGame(
            games::buildRounds(games::searchedRushWords(found.records, application.glossLang()), random()));
}

void VocabRushModel::fail(const QString &error)
{
    // The score, combo and lives of the last game stay as they were.
    endPlay();
    setErrorText(error);
}

void VocabRushModel::startGame(QList<RushItem> items)
{
    m_items = std::move(items);
    m_lives = games::rushLives;
    m_index = 0;
    // Has to run before deal: with no rounds deal calls endPlay, and a later startPlay would put
    // the ended game back in play.
    startPlay();
    deal();
}

void VocabRushModel::deal()
{
    const RushItem *item = current();
    if (!item) {
        endPlay();
        return;
    }
    QStringList options{item->answer};
    options.append(item->distractors);
    // The answer was placed first, so without the shuffle it would always be the top row.
    games::shuffleList(options, random());
    openRound(std::move(options));
}

} // namespace tanviro
