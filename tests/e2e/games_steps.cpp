/*
 * Plays the games through their pages and reads the models behind them to know what to click. A
 * step gets its model from shownGame, which lets it go on only with a game in play, builds the
 * name of the item to click from the model's state, and then waits for the model or the shown text
 * to change. Karuta is opened by gamesOpen and played by gamesGrab, which counts on its page being
 * shown, while the other games are opened by a click on their own entry. The two timed games share
 * answerOneRoundRight, which copes with rounds that run out.
 */
#include "games_steps.h"

#include "games/conjugation_battle_model.h"
#include "games/kanji_connect_model.h"
#include "games/karuta_model.h"
#include "games/vocab_rush_model.h"

#include <QQuickItem>
#include <QTextStream>

namespace tanviro::e2e {

namespace {

// The model of the shown game page, once its first load has ended.
template <typename Model> Model *shownGame(ShellDriver &driver, const QString &pageName)
{
    QObject *page = driver.waitForShown(pageName);
    // A missing model and one of another type both come out of the cast as null, so asking for the
    // wrong Model fails here by the page's name.
    auto *game = qobject_cast<Model *>(page->property("game").value<QObject *>());
    if (!game)
        throw StepFailure(QStringLiteral("%1 has no game model").arg(pageName).toStdString());
    driver.waitUntil([&] { return game->panel() != GameSession::Loading; },
                     pageName + QStringLiteral(" to load"));
    // Loading can end in something other than play, so the failure carries the model's error text.
    if (game->panel() != GameSession::Playing)
        throw StepFailure(
            QStringLiteral("%1 is not in play: \"%2\"").arg(pageName, game->errorText()).toStdString());
    return game;
}

} // namespace

void gamesOpen(ShellDriver &driver, const Learner &, const QString &)
{
    // The sidebar's row lies below the fold of a small window: the Navigate shortcut.
    driver.press(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    driver.waitForStillStack();
    KarutaModel *karuta = shownGame<KarutaModel>(driver, QStringLiteral("karutaPage"));
    QTextStream(stdout) << "games karuta tiles " << karuta->board()->rowCount() << " best "
                        << driver.text(QStringLiteral("karuta-best")) << Qt::endl;
}

void gamesGrab(ShellDriver &driver, const Learner &, const QString &)
{
    KarutaModel *karuta = shownGame<KarutaModel>(driver, QStringLiteral("karutaPage"));
    // Read before the click, which has to take the game exactly one round on, from 3 to 4 for
    // example.
    const int round = karuta->round();
    driver.click(QStringLiteral("karuta-") + karuta->target()->key);
    driver.waitUntil([&] { return karuta->round() == round + 1; }, QStringLiteral("the next round"));
    QTextStream(stdout) << "games grabbed score " << karuta->score() << " best "
                        << driver.text(QStringLiteral("karuta-best")) << Qt::endl;
}

void gamesConnect(ShellDriver &driver, const Learner &, const QString &)
{
    driver.click(QStringLiteral("KanjiConnect"));
    KanjiConnectModel *connect = shownGame<KanjiConnectModel>(driver, QStringLiteral("kanjiConnectPage"));
    const QString before = driver.text(QStringLiteral("connect-left"));
    // Both tiles of a pair carry the same id: for id 7 they are connect-k7 and connect-h7.
    const int id = connect->kanjiSide().constFirst().id;
    const QString kanji = QStringLiteral("connect-k%1").arg(id);
    const QString reading = QStringLiteral("connect-h%1").arg(id);
    for (const QString &name : {kanji, reading}) {
        auto *tile = qobject_cast<QQuickItem *>(driver.waitForShown(name));
        // A tile can be shown before it has a size, and a click needs an area to land on.
        driver.waitUntil([&] { return tile && tile->width() > 0 && tile->height() > 0; },
                         name + QStringLiteral(" to be laid out"));
    }
    driver.click(kanji);
    // The reading is clicked only once the kanji is selected, so that the two clicks count as one
    // pair.
    driver.waitUntil([&] { return connect->selection().kanji == id; },
                     QStringLiteral("the kanji to be selected"));
    driver.click(reading);
    driver.waitUntil([&] { return driver.text(QStringLiteral("connect-left")) != before; },
                     QStringLiteral("the pair to leave the board"));
    QTextStream(stdout) << "games connect " << before << " -> " << driver.text(QStringLiteral("connect-left"))
                        << Qt::endl;
}

namespace {

// Answers one round of a timed game right, by a click on its row: a round the
// machine was too slow for times out, and the next one is answered (a loaded
// machine can miss several in a row). A game lost that way is played again,
// from its end panel's replay button. Each missed round is reported with its
// rows' states, on stderr.
void answerOneRoundRight(ShellDriver &driver, TimedGameSession *game, const QString &rowPrefix,
                         const QString &replayName)
{
    // Plays three games at most and stops at the first score. A game that already has a score when
    // it comes in is left alone.
    for (int played = 0; played < 3 && game->score() == 0; ++played) {
        if (played > 0) {
            // Only a finished game can be replayed; in any other state the helper returns without
            // an error and the caller prints the score as it is.
            if (game->panel() != GameSession::Finished)
                return;
            driver.click(replayName);
            // The old end panel must be gone first, or the loop below would take the new game for
            // a lost one.
            driver.waitUntil([&] { return game->panel() != GameSession::Finished; },
                             QStringLiteral("the game to start again"));
        }
        // A game still loading its deck is not over: its first round comes after.
        driver.waitUntil([&] { return game->panel() != GameSession::Loading; },
                         QStringLiteral("the game's deck"));
        while (game->score() == 0) {
            // Waits for the game to leave play as well, since a game that is over opens no further
            // round.
            driver.waitUntil([&] { return !game->resolved() || game->panel() != GameSession::Playing; },
                             QStringLiteral("an open round"));
            if (game->panel() != GameSession::Playing)
                break;
            // The row is named by the answer's place in the options: with the answer third, the
            // index is 2 and the name is rush-opt2.
            const QString name =
                rowPrefix + QString::number(game->options().indexOf(game->answer().value_or(QString())));
            auto *row = qobject_cast<QQuickItem *>(driver.waitForShown(name));
            driver.waitUntil([&] { return row && row->width() > 0 && row->height() > 0; },
                             name + QStringLiteral(" to be laid out"));
            driver.click(name);
            // A round is settled by the click or by its time running out; the score tells which,
            // as it stays 0 after a miss.
            driver.waitUntil([&] { return game->resolved(); }, QStringLiteral("the round to be settled"));
            if (game->score() == 0) {
                QTextStream(stderr) << "games: a round of " << rowPrefix << " was missed, rows "
                                    << game->rowStates().join(u' ') << Qt::endl;
            }
        }
    }
}

} // namespace

void gamesRush(ShellDriver &driver, const Learner &, const QString &)
{
    driver.click(QStringLiteral("VocabRush"));
    VocabRushModel *rush = shownGame<VocabRushModel>(driver, QStringLiteral("vocabRushPage"));
    // A helper that ends without a hit does not throw, so the line printed below can show a score
    // of 0.
    answerOneRoundRight(driver, rush, QStringLiteral("rush-opt"), QStringLiteral("rush-replay"));
    QTextStream(stdout) << "games rush score " << rush->score() << " best " << rush->best() << Qt::endl;
}

void gamesBattle(ShellDriver &driver, const Learner &, const QString &argument)
{
    driver.click(QStringLiteral("ConjugationBattle"));
    ConjugationBattleModel *battle =
        shownGame<ConjugationBattleModel>(driver, QStringLiteral("conjugationBattlePage"));
    // Without this exact argument no round is answered, and the line shows the game as it was
    // opened.
    if (argument == QLatin1String("answer"))
        answerOneRoundRight(driver, battle, QStringLiteral("battle-opt"), QStringLiteral("battle-replay"));
    QTextStream(stdout) << "games battle score " << battle->score() << " best " << battle->best() << Qt::endl;
}

} // namespace tanviro::e2e
