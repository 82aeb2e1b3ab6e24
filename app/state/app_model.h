#pragma once

#include "async/lifetime.h"
#include "models/card.h"
#include "models/rating.h"
#include "platform/files/app_paths.h"
#include "records/account.h"
#include "records/sync.h"
#include "scheduling/due_queue.h"
#include "state/account_deletion_records.h"
#include "state/progress_stats.h"
#include "state/theme_pref.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace tanviro {

class BridgeCalls;
class Clock;
class ExamHistory;
class FileProblems;
class MachineGlossTranslator;
class ReportingBridgeCalls;
class ReviewCache;
class SavedItemsStore;
class SearchIndex;
class SessionVault;
class SettingsStore;
class StreakStore;
class SyncStore;
class TanviroAPI;
class UndoneGrades;
class VaultWorker;
class WrongAnswerBook;

// The one application state of the program: the learner's preferences, the
// signed-in account with its saved session, the REST client and the stores of
// the learner's data, the current study deck and the sync status, and the
// operations the screens call (sign-in, sync, deck loading, statistics,
// deletion). Exactly one instance lives for the whole run.
//
// GUI thread only. Every property notifies only when its value really changes,
// except the deck, which notifies on every assignment. The operations never
// throw, except verifyEmailCode and the four account operations, which rethrow
// the client's APIError. Coroutines check after each await that the model
// still exists and is not ending. Destroying the model ends the client's
// requests in flight first, while every store they may reach is still there.
class AppModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isLoggedIn READ isLoggedIn NOTIFY userChanged)
    Q_PROPERTY(QString userEmail READ userEmail NOTIFY userChanged)
    Q_PROPERTY(QString authError READ authErrorText WRITE setAuthErrorText NOTIFY authErrorChanged)
    Q_PROPERTY(QString pronunciationSeed READ pronunciationSeedText WRITE setPronunciationSeedText NOTIFY
                   pronunciationSeedChanged)
    Q_PROPERTY(QString glossLang READ glossLang WRITE setGlossLang NOTIFY glossLangChanged)
    Q_PROPERTY(QStringList machineGlossKeyList READ machineGlossKeyList NOTIFY machineGlossKeysChanged)
    Q_PROPERTY(QString selectedLevel READ selectedLevel WRITE selectLevel NOTIFY selectedLevelChanged)
    Q_PROPERTY(QString themePref READ themePrefText WRITE setThemePrefText NOTIFY themePrefChanged)
    Q_PROPERTY(int deckCount READ deckCount NOTIFY dueQueueChanged)
    Q_PROPERTY(bool isOfflineDeck READ isOfflineDeck NOTIFY isOfflineDeckChanged)
    Q_PROPERTY(QString syncStatus READ syncStatusText NOTIFY syncStatusChanged)
    Q_PROPERTY(QDateTime lastSyncedAt READ lastSyncedAtTime NOTIFY lastSyncedAtChanged)
    Q_PROPERTY(int pendingSyncCount READ pendingSyncCount NOTIFY pendingSyncCountChanged)
    Q_PROPERTY(QString pendingVerificationEmail READ pendingVerificationEmailText WRITE
                   setPendingVerificationEmailText NOTIFY pendingVerificationEmailChanged)
    Q_PROPERTY(QString devVerificationCode READ devVerificationCodeText NOTIFY devVerificationCodeChanged)
    Q_PROPERTY(QString deviceId READ deviceId CONSTANT)
    Q_PROPERTY(bool signingOut READ signingOut NOTIFY signingOutChanged)
    Q_PROPERTY(QString saveProblem READ saveProblem NOTIFY saveProblemChanged)
    Q_PROPERTY(QString damagedFilesNotice READ damagedFilesNotice NOTIFY damagedFilesNoticeChanged)
    Q_PROPERTY(QString vaultNotice READ vaultNotice NOTIFY vaultNoticeChanged)

public:
    // Settings keys of the model's preferences.
    static constexpr const char *glossLangKey = "tanviro_gloss_lang";
    static constexpr const char *selectedLevelKey = "tanviro_selected_level";
    static constexpr const char *courseChoiceKey = "tanviro_course_choice";
    static constexpr const char *themePrefKey = "tanviro_theme_pref";
    static constexpr const char *deviceIdKey = "tanviro_device_id";
    static constexpr const char *emailKey = "tanviro_email";
    // The accounts whose deletion was asked of the service and is not known
    // here to have been finished on this computer (AccountDeletionRecords).
    static constexpr const char *accountDeletionKey = AccountDeletionRecords::settingsKey;

    // What the model is built on. Everything referenced must outlive the model.
    struct Environment
    {
        AppPaths paths;
        SettingsStore &defaults;
        Clock &clock;
        SessionVault &sessionVault;
        // The user read from the session vault before the model was made
        // (the read is awaited, so the first frame already shows it).
        std::optional<UserDTO> restoredUser;
        // The client; none: the model makes its own on apiBase(). Its
        // requests in flight end with the model.
        TanviroAPI *api = nullptr;
        // The machine-gloss translator; none: one on the data folder's cache file.
        MachineGlossTranslator *translator = nullptr;
        // The computer's name sent with sign-ins; empty: the host name.
        QString deviceName;
        // Where the stores tell their file problems; none: the model's own.
        FileProblems *fileProblems = nullptr;
        // How the vault is opened: a SQLite URI naming its file with options
        // ("file:<vault file>?mode=ro" opens it as one the process may only
        // read); empty: the vault file itself.
        QString vaultName = {};
    };

    explicit AppModel(Environment environment, QObject *parent = nullptr);
    ~AppModel() override;

    // The service address: TANVIRO_API_BASE when it holds an absolute http(s)
    // URL, else the production address (any other value is ignored with a warning).
    static QUrl apiBase();

    // --- state ---
    const std::optional<UserDTO> &user() const { return m_user; }
    bool isLoggedIn() const { return m_user.has_value(); }
    QString userEmail() const { return m_user ? m_user->email : QString(); }
    const std::optional<QString> &authError() const { return m_authError; }
    QString authErrorText() const { return m_authError.value_or(QString()); }
    void setAuthError(std::optional<QString> text);
    void setAuthErrorText(const QString &text)
    {
        setAuthError(text.isEmpty() ? std::nullopt : std::optional(text));
    }
    const std::optional<QString> &pronunciationSeed() const { return m_pronunciationSeed; }
    QString pronunciationSeedText() const { return m_pronunciationSeed.value_or(QString()); }
    void setPronunciationSeed(std::optional<QString> text);
    void setPronunciationSeedText(const QString &text)
    {
        setPronunciationSeed(text.isEmpty() ? std::nullopt : std::optional(text));
    }
    const QString &glossLang() const { return m_glossLang; }
    const QSet<QString> &machineGlossKeys() const { return m_machineGlossKeys; }
    QStringList machineGlossKeyList() const
    {
        return QStringList(m_machineGlossKeys.begin(), m_machineGlossKeys.end());
    }
    const QString &selectedLevel() const { return m_selectedLevel; }
    const QMap<QString, QString> &courseChoice() const { return m_courseChoice; }
    ThemePref themePref() const { return m_themePref; }
    QString themePrefText() const { return themePrefRawValue(m_themePref); }
    const DueQueue &dueQueue() const { return m_dueQueue; }
    int deckCount() const { return static_cast<int>(m_dueQueue.count()); }
    bool isOfflineDeck() const { return m_isOfflineDeck; }
    SyncStatus syncStatus() const { return m_syncStatus; }
    QString syncStatusText() const { return syncStatusRawValue(m_syncStatus); }
    const std::optional<QDateTime> &lastSyncedAt() const { return m_lastSyncedAt; }
    QDateTime lastSyncedAtTime() const { return m_lastSyncedAt.value_or(QDateTime()); }
    int pendingSyncCount() const { return m_pendingSyncCount; }
    const QString &deviceId() const { return m_deviceId; }
    // True while sign-out waits for the service to end the session.
    bool signingOut() const { return m_signingOut; }
    const std::optional<QString> &pendingVerificationEmail() const { return m_pendingVerificationEmail; }
    QString pendingVerificationEmailText() const { return m_pendingVerificationEmail.value_or(QString()); }
    void setPendingVerificationEmail(std::optional<QString> email);
    void setPendingVerificationEmailText(const QString &email)
    {
        setPendingVerificationEmail(email.isEmpty() ? std::nullopt : std::optional(email));
    }
    const std::optional<QString> &devVerificationCode() const { return m_devVerificationCode; }
    QString devVerificationCodeText() const { return m_devVerificationCode.value_or(QString()); }

    TanviroAPI &api() const { return *m_api; }
    ReviewCache &reviewCache() const { return *m_reviewCache; }
    SyncStore &sync() const { return *m_sync; }
    StreakStore &streak() const { return *m_streak; }
    ExamHistory &examHistory() const { return *m_examHistory; }
    WrongAnswerBook &wrongBook() const { return *m_wrongBook; }
    SavedItemsStore &savedItems() const { return *m_savedItems; }
    SearchIndex &searchIndex() const { return *m_searchIndex; }
    SettingsStore &defaults() const { return m_defaults; }
    FileProblems &fileProblems() const { return *m_fileProblems; }
    // The bridge the study sessions and reviews go through: the live one,
    // with the vault's refusals told as failed writes.
    BridgeCalls &vaultCalls() const;
    Clock &clock() const { return m_clock; }
    const AppPaths &paths() const { return m_paths; }

    // --- preferences ---
    // Stores the code and, when it changed, re-labels the deck and fills
    // missing glosses by machine translation.
    void setGlossLang(const QString &code);
    QCoro::Task<void> backfillMachineGlosses();
    void selectLevel(const QString &level);
    // The course chosen for the level, else "jlpt-" + the level in lower case.
    Q_INVOKABLE QString courseId(const QString &level) const;
    // Records a course for the level; none or the level's default forgets it.
    void selectCourse(const std::optional<QString> &courseId, const QString &level);
    void setThemePref(ThemePref pref);
    void setThemePrefText(const QString &raw);
    std::optional<QUrl> imageURL(const std::optional<QString> &path) const;

    // --- session ---
    QCoro::Task<void> validateRestoredSession();
    QCoro::Task<void> bootstrapStores();
    QCoro::Task<void> configureUserStores();
    // Signs out locally when the error says that another device took over
    // this session (a 401 naming the termination) for a non-password account.
    QCoro::Task<bool> handleRemoteSignOutIfNeeded(std::exception_ptr error);

    // --- sign-in and verification ---
    QCoro::Task<void> login(QString email, QString password);
    QCoro::Task<void> registerAccount(QString email, QString password, QString name);
    QCoro::Task<void> loginOAuth(QString provider, QString email, std::optional<QString> name,
                                 std::optional<QString> token, std::optional<QString> avatarUrl);
    QCoro::Task<void> logout();
    QCoro::Task<void> resendVerificationCode();
    // Throws APIError when the service refuses the code or cannot be reached.
    QCoro::Task<void> verifyEmailCode(QString code);

    // --- account (each throws APIError; signed out: no call, no change) ---
    QCoro::Task<void> updateProfile(std::optional<QString> name, std::optional<QString> targetLevel);
    QCoro::Task<void> changePassword(QString oldPassword, QString newPassword);
    QCoro::Task<void> revokeDevice(QString deviceId);
    QCoro::Task<void> deleteAccount(std::optional<QString> password, std::optional<QString> providerToken);

    // --- reviews and sync ---
    // Records one graded card: streak, review cache, sync queue, the daily
    // figure for the service, and a push 4 s after the last grade. Its log
    // carries the time it is queued.
    void recordReview(const Card &card, Rating rating);
    // The same for a grade the vault has already taken at `reviewedAt` (a
    // study session's, a widget's): its log carries that instant, the one the
    // vault's row and an undo hold, not the later moment it is queued (which
    // an invalid time stands for). The service stamps the card with the log's
    // time, so the grade's own state coming back in a push's reply is the
    // vault's own to the second and changes nothing here, however close to a
    // second's end the grade was given.
    void recordReviewAt(const Card &card, Rating rating, const QDateTime &reviewedAt);
    // Pushes the queue and applies the reply; signed out, nothing is sent.
    // A push that ends after its account signed out changes nothing here but
    // that account's queue (no states, no last sync time, no status, no
    // sign-out).
    QCoro::Task<void> syncNow();
    // Cancels the waiting push and pushes now.
    QCoro::Task<void> flushSync();
    // Turns the grades a widget queued into reviews; those whose card is
    // neither in the deck nor in the passive snapshot stay queued.
    void drainWidgetReviews();
    // Records a grade given with a notification's buttons (the notifier has
    // already reviewed the card in the vault).
    void recordNotificationGrade(const QString &itemKey, Rating rating);
    // Takes back the newest unsent log of the card (an undone grade). Once
    // it is out of the queue before any push carried it, its grade can come
    // back in no reply (keepUndoneGrade).
    QCoro::Task<void> unrecordReview(QString itemKey);
    // A study session is about to put the vault's copy of the card back as
    // it was before the grade reviewed at `reviewedAt`: a reply that lands
    // afterwards with that grade's own state (stamped with its review time,
    // from a push that carried its log) changes nothing here. Any other
    // state of the card still reaches the vault.
    void keepUndoneGrade(const QString &itemKey, const QDateTime &reviewedAt);
    // Queues review logs that no study grade made (a submitted exam's
    // answers), in order, all at the present time, without touching the
    // streak or the review cache; they leave with the next push. Quitting
    // waits for them.
    void queueReviewLogs(QList<QPair<QString, Rating>> grades);
    static constexpr std::chrono::milliseconds syncDebounce{4000};
    // Ends when the local work already started has ended: the start's loading
    // of the stores (from the model's creation on), grades on their way into
    // the review cache and the sync queue, and the service's states and
    // deletions on their way into the vault and the cache (not the requests to
    // the service). The model waits for it when the application quits.
    QCoro::Task<void> finishPendingWork();

    // --- the learner's files ---
    // While writes of the learner's data fail (the vault's refused reviews
    // included): the notice naming the folder and the reason of the write
    // that failed last, and that the latest reviews are kept until it can,
    // unless the vault's banner says what becomes of them. Shown once: once
    // dismissed it stays away until writes succeed again. Empty otherwise.
    const QString &saveProblem() const { return m_saveProblem; }
    Q_INVOKABLE void dismissSaveProblem();
    // After files were set aside as unreadable: one notice for them all
    // (which data, where the copies are, nothing deleted). Empty otherwise,
    // and once dismissed until another file is set aside.
    const QString &damagedFilesNotice() const { return m_damagedFilesNotice; }
    Q_INVOKABLE void dismissDamagedFilesNotice();
    // While the vault cannot be opened: that reviews are not being stored.
    // While it can only be read: its path, that reviews cannot be kept in it,
    // and what becomes of the reviews given now (sent to the service, waiting
    // for a sign-in, or, when the sync queue's file cannot be written either,
    // sent while the application is open or lost when it quits), as the
    // queue's file, the sign-in and the last push stand. While it shows, the
    // save notice promises to keep nothing.
    const QString &vaultNotice() const { return m_vaultNotice; }
    // Writes again the files whose last write failed (the queue, the review
    // cache, the exam history, the notebook, the wrong-answer book, the
    // settings) and, into the vault, the memories the review cache holds of
    // the cards whose review the vault refused. The model does so every
    // writeRetryInterval while a write fails, and when the application quits.
    QCoro::Task<void> retryFailedWrites();
    static constexpr std::chrono::seconds writeRetryInterval{30};
    // What those files still lack, one line per folder ("3 reviews, 1 note:
    // No space left on device (~/.local/share/tanviro)"); empty when every
    // change is saved.
    QCoro::Task<QStringList> unsavedWork();
    // Before quitting: ends the local work under way (finishPendingWork),
    // writes the failed files again and answers what is still not saved.
    QCoro::Task<QStringList> saveEverything();

    // --- decks ---
    // Builds the deck of the selected level and publishes it unless a newer
    // load was started meanwhile. Ends once the newest load has ended, so
    // whoever awaits it reads the deck of the level selected by then (or the
    // deck that stays when that load found nothing), never the deck a newer
    // load was about to replace.
    QCoro::Task<void> loadDeck();
    // Whether the deck was loaded for the selected level: false before the
    // first load, and after a level change whose load found nothing (the
    // deck of the level before stays).
    bool deckOfSelectedLevel() const { return !m_deckLevel.isEmpty() && m_deckLevel == m_selectedLevel; }
    // Whether the newest deck load has yet to end (deckLoadsSettled tells
    // when it has).
    bool deckLoading() const { return m_settledDeckGeneration != m_deckGeneration; }
    QCoro::Task<QList<Card>> hydrateDeck(QList<Card> cards);
    // The memory of every card the vault has reviewed, by item key, in one
    // read; empty while the vault is closed. The deck keeps the memory it was
    // loaded with, so this is where a grade given since then shows.
    QHash<QString, MemoryState> vaultMemoryMap() const;
    QCoro::Task<QList<Card>> lessonDeck(QString level, qint64 lessonNo, bool includePairs);
    // The progress figures (computeProgressStats) over every vault item and
    // the deck's cards the vault lacks, listed and counted on the vault's
    // thread, so the GUI thread only takes the figures. With `keptListing`
    // (a skill switch) the listing of the last call is counted again while it
    // is current: until this process writes the vault or the account
    // changes. Never fails: a closed or failing vault counts the deck alone.
    QCoro::Task<ProgressStats> progressStats(std::optional<GlossMaps> gloss, std::optional<QString> itemType,
                                             bool keptListing = false);
    QCoro::Task<QList<Card>> weakDeck(QList<WeakItem> items);

    // --- removal ---
    QCoro::Task<void> deleteCard(QString itemKey);
    QCoro::Task<void> resetProgress();

Q_SIGNALS:
    void userChanged();
    void authErrorChanged();
    void pronunciationSeedChanged();
    void glossLangChanged();
    void machineGlossKeysChanged();
    void selectedLevelChanged();
    void courseChoiceChanged();
    void themePrefChanged();
    void dueQueueChanged();
    void isOfflineDeckChanged();
    void syncStatusChanged();
    void lastSyncedAtChanged();
    void pendingSyncCountChanged();
    void pendingVerificationEmailChanged();
    void devVerificationCodeChanged();
    void signingOutChanged();
    void saveProblemChanged();
    void damagedFilesNoticeChanged();
    void vaultNoticeChanged();
    // The deck was replaced or changed (loads, gloss changes, deletions,
    // synced states).
    void deckChanged(const QList<Card> &cards);
    // A sync's card states reached the vault and the review cache: the memory
    // each card the reply changed here now has, by item key, as a load would
    // give it (a state that changed nothing here, such as the learner's own
    // grade coming back, is not among them). The deck carries them already; a
    // study session under way gives them to the cards it has not graded and
    // drops the undo of a card among them.
    void cardMemoriesSynced(const QHash<QString, MemoryState> &memories);
    // A reset of all progress has begun: a study session holding grades of
    // that progress, and its undo, end now. Until the reset's own load
    // replaces it, the deck keeps the old memories and is not the level's
    // (deckOfSelectedLevel).
    void progressResetBegun();
    // The service has answered the reset (or could not be reached), and this
    // computer's stores are cleared now. A study session dealt while the
    // service was resetting holds the progress being deleted: it ends now,
    // before a grade or an undo of it writes that progress into the cleared
    // stores. As at the reset's start, the deck is not the level's until the
    // reset's own load.
    void progressResetClearing();
    // The reset's deck load has ended: the deck is the level's as the reset
    // left it, unless that load found nothing (then deckOfSelectedLevel is
    // false). A study session started while the reset ran was dealt from the
    // progress being deleted, and ends now too.
    void progressResetLoaded();
    // The last piece of pending local work (finishPendingWork) has ended.
    void pendingWorkFinished();
    // The newest deck load has ended (or a sign-out dropped the loads).
    void deckLoadsSettled(QPrivateSignal);

private:
    // A coroutine's hold on the model across its waits (see Lifetime): false
    // from the first line of its destructor on, which then ends the requests
    // in flight. A coroutine resumed by that end stops at its next look
    // instead of reaching a store that is about to go.
    class Alive
    {
    public:
        explicit Alive(AppModel *model) : m_model(model), m_life(model->m_lifetime.guard()) {}
        explicit operator bool() const { return static_cast<bool>(m_life); }
        AppModel *operator->() const { return m_model; }

    private:
        AppModel *m_model;
        Lifetime::Guard m_life;
    };

    // Counts one piece of pending local work while it lives.
    class WorkInFlight
    {
    public:
        explicit WorkInFlight(AppModel *model);
        ~WorkInFlight();
        WorkInFlight(const WorkInFlight &) = delete;
        WorkInFlight &operator=(const WorkInFlight &) = delete;

    private:
        QPointer<AppModel> m_model;
    };

    void setUser(std::optional<UserDTO> user);
    void setDueQueue(DueQueue queue);
    void setIsOfflineDeck(bool offline);
    void setSyncStatus(SyncStatus status);
    void setLastSyncedAt(std::optional<QDateTime> at);
    void setPendingSyncCount(int count);
    void setDevVerificationCode(std::optional<QString> code);
    void setSigningOut(bool on);
    // Makes the notebook, the wrong-answer book, the exam history and the
    // review queue those of `userId` (files of another account go aside),
    // without attaching them to the service. Each store takes the claim in
    // its next step: whatever asks of it afterwards (a late answer of another
    // account among them) meets it as `userId`'s.
    void claimUserStores(const QString &userId);
    void setMachineGlossKeys(QSet<QString> keys);
    void setCourseChoice(QMap<QString, QString> choice);
    void publishDeck(const QList<Card> &cards);
    // The body of loadDeck: publishes only while `generation` is the newest.
    QCoro::Task<void> buildDeck(quint64 generation);
    // The newest load has ended: the loads it overtook return.
    void settleDeckLoads();
    // A deck still loading belongs to an account that is leaving: its
    // searches end at once (so they hold no connection to the service), it
    // publishes nothing, and whoever awaits a load goes on.
    void endDeckLoads();
    void startBackfill();

    void readPreferences();
    // Opens the vault (vault_access.cpp): a vault file of zero bytes is set
    // aside first; a vault that opens read-only is told in the banner.
    void openVault(const QString &name);
    void updateVaultNotice();
    void watchFileProblems();
    void updateSaveProblem();
    // Starts the retries of failed writes unless they run; they end once no
    // write fails.
    void retryWhileWritesFail();
    QCoro::Task<void> retryEveryInterval();
    // The vault's part of retryFailedWrites.
    QCoro::Task<void> writeRefusedReviewsAgain();
    // Writes the failed files again and logs what is still not saved, as a
    // warning, where nobody is asked (a sign-out, a quit by signal).
    QCoro::Task<void> warnOfUnsaved(QString when);
    void setSaveProblem(const QString &text);
    void updateDamagedFilesNotice();
    QString signInDeviceName() const;
    QString accountId() const;
    // Signs `user` in; `registered`: the account was just made. `mark`: the
    // sign-in's request was sent at that mark (accountRequestMark).
    QCoro::Task<void> startSession(UserDTO user, QString email, bool registered, std::optional<quint64> mark);
    // Awaits a sign-in request (`registering`: a registration): its failure
    // becomes authError (false); its user starts the session.
    QCoro::Task<bool> beginSession(QCoro::Task<UserDTO> request, QString email, bool registering = false);
    QCoro::Task<void> promptVerificationIfNeeded();
    QCoro::Task<void> loadExamHistory();
    // A quit while a sign-out waits for the service: the saved session and
    // the client's token go now, so no later start restores the learner who
    // was leaving, whatever the service answers.
    QCoro::Task<void> forgetLeavingSession();
    QCoro::Task<void> recordReviewSteps(Card card, Rating rating, QDateTime loggedAt,
                                        std::optional<QString> email, int todayCount);
    QCoro::Task<void> queueReviewLogSteps(QList<QPair<QString, Rating>> grades);
    QCoro::Task<void> debouncedPush(quint64 generation);
    // pendingSyncCount from the queue.
    QCoro::Task<void> refreshPendingCount();
    void scheduleSyncPush();
    // Stores a push's reply here, unless a reset has begun since the push
    // (`epoch`) or its account has signed out (`session`, the sign-in it was
    // sent under); answers whether every state and deletion is stored.
    // `account`: the account the push was sent for.
    QCoro::Task<bool> storeSyncedReply(std::vector<CardSyncDTO> cards, QStringList deleted, quint64 epoch,
                                       quint64 session, QString account);
    // Each answers whether its vault's (or, while the vault is closed, its
    // review cache's) write succeeded.
    QCoro::Task<bool> applySyncedCards(std::vector<CardSyncDTO> cards);
    QCoro::Task<bool> applyDeletedCards(QStringList keys);
    QCoro::Task<QList<Card>> vaultDueCards();
    QCoro::Task<QList<Card>> lessonExtras(QString level, qint64 lessonNo, QList<Card> deck);
    // Deletes every card of the vault; with `allowed`, only when it answers
    // true, asked on the vault's thread in the step that deletes.
    QCoro::Task<void> clearVault(std::function<bool()> allowed = {});
    // Taken as a request of the signed-in account's session is sent: what its
    // success can show of a deletion whose end is unknown. None while a
    // deletion's own call is out (the service may answer the request before
    // it deletes); else the deletions asked so far in this run.
    std::optional<quint64> accountRequestMark() const;
    // The service has answered a request of `account`'s session, sent at
    // `mark`, in a way only a living account is answered: the account is
    // there, so a deletion of it whose end was unknown did not go through,
    // and its address's record goes. Not when a deletion was out as the
    // request went, or has been asked since.
    void accountShownThere(const QString &account, std::optional<quint64> mark);
    // Each run of the notebook's or the wrong-answer book's sync that ends
    // with nothing failed shows its account there (accountShownThere).
    void watchUserStoreSyncs();
    // Removes what this computer holds of `account`, which the service has
    // deleted: its own files wherever they are, this computer's progress while
    // it is the account's, and, when the account is the one signed in
    // (`signedIn`), its session too (the learner is signed out). Then forgets
    // the record of its address's deletion.
    QCoro::Task<void> completeAccountDeletion(QString account, bool signedIn);

    AppPaths m_paths;
    SettingsStore &m_defaults;
    AccountDeletionRecords m_deletionRecords; // in m_defaults
    Clock &m_clock;
    SessionVault &m_sessionVault;
    // Made before the stores that report to it and gone after them.
    std::unique_ptr<FileProblems> m_ownFileProblems;
    FileProblems *m_fileProblems = nullptr;
    std::unique_ptr<ReportingBridgeCalls> m_vaultCalls;
    std::unique_ptr<TanviroAPI> m_ownApi;
    TanviroAPI *m_api = nullptr;
    std::unique_ptr<MachineGlossTranslator> m_ownTranslator;
    MachineGlossTranslator *m_translator = nullptr;
    std::unique_ptr<ReviewCache> m_reviewCache;
    std::unique_ptr<SyncStore> m_sync;
    std::unique_ptr<StreakStore> m_streak;
    std::unique_ptr<ExamHistory> m_examHistory;
    std::unique_ptr<SearchIndex> m_searchIndex;
    std::unique_ptr<WrongAnswerBook> m_wrongBook;
    std::unique_ptr<SavedItemsStore> m_savedItems;
    std::unique_ptr<VaultWorker> m_vaultWorker;
    // Shared with the vault's thread, where the replies' states are stored.
    std::shared_ptr<UndoneGrades> m_undoneGrades;
    QString m_deviceName;

    std::optional<UserDTO> m_user;
    std::optional<QString> m_authError;
    std::optional<QString> m_pronunciationSeed;
    QString m_glossLang = QStringLiteral("vi");
    QSet<QString> m_machineGlossKeys;
    QString m_selectedLevel = QStringLiteral("N5");
    QMap<QString, QString> m_courseChoice;
    ThemePref m_themePref = ThemePref::system;
    DueQueue m_dueQueue;
    bool m_isOfflineDeck = false;
    SyncStatus m_syncStatus = SyncStatus::idle;
    std::optional<QDateTime> m_lastSyncedAt;
    int m_pendingSyncCount = 0;
    // The refreshes of the count asked for, and the latest of them shown:
    // an older count that lands after a newer one is not shown.
    quint64 m_pendingCountsAsked = 0;
    quint64 m_pendingCountShown = 0;
    QString m_deviceId;
    std::optional<QString> m_pendingVerificationEmail;
    std::optional<QString> m_devVerificationCode;
    bool m_signingOut = false;
    QString m_saveProblem;
    bool m_saveProblemTold = false; // shown for the writes failing now
    bool m_retryingWrites = false;
    QString m_damagedFilesNotice;
    qsizetype m_setAsidesTold = 0; // set-asides the learner dismissed
    QString m_vaultNotice;
    bool m_vaultReadOnly = false;      // opened, but every write is refused
    bool m_queueFolderWritable = true; // as the system said at the start

    // The vault's items as last listed for the figures, and when.
    struct VaultListing
    {
        std::shared_ptr<const QList<VaultItemState>> items;
        quint64 vaultWrites = 0;       // CoreBridge::vaultWrites() before the listing
        quint64 sessionGeneration = 0; // the account it was listed for
    } m_vaultListing;

    quint64 m_pushGeneration = 0;        // a newer grade or a flush makes a waiting push stale
    quint64 m_progressEpoch = 0;         // rises as a reset begins and once the service has reset
    quint64 m_deckGeneration = 0;        // only the latest deck load publishes
    quint64 m_settledDeckGeneration = 0; // the latest load that has ended
    QString m_deckLevel;                 // the level the deck was loaded for
    quint64 m_deckRequests = 0;          // the client's request group of the deck loads' searches
    quint64 m_backfillGeneration = 0;    // only the latest back-fill publishes
    quint64 m_sessionGeneration = 0;     // changes at every sign-in and sign-out
    quint64 m_accountDeletions = 0;      // the deletions asked of the service in this run
    int m_accountDeletionsOut = 0;       // of them, those the service has not answered yet
    QStringList m_deletionsFinishing;    // the addresses (lower case) whose deletion is being finished here
    int m_pendingWork = 0;               // local work finishPendingWork waits for
    Lifetime m_lifetime;
};

} // namespace tanviro
