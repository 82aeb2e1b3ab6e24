#include "games/vocab_rush_model.h"

#include "api/tanviro_api.h"
#include "games/game_random.h"
#include "games/level_search.h"
#include "games/timed_game_rules.h"
#include "state/app_model.h"
#include "study/card_text.h"

#include <QCoreApplication>
#include <QPointer>

namespace tanviro {

using games::RushItem;

VocabRushModel::VocabRushModel(QObject *parent) : GameSession(QString::fromLatin1(bestKey), parent) {}

VocabRushModel::VocabRushModel(AppModel &app, Clock &clock, CardSpeaker &speaker, QRandomGenerator random,
                               QObject *parent)
    : GameSession(app, clock, speaker, random, QString::fromLatin1(bestKey), parent)
{}

const RushItem *VocabRushModel::current() const
{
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
    if (!item || item->reading.isEmpty() || games::sameText(item->reading, item->expression))
        return {};
    return item->reading;
}

QStringList VocabRushModel::rowStates() const
{
    QStringList states;
    const RushItem *item = current();
    for (const QString &option : m_options) {
        states.append(study::quizRowStateName(item ? games::answerRowState(m_picked, option, item->answer)
                                                   : study::QuizRowState::neutral));
    }
    return states;
}

QString VocabRushModel::timerColour() const
{
    return games::timerColour(m_timeLeft);
}

void VocabRushModel::pick(int index)
{
    if (index >= 0 && index < m_options.size())
        resolve(m_options.at(index));
}

void VocabRushModel::resolve(const std::optional<QString> &picked)
{
    const RushItem *item = current();
    if (m_picked || !item || !m_playing)
        return;
    m_picked = picked.value_or(QString());
    stopTicker();
    speak(CardText::speechText(item->reading, item->expression));
    if (picked && games::sameText(*picked, item->answer)) {
        ++m_combo;
        m_score += games::comboPoints(m_combo);
        offerScore(m_score);
    } else {
        m_combo = 0;
        m_lives = std::max(0, m_lives - 1);
    }
    Q_EMIT pickedChanged();
    Q_EMIT scoreChanged();
    [[maybe_unused]] auto task = nextAfterPause(generation());
}

void VocabRushModel::tick()
{
    if (m_picked || !m_playing)
        return;
    setTimeLeft(m_timeLeft - games::rushTickStep);
    if (m_timeLeft <= 0)
        resolve(std::nullopt);
}

QCoro::Task<void> VocabRushModel::fetchAndDeal(quint64 generation)
{
    QPointer<VocabRushModel> self(this);
    AppModel &application = app();
    const QString level = application.selectedLevel();
    if (lessonNo() > 0) {
        auto fetching = application.lessonDeck(level, lessonNo(), false);
        const QList<Card> deck = co_await fetching;
        if (!self || !isCurrent(generation))
            co_return;
        QList<RushItem> items = games::buildRounds(games::lessonRushWords(deck), random());
        if (items.size() < games::rushMinRounds) {
            endGame();
            setErrorText(
                QCoreApplication::translate("Games", "This lesson doesn't have enough words to play."));
            co_return;
        }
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
    if (!found.error.isEmpty()) {
        endGame();
        setErrorText(found.error);
        co_return;
    }
    startGame(games::buildRounds(games::searchedRushWords(found.records, application.glossLang()), random()));
}

void VocabRushModel::startGame(QList<RushItem> items)
{
    m_items = std::move(items);
    m_score = 0;
    m_combo = 0;
    m_lives = games::rushLives;
    m_index = 0;
    m_playing = true;
    Q_EMIT scoreChanged();
    deal();
}

void VocabRushModel::deal()
{
    const RushItem *item = current();
    if (!item) {
        endGame();
        return;
    }
    QStringList options{item->answer};
    options.append(item->distractors);
    games::shuffleList(options, random());
    m_options = std::move(options);
    m_picked.reset();
    setTimeLeft(100);
    Q_EMIT roundChanged();
    Q_EMIT pickedChanged();
    refreshPanel();
    startTicker();
}

void VocabRushModel::endGame()
{
    stopTicker();
    m_playing = false;
    refreshPanel();
}

QCoro::Task<void> VocabRushModel::nextAfterPause(quint64 generation)
{
    QPointer<VocabRushModel> self(this);
    auto waiting = pauseWithin(generation, pause);
    const bool current = co_await waiting;
    if (!self || !current)
        co_return;
    if (games::rushContinues(m_lives, m_index, m_items.size())) {
        ++m_index;
        deal();
    } else {
        endGame();
    }
}

void VocabRushModel::setTimeLeft(double value)
{
    if (m_timeLeft == value)
        return;
    m_timeLeft = value;
    Q_EMIT timeLeftChanged();
}

} // namespace tanviro
