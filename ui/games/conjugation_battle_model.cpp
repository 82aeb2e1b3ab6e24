/*
 * Runs a battle in which right answers wear down the boss and misses wear down the player.
 * fetchAndDeal gets the verbs, startBattle shuffles them and resets the figures, and deal draws a
 * round and opens it with its options. onRight and onMiss only change hit points; afterPause then
 * ends the play or deals again. The display methods all read m_round and give nothing while there
 * is no round. Fetching is a coroutine, so each step after a wait first checks that the object and
 * its generation still stand.
 */
#include "games/conjugation_battle_model.h"

#include "api/tanviro_api.h"
#include "games/game_random.h"
#include "games/timed_game_rules.h"
#include "state/app_model.h"
#include "study/card_text.h"
#include "text/search_text.h"

#include <QCoreApplication>
#include <QPointer>

namespace tanviro {

using games::BattleVerb;

ConjugationBattleModel::ConjugationBattleModel(QObject *parent)
    : TimedGameSession(QString::fromLatin1(bestKey), games::battleTickStep, pause, parent)
{}

ConjugationBattleModel::ConjugationBattleModel(AppModel &app, Clock &clock, CardSpeaker &speaker,
                                               QRandomGenerator random, QObject *parent)
    : TimedGameSession(app, clock, speaker, random, QString::fromLatin1(bestKey), games::battleTickStep,
                       pause, parent)
{}

// Empty when the reading would only repeat the expression, as for a verb written in kana alone.
QString ConjugationBattleModel::readingLine() const
{
    if (!m_round || m_round->verb.reading.isEmpty() ||
        sameText(m_round->verb.reading, m_round->verb.expression))
        return {};
    return m_round->verb.reading;
}

QString ConjugationBattleModel::groupCaption() const
{
    return m_round ? games::groupLabel(m_round->verb.group) : QString();
}

QString ConjugationBattleModel::prompt() const
{
    if (!m_round)
        return {};
    // Only the form's name is put in upper case; the translated text around it stays as it is.
    return QCoreApplication::translate("Games", "CONJUGATE AS: %1").arg(m_round->formLabel.toUpper());
}

std::optional<QString> ConjugationBattleModel::answer() const
{
    return m_round ? std::optional(m_round->answer) : std::nullopt;
}

QString ConjugationBattleModel::spokenText() const
{
    // The verb's dictionary form, not the answer.
    return m_round ? CardText::speechText(m_round->verb.reading, m_round->verb.expression) : QString();
}

// Damage depends on the combo at the time of the call. Stopping at 0 keeps the hit points from
// going negative on the last blow.
void ConjugationBattleModel::onRight()
{
    m_bossHp = std::max(0, m_bossHp - games::bossDamage(combo()));
}

void ConjugationBattleModel::onMiss()
{
    m_playerHp = std::max(0, m_playerHp - games::battleMissDamage);
}

// The end is decided here and not in onRight or onMiss, so the hit points can stand at 0 until
// this runs.
void ConjugationBattleModel::afterPause()
{
    if (m_bossHp <= 0 || m_playerHp <= 0) {
        m_victory = m_bossHp <= 0;
        // Sent after m_victory is set and before the play ends, so a directly connected slot
        // already reads the outcome.
        Q_EMIT scoreChanged();
        endPlay();
    } else {
        deal();
    }
}

// Gives no value both when the fetch is out of date and when a search failed; fetchAndDeal tells
// the two apart by checking the generation again. An empty list is a different answer: the fetch
// worked but found no verbs.
QCoro::Task<std::optional<QList<BattleVerb>>> ConjugationBattleModel::fetchVerbs(quint64 generation)
{
    // The object may be destroyed while the coroutine waits. The pointer is then null, and it must
    // be tested before isCurrent, which is a call on the object.
    QPointer<ConjugationBattleModel> self(this);
    AppModel &application = app();
    const QString level = application.selectedLevel();
    // A lesson uses its own deck, however few verbs it yields; widening to all levels happens only
    // for the level search below.
    if (lessonNo() > 0) {
        auto fetching = application.lessonDeck(level, lessonNo(), false);
        const QList<Card> deck = co_await fetching;
        if (!self || !isCurrent(generation))
            co_return std::nullopt;
        co_return games::buildVerbs(games::lessonCandidates(deck));
    }
    TanviroAPI &api = application.api();
    // Read before the first wait, so both searches gloss in the same language even if the setting
    // changes meanwhile.
    const QString glossLang = application.glossLang();
    try {
        auto levelSearch = api.searchVocab(QString(), level, games::battleSearchLimit, false);
        const std::vector<VocabDTO> levelWords = co_await levelSearch;
        if (!self || !isCurrent(generation))
            co_return std::nullopt;
        QList<BattleVerb> verbs = games::buildVerbs(games::searchedCandidates(levelWords, glossLang));
        if (verbs.size() >= games::battleLevelEnough)
            co_return verbs;
        // Too few verbs at the level: all levels' verbs replace them, however many.
        auto allSearch = api.searchVocab(QString(), std::nullopt, games::battleSearchLimit, false);
        const std::vector<VocabDTO> allWords = co_await allSearch;
        if (!self || !isCurrent(generation))
            co_return std::nullopt;
        co_return games::buildVerbs(games::searchedCandidates(allWords, glossLang));
    } catch (...) {
        // The battle shows no failure text: a failed search ends it.
    }
    co_return std::nullopt;
}

QCoro::Task<void> ConjugationBattleModel::fetchAndDeal(quint64 generation)
{
    QPointer<ConjugationBattleModel> self(this);
    auto fetching = fetchVerbs(generation);
    std::optional<QList<BattleVerb>> verbs = co_await fetching;
    // Repeats the check made in fetchVerbs, because an outdated fetch must leave the newer game
    // alone instead of ending it below.
    if (!self || !isCurrent(generation))
        co_return;
    if (!verbs) {
        // Hit points, score, combo and the last result stay as they were.
        m_verbs.clear();
        // With no round left, the prompt, the reading and the answer read as empty.
        m_round.reset();
        endPlay();
        co_return;
    }
    startBattle(std::move(*verbs));
}

// Also takes an empty list: hit points are then reset, and the first deal ends the battle at once.
void ConjugationBattleModel::startBattle(QList<BattleVerb> verbs)
{
    m_verbs = std::move(verbs);
    games::shuffleList(m_verbs, random());
    m_verbIndex = 0;
    m_playerHp = games::battleFullHp;
    m_bossHp = games::battleFullHp;
    m_victory = false;
    // Play starts before the first deal, so a deal that finds no round has a started play to end.
    startPlay();
    deal();
}

void ConjugationBattleModel::deal()
{
    // The games:: prefix is needed, as the plain name means this method. The round is stored
    // before openRound is given its options, so the display methods already describe the new verb.
    m_round = games::deal(m_verbs, m_verbIndex, random());
    if (!m_round) {
        // No verb, or none with a form that is asked: the battle ends.
        endPlay();
        return;
    }
    openRound(m_round->options);
}

} // namespace tanviro
