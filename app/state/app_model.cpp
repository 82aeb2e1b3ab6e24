#include "state/app_model.h"

#include "api/tanviro_api.h"
#include "async/owned_wait.h"
#include "bridge/core_bridge.h"
#include "bridge/vault_worker.h"
#include "glosses/machine_gloss_translator.h"
#include "platform/account/session_vault.h"
#include "platform/desktop/search_index.h"
#include "platform/files/file_problems.h"
#include "platform/files/settings_store.h"
#include "platform/time/clock.h"
#include "state/file_notices.h"
#include "state/reporting_bridge_calls.h"
#include "state/undone_grades.h"
#include "stores/exam_history.h"
#include "stores/review_cache.h"
#include "stores/saved_items_store.h"
#include "stores/streak_store.h"
#include "stores/sync_store.h"
#include "stores/wrong_answer_book.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QSysInfo>
#include <QUuid>

namespace tanviro {

Q_LOGGING_CATEGORY(lcAppState, "com.kestrio.tanviro.app")

QUrl AppModel::apiBase()
{
    const QByteArray value = qgetenv("TANVIRO_API_BASE");
    if (value.isEmpty())
        return TanviroAPI::prodBase();
    const QUrl url(QString::fromUtf8(value), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
        !url.host().isEmpty()) {
        QUrl base = url;
        QString path = base.path();
        while (path.endsWith(QLatin1Char('/')))
            path.chop(1);
        base.setPath(path);
        return base;
    }
    qCWarning(lcAppState) << "TANVIRO_API_BASE is not an absolute http(s) URL and is ignored:" << value;
    return TanviroAPI::prodBase();
}

AppModel::AppModel(Environment environment, QObject *parent)
    : QObject(parent), m_paths(std::move(environment.paths)), m_defaults(environment.defaults),
      m_deletionRecords(m_defaults), m_clock(environment.clock), m_sessionVault(environment.sessionVault),
      m_deviceName(std::move(environment.deviceName))
{
    if (environment.fileProblems) {
        m_fileProblems = environment.fileProblems;
    } else {
        m_ownFileProblems = std::make_unique<FileProblems>();
        m_fileProblems = m_ownFileProblems.get();
    }
    // The data folder and the vault; a failure leaves the plain FSRS step.
    QDir().mkpath(m_paths.supportDir);
    openVault(environment.vaultName);
    // A vault that can only be read refuses every review: its banner says so.
    m_vaultCalls = std::make_unique<ReportingBridgeCalls>(BridgeCalls::live(), *m_fileProblems,
                                                          m_paths.vaultFile(), !m_vaultReadOnly);

    // The stores of the learner's data, on their files in the data folder.
    m_streak = std::make_unique<StreakStore>(m_defaults, m_clock);
    if (environment.api) {
        m_api = environment.api;
    } else {
        m_ownApi = std::make_unique<TanviroAPI>(apiBase());
        m_api = m_ownApi.get();
    }
    m_deckRequests = m_api->newRequestGroup();
    m_reviewCache = std::make_unique<ReviewCache>(m_paths.reviewCacheFile(), m_fileProblems);
    m_sync = std::make_unique<SyncStore>(m_paths.pendingSyncFile(), m_defaults, m_fileProblems);
    m_examHistory =
        std::make_unique<ExamHistory>(QDir(m_paths.supportDir).filePath(QStringLiteral("exam_history.json")),
                                      m_fileProblems, m_paths.documentsDir);
    // Both documents stores are made before either is configured: each reads
    // at creation which account the documents belong to.
    m_searchIndex = std::make_unique<SearchIndex>();
    m_wrongBook = std::make_unique<WrongAnswerBook>(m_clock, m_paths.documentsDir, m_fileProblems);
    m_savedItems =
        std::make_unique<SavedItemsStore>(m_clock, m_paths.documentsDir, m_searchIndex.get(), m_fileProblems);
    if (environment.translator) {
        m_translator = environment.translator;
    } else {
        m_ownTranslator = std::make_unique<MachineGlossTranslator>(
            QDir(m_paths.supportDir).filePath(QStringLiteral("mt_glosses.json")));
        m_translator = m_ownTranslator.get();
    }

    m_vaultWorker = std::make_unique<VaultWorker>();
    m_undoneGrades = std::make_shared<UndoneGrades>();
    watchFileProblems();
    watchUserStoreSyncs();

    readPreferences();

    // The launch tasks run once the model is built: the check of a restored
    // session (only when there is one) and the loading of the stores. The
    // loading is pending work from here on, so whatever waits for the local
    // work to end (a quit among them) also waits for the stores to be loaded.
    const bool restored = environment.restoredUser.has_value();
    if (restored) {
        claimUserStores(environment.restoredUser->email);
        m_deletionRecords.identify(*environment.restoredUser);
    }
    setUser(std::move(environment.restoredUser));
    auto launching = std::make_shared<WorkInFlight>(this);
    QMetaObject::invokeMethod(
        this,
        [this, restored, launching]() mutable {
            if (restored) {
                [[maybe_unused]] auto validation = validateRestoredSession();
            }
            [[maybe_unused]] auto bootstrap = bootstrapStores();
            launching.reset(); // the loading counts itself now
        },
        Qt::QueuedConnection);

    // A grade given just before quitting still reaches the sync queue's
    // file, and a file writable again by now takes what its last write
    // lacked. The learner was asked about anything still missing where the
    // quit was decided; a quit by signal only logs it. A sign-out still
    // waiting for the service ends here first.
    if (QCoreApplication *application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, [this] {
            if (m_signingOut) {
                auto signingOut = forgetLeavingSession();
                QCoro::waitFor(signingOut);
            }
            auto finishing = finishPendingWork();
            QCoro::waitFor(finishing);
            auto saving = warnOfUnsaved(QStringLiteral("quitting"));
            QCoro::waitFor(saving);
        });
    }
}

BridgeCalls &AppModel::vaultCalls() const
{
    return *m_vaultCalls;
}

AppModel::~AppModel()
{
    // Before anything goes: a request that ends now resumes a coroutine that
    // would otherwise go on into the stores while they are being destroyed.
    m_lifetime.end();
    m_api->abortRequests();
}

AppModel::WorkInFlight::WorkInFlight(AppModel *model) : m_model(model)
{
    ++model->m_pendingWork;
}

AppModel::WorkInFlight::~WorkInFlight()
{
    if (m_model && --m_model->m_pendingWork == 0)
        Q_EMIT m_model->pendingWorkFinished();
}

QCoro::Task<void> AppModel::finishPendingWork()
{
    const Alive self(this);
    // Waited on through a connection that ends with the wait: the count can
    // reach zero twice before the event loop runs again (one piece of work
    // ending, another starting and ending at once), and the second end must
    // find no wait to resume.
    while (self && m_pendingWork > 0) {
        OwnedWait finished(this);
        finished.finishOn(this, &AppModel::pendingWorkFinished);
        finished.endWith(m_lifetime);
        co_await finished;
    }
}

void AppModel::readPreferences()
{
    m_glossLang = m_defaults.text(QString::fromLatin1(glossLangKey)).value_or(QStringLiteral("vi"));
    m_selectedLevel = m_defaults.text(QString::fromLatin1(selectedLevelKey)).value_or(QStringLiteral("N5"));

    // One entry that is not a text empties the whole choice.
    m_courseChoice.clear();
    if (auto stored = m_defaults.value(QString::fromLatin1(courseChoiceKey)); stored && stored->is_object()) {
        QMap<QString, QString> choice;
        bool allTexts = true;
        for (const auto &[level, course] : stored->items()) {
            if (!course.is_string()) {
                allTexts = false;
                break;
            }
            choice.insert(QString::fromStdString(level), QString::fromStdString(course.get<std::string>()));
        }
        if (allTexts)
            m_courseChoice = std::move(choice);
    }

    m_themePref = themePrefFromRawValue(
                      m_defaults.text(QString::fromLatin1(themePrefKey)).value_or(QStringLiteral("system")))
                      .value_or(ThemePref::system);

    if (auto id = m_defaults.text(QString::fromLatin1(deviceIdKey)); id && !id->isEmpty()) {
        m_deviceId = *id;
    } else {
        m_deviceId = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        m_defaults.setText(QString::fromLatin1(deviceIdKey), m_deviceId);
    }
}

QString AppModel::signInDeviceName() const
{
    if (!m_deviceName.isEmpty())
        return m_deviceName;
    const QString host = QSysInfo::machineHostName();
    return host.isEmpty() ? QStringLiteral("Mac") : host;
}

QString AppModel::accountId() const
{
    return m_user ? m_user->email : QStringLiteral("default_user");
}

// --- property setters: notify only on a real change ---

void AppModel::setUser(std::optional<UserDTO> user)
{
    if (m_user == user)
        return;
    m_user = std::move(user);
    Q_EMIT userChanged();
}

void AppModel::setAuthError(std::optional<QString> text)
{
    if (m_authError == text)
        return;
    m_authError = std::move(text);
    Q_EMIT authErrorChanged();
}

void AppModel::setPronunciationSeed(std::optional<QString> text)
{
    if (m_pronunciationSeed == text)
        return;
    m_pronunciationSeed = std::move(text);
    Q_EMIT pronunciationSeedChanged();
}

void AppModel::setPendingVerificationEmail(std::optional<QString> email)
{
    if (m_pendingVerificationEmail == email)
        return;
    m_pendingVerificationEmail = std::move(email);
    Q_EMIT pendingVerificationEmailChanged();
}

void AppModel::setDevVerificationCode(std::optional<QString> code)
{
    if (m_devVerificationCode == code)
        return;
    m_devVerificationCode = std::move(code);
    Q_EMIT devVerificationCodeChanged();
}

void AppModel::setSigningOut(bool on)
{
    if (m_signingOut == on)
        return;
    m_signingOut = on;
    Q_EMIT signingOutChanged();
}

void AppModel::setDueQueue(DueQueue queue)
{
    // The deck has no equality for observers: every assignment notifies.
    m_dueQueue = std::move(queue);
    Q_EMIT dueQueueChanged();
}

void AppModel::setIsOfflineDeck(bool offline)
{
    if (m_isOfflineDeck == offline)
        return;
    m_isOfflineDeck = offline;
    Q_EMIT isOfflineDeckChanged();
}

void AppModel::setSyncStatus(SyncStatus status)
{
    if (m_syncStatus == status)
        return;
    m_syncStatus = status;
    Q_EMIT syncStatusChanged();
}

void AppModel::setLastSyncedAt(std::optional<QDateTime> at)
{
    if (m_lastSyncedAt == at)
        return;
    m_lastSyncedAt = std::move(at);
    Q_EMIT lastSyncedAtChanged();
}

void AppModel::setPendingSyncCount(int count)
{
    if (m_pendingSyncCount == count)
        return;
    m_pendingSyncCount = count;
    Q_EMIT pendingSyncCountChanged();
}

void AppModel::setMachineGlossKeys(QSet<QString> keys)
{
    if (m_machineGlossKeys == keys)
        return;
    m_machineGlossKeys = std::move(keys);
    Q_EMIT machineGlossKeysChanged();
}

void AppModel::publishDeck(const QList<Card> &cards)
{
    setDueQueue(DueQueue(cards));
    Q_EMIT deckChanged(cards);
}

} // namespace tanviro
