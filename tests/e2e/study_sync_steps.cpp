#include "study_sync_steps.h"

#include "bridge/core_bridge.h"
#include "entry/app_shell.h"
#include "holding_relay.h"
#include "stores/review_cache.h"
#include "stores/study_store.h"
#include "stores/sync_store.h"
#include "study_steps.h"
#include "vault_states.h"

#include <QCoro/QCoroTask>
#include <QTextStream>

#include <algorithm>

namespace tanviro::e2e {

namespace {

const QString undoChip = QStringLiteral("study-undo");

// Turns the front card with Space and grades it with the key; its item key.
QString gradeFront(ShellDriver &driver, StudyStore &store, Qt::Key grade)
{
    driver.waitUntil([&] { return store.phase().isReviewing() && !store.currentItemKey().isEmpty(); },
                     QStringLiteral("a card in front"));
    const QString key = store.currentItemKey();
    const int done = store.doneCount();
    if (!store.revealed()) {
        driver.press(Qt::Key_Space);
        driver.waitUntil([&] { return store.revealed(); }, QStringLiteral("the card to turn"));
    }
    driver.press(grade);
    driver.waitUntil([&] { return store.doneCount() == done + 1; }, QStringLiteral("the grade"));
    return key;
}

// The vault's copy of the card; none when it has none.
std::optional<VaultItemState> vaultCopy(const QString &itemKey)
{
    const auto id = VaultItemId::split(itemKey);
    if (!id)
        return std::nullopt;
    const auto state = CoreBridge::vaultState(id->itemType, id->itemKey);
    return state.ok() ? state.value() : std::nullopt;
}

QHash<QString, MemoryState> cachedMemories(AppModel &model)
{
    auto reading = model.reviewCache().snapshot();
    return QCoro::waitFor(reading);
}

// The reps of the card in the vault and in the review cache ("-" for none).
QString repsHere(AppModel &model, const QString &itemKey)
{
    const std::optional<VaultItemState> vault = vaultCopy(itemKey);
    const QHash<QString, MemoryState> cache = cachedMemories(model);
    const auto cached = cache.constFind(itemKey);
    return QStringLiteral("vault reps %1 cache reps %2")
        .arg(vault ? QString::number(vault->reps) : QStringLiteral("-"),
             cached != cache.cend() ? QString::number(cached->reps) : QStringLiteral("-"));
}

// Syncs as the window does when it becomes active, and waits for the reply.
void syncAsTheWindowDoes(ShellDriver &driver)
{
    const std::optional<QDateTime> before = driver.shell().model().lastSyncedAt();
    [[maybe_unused]] auto syncing = driver.shell().model().syncNow();
    syncedAfter(driver, before);
}

// Presses Ctrl+Z and lets whatever it starts run to its end.
void pressUndo(ShellDriver &driver)
{
    driver.press(Qt::Key_Z, Qt::ControlModifier);
    auto finishing = driver.shell().model().finishPendingWork();
    QCoro::waitFor(finishing);
}

const char *yesNo(bool value)
{
    return value ? "yes" : "no";
}

// Whether Undo is offered: its chip on screen, or Ctrl+Z.
const char *undoOffered(ShellDriver &driver, const StudyStore &store)
{
    return yesNo(ShellDriver::shown(driver.find(undoChip)) || store.canUndo());
}

// Brings the card to the front of the session as a learner does: its word in
// the list's search, a click on its row, the search cleared.
void bringForward(ShellDriver &driver, StudyStore &store, const QString &itemKey)
{
    QString word;
    for (const Card &card : store.queue()) {
        if (card.itemKey == itemKey)
            word = card.expression;
    }
    driver.click(QStringLiteral("studySearchField"));
    driver.type(word);
    qsizetype row = -1;
    driver.waitUntil(
        [&] {
            const QStringList listed = listedKeys(driver);
            row = listed.indexOf(itemKey);
            return row >= 0 && listed.size() < 5;
        },
        QStringLiteral("its row among the few the search leaves"));
    driver.click(QStringLiteral("studyRow%1").arg(row));
    driver.waitUntil([&] { return store.currentItemKey() == itemKey; }, QStringLiteral("the card in front"));
    driver.click(QStringLiteral("studySearchClear"));
}

// "Delete All" in Settings' reset alert (Tab to the row, then Space).
void confirmReset(ShellDriver &driver)
{
    driver.press(Qt::Key_Comma, Qt::ControlModifier);
    driver.waitForShown(QStringLiteral("page-settings"));
    tabTo(driver, QStringLiteral("deleteProgress"));
    driver.press(Qt::Key_Space);
    driver.waitForShown(QStringLiteral("resetProgressDialog"));
    driver.click(QStringLiteral("alertConfirm"));
}

// Watches the model's reset: begun, and its deck loaded.
struct ResetWatch
{
    explicit ResetWatch(AppModel &model)
    {
        begun = QObject::connect(&model, &AppModel::progressResetBegun, [this] { ++begins; });
        loaded = QObject::connect(&model, &AppModel::progressResetLoaded, [this] { ++loads; });
    }
    ~ResetWatch()
    {
        QObject::disconnect(begun);
        QObject::disconnect(loaded);
    }
    int begins = 0;
    int loads = 0;
    QMetaObject::Connection begun;
    QMetaObject::Connection loaded;
};

// Waits until the reset's deck has loaded and its own push has gone through
// (the push begins as the deck is published, before the wait looks).
void resetEnded(ShellDriver &driver, const ResetWatch &watch)
{
    AppModel &model = driver.shell().model();
    driver.waitUntil([&] { return watch.loads == 1 && model.syncStatus() == SyncStatus::synced; },
                     QStringLiteral("the reset to end"));
    auto finishing = model.finishPendingWork();
    QCoro::waitFor(finishing);
}

} // namespace

void undoAfterSync(ShellDriver &driver, const Learner &, const QString &)
{
    StudyStore &store = shownStudySession(driver);
    AppModel &model = driver.shell().model();
    QTextStream out(stdout);

    // A card graded here and pushed, then changed on the phone (reviewed
    // again, then reset), then synced here.
    for (const QString &change : {QStringLiteral("review"), QStringLiteral("reset")}) {
        const QString graded = gradeFront(driver, store, Qt::Key_3);
        const qint64 gradedAt = QDateTime::currentSecsSinceEpoch();
        syncAsTheWindowDoes(driver);
        // The vault keeps times to the second, and its own review against a
        // state of the same second: the phone acts in a later one.
        driver.waitUntil([&] { return QDateTime::currentSecsSinceEpoch() > gradedAt; },
                         QStringLiteral("the next second"));
        out << change << ": graded " << graded << " pushed, undo offered " << undoOffered(driver, store)
            << Qt::endl;
        askTheTest(change == QLatin1String("review") ? QStringLiteral("elsewhere review ") + graded
                                                     : QStringLiteral("elsewhere reset"));
        syncAsTheWindowDoes(driver);
        const std::optional<VaultItemState> synced = vaultCopy(graded);
        const QHash<QString, MemoryState> cached = cachedMemories(model);
        const int done = store.doneCount();
        out << change << ": synced " << repsHere(model, graded) << ", undo offered "
            << undoOffered(driver, store) << Qt::endl;
        pressUndo(driver);
        out << change << ": ctrl+z " << repsHere(model, graded) << ", vault kept "
            << yesNo(vaultCopy(graded) == synced) << " cache kept " << yesNo(cachedMemories(model) == cached)
            << " done kept " << yesNo(store.doneCount() == done) << Qt::endl;
    }

    // A grade stays undoable through a sync that brings it back with another
    // card reviewed on the phone.
    const std::optional<VaultItemState> before = vaultCopy(store.currentItemKey());
    const QString graded = gradeFront(driver, store, Qt::Key_3);
    const QString other = store.queue().at(1).itemKey;
    askTheTest(QStringLiteral("elsewhere review ") + other);
    syncAsTheWindowDoes(driver);
    out << "other: graded " << graded << " and " << other << " synced " << repsHere(model, other)
        << ", undo offered " << undoOffered(driver, store) << Qt::endl;
    pressUndo(driver);
    driver.waitUntil([&] { return store.currentItemKey() == graded && store.revealed(); },
                     QStringLiteral("the undone card back in front"));
    out << "other: ctrl+z " << graded << " back in front, " << repsHere(model, graded)
        << ", as before the grade " << yesNo(vaultCopy(graded) == before) << Qt::endl;

    // A new card the phone reviews; here, not synced since, it is graded in
    // a later second and the grade taken back before its log goes out. The
    // phone's review, older than the undo, reaches the vault, the cache and
    // the session all the same.
    const auto fresh = std::find_if(store.queue().cbegin(), store.queue().cend(), [&](const Card &card) {
        return !card.memory.isReviewed() && card.itemKey != graded && card.itemKey != other;
    });
    if (fresh == store.queue().cend())
        throw StepFailure("no new card left in the session");
    const QString phoneFirst = fresh->itemKey;
    askTheTest(QStringLiteral("elsewhere review ") + phoneFirst);
    const qint64 reviewedThere = QDateTime::currentSecsSinceEpoch();
    driver.waitUntil([&] { return QDateTime::currentSecsSinceEpoch() > reviewedThere; },
                     QStringLiteral("the next second"));
    bringForward(driver, store, phoneFirst);
    gradeFront(driver, store, Qt::Key_3);
    pressUndo(driver);
    driver.waitUntil([&] { return model.pendingSyncCount() == 0; },
                     QStringLiteral("the grade's log taken back"));
    syncAsTheWindowDoes(driver);
    const auto shown = std::find_if(store.queue().cbegin(), store.queue().cend(),
                                    [&](const Card &card) { return card.itemKey == phoneFirst; });
    out << "phone first: " << phoneFirst << " graded and taken back before its push, synced "
        << repsHere(model, phoneFirst) << " session reps "
        << (shown != store.queue().cend() ? QString::number(shown->memory.reps) : QStringLiteral("-"))
        << Qt::endl;
}

void resetHeldStudy(ShellDriver &driver, const Learner &, const QString &)
{
    StudyStore &store = shownStudySession(driver);
    AppModel &model = driver.shell().model();
    HoldingRelay &relay = driver.relay();
    QTextStream out(stdout);
    const ResetWatch watch(model);
    const qint64 resetAt = QDateTime::currentSecsSinceEpoch();
    const QStringList reviewed = reviewedVaultStates().keys();
    if (reviewed.isEmpty())
        throw StepFailure("no card was reviewed before the reset");

    relay.holdNext(HoldingRelay::Hold::request, QStringLiteral("/reset "));
    confirmReset(driver);
    driver.waitUntil([&] { return watch.begins == 1 && relay.holding(); },
                     QStringLiteral("the reset's call to be held"));

    // Study while the service resets: the page deals its session over the
    // progress not deleted yet, and the front card is graded.
    openStudy(driver, {}, {});
    const QString graded = gradeFront(driver, store, Qt::Key_3);
    const QString chosen = reviewed.first();
    const auto dealt = std::find_if(store.queue().cbegin(), store.queue().cend(),
                                    [&](const Card &card) { return card.itemKey == chosen; });
    out << "during the reset: graded " << graded << ", undo offered " << undoOffered(driver, store) << ", "
        << chosen << " dealt with its progress "
        << yesNo(dealt != store.queue().cend() && dealt->memory.isReviewed()) << Qt::endl;

    // The service answers; the reset's own deck is slow to come. What the
    // session on screen still offers then is taken: the card reviewed before
    // the reset, graded and the grade undone.
    relay.release();
    relay.holdNext(HoldingRelay::Hold::request, QStringLiteral("/vocab/search"));
    driver.waitUntil([&] { return relay.holding(); }, QStringLiteral("the reset's deck to be held"));
    out << "service answered: session " << store.phaseName() << " done " << store.doneCount()
        << " undo offered " << undoOffered(driver, store) << Qt::endl;
    if (store.phase().isReviewing()) {
        bringForward(driver, store, chosen);
        gradeFront(driver, store, Qt::Key_3);
        pressUndo(driver);
        out << "service answered: " << chosen << " graded and undone" << Qt::endl;
    }

    relay.release();
    resetEnded(driver, watch);
    driver.waitUntil([&] { return store.phase().isReviewing(); },
                     QStringLiteral("the session after the reset"));
    out << "after the reset: done " << store.doneCount() << " undo offered " << undoOffered(driver, store)
        << Qt::endl;
    const QMap<QString, VaultItemState> vault = reviewedVaultStates();
    const QHash<QString, MemoryState> cache = cachedMemories(model);
    pressUndo(driver);
    out << "ctrl+z after the reset: vault unchanged " << yesNo(reviewedVaultStates() == vault)
        << " cache unchanged " << yesNo(cachedMemories(model) == cache) << Qt::endl;
    QStringList older;
    for (const VaultItemState &state : reviewedVaultStates()) {
        if (*state.lastReviewUnix < resetAt)
            older.append(state.itemType + QLatin1Char(':') + state.itemKey + QStringLiteral(" in the vault"));
    }
    const QHash<QString, MemoryState> cached = cachedMemories(model);
    for (auto memory = cached.cbegin(); memory != cached.cend(); ++memory) {
        if (memory->isReviewed() && memory->lastReview && memory->lastReview->toSecsSinceEpoch() < resetAt)
            older.append(memory.key() + QStringLiteral(" in the cache"));
    }
    out << "from before the reset: "
        << (older.isEmpty() ? QStringLiteral("none") : older.join(QStringLiteral(", "))) << Qt::endl;
}

void pushHeldAcrossReset(ShellDriver &driver, const Learner &, const QString &)
{
    StudyStore &store = shownStudySession(driver);
    AppModel &model = driver.shell().model();
    HoldingRelay &relay = driver.relay();
    QTextStream out(stdout);

    const QString graded = gradeFront(driver, store, Qt::Key_3);
    driver.waitUntil([&] { return model.pendingSyncCount() == 1; }, QStringLiteral("the grade queued"));
    auto reading = model.sync().pending();
    const std::vector<SyncReviewLog> queued = QCoro::waitFor(reading);
    if (queued.size() != 1)
        throw StepFailure("the queue does not hold the grade alone");
    const QByteArray logId = queued.front().id.toUtf8();

    relay.holdNext(HoldingRelay::Hold::reply, QStringLiteral("/sync/push "));
    auto pushing = model.flushSync();
    driver.waitUntil([&] { return relay.holding(); }, QStringLiteral("the push's reply to be held"));

    const ResetWatch watch(model);
    confirmReset(driver);
    resetEnded(driver, watch);
    openStudy(driver, {}, {});

    relay.release();
    QCoro::waitFor(pushing);
    auto finishing = model.finishPendingWork();
    QCoro::waitFor(finishing);

    const auto inDeck = [&](const QList<Card> &cards) {
        for (const Card &card : cards) {
            if (card.itemKey == graded)
                return card.memory.isReviewed() ? QStringLiteral("reviewed") : QStringLiteral("new");
        }
        return QStringLiteral("absent");
    };
    auto left = model.sync().pending();
    const std::vector<SyncReviewLog> stillQueued = QCoro::waitFor(left);
    int pushes = 0;
    for (const QByteArray &body : relay.bodiesSent(QStringLiteral("/sync/push ")))
        pushes += body.contains(logId) ? 1 : 0;
    out << "after the held reply: " << repsHere(model, graded) << " deck " << inDeck(model.dueQueue().cards())
        << " session " << inDeck(store.queue()) << " queued " << stillQueued.size() << " pushes with its log "
        << pushes << Qt::endl;
}

} // namespace tanviro::e2e
