// Where the application opens its vault, and what its banner says while the
// vault cannot be opened or can only be read.
#include "state/app_model.h"

#include "bridge/core_bridge.h"
#include "bridge/vault_batch.h"
#include "platform/files/file_problems.h"
#include "state/file_notices.h"

#include <QFileInfo>
#include <QLoggingCategory>

namespace tanviro {

Q_DECLARE_LOGGING_CATEGORY(lcAppState)

namespace {

// Whether the open vault takes writes: deleting the card that no vault holds
// (blank type and key) changes nothing, and a vault opened read-only refuses
// it with SQLite's "attempt to write a readonly database".
bool vaultTakesWrites()
{
    const auto probe = CoreBridge::vaultBatch({VaultOperation::remove({QString(), QString()})});
    return probe || !probe.error().message.contains(QLatin1String("readonly"));
}

// Whether the system lets this process write the file (its folder, to replace it).
bool mayWrite(const QString &file)
{
    const QFileInfo info(file);
    return QFileInfo(info.absolutePath()).isWritable() && (!info.exists() || info.isWritable());
}

} // namespace

void AppModel::openVault(const QString &name)
{
    const QString file = m_paths.vaultFile();
    // Zero bytes are what SQLite takes for a new vault, yet a vault file has
    // never been left so on purpose: a write cut short, a kill before the
    // first write. It goes aside, told, and a new vault starts.
    const QFileInfo info(file);
    if (info.isFile() && info.size() == 0)
        setAsideUnreadable(file, m_fileProblems);
    const auto opened = CoreBridge::initializeVault(name.isEmpty() ? file : name);
    if (!opened) {
        qCWarning(lcAppState) << "the vault could not be opened; reviews are not stored there:"
                              << opened.error().message;
        m_vaultNotice = tanviro::vaultNotice(file, opened.error().message);
        return;
    }
    if (vaultTakesWrites())
        return;
    qCWarning(lcAppState) << "the vault can only be read; reviews are not stored there:" << file;
    m_vaultReadOnly = true;
    m_queueFolderWritable = mayWrite(m_paths.pendingSyncFile());
    connect(this, &AppModel::userChanged, this, &AppModel::updateVaultNotice);
    connect(this, &AppModel::syncStatusChanged, this, &AppModel::updateVaultNotice);
    connect(m_fileProblems, &FileProblems::failedWritesChanged, this, &AppModel::updateVaultNotice);
    updateVaultNotice();
}

void AppModel::updateVaultNotice()
{
    if (!m_vaultReadOnly)
        return;
    bool queueWritable = m_queueFolderWritable;
    for (const FileProblems::FailedWrite &failed : m_fileProblems->failedWrites()) {
        if (failed.file == m_paths.pendingSyncFile())
            queueWritable = false;
    }
    // With the queue's file unwritable too, a review is in memory only: sent
    // while the service answers, lost at quitting otherwise.
    const bool sending = isLoggedIn() && m_syncStatus != SyncStatus::error;
    const UnkeptReview review = queueWritable
                                    ? (isLoggedIn() ? UnkeptReview::sent : UnkeptReview::waitsForSignIn)
                                : sending ? UnkeptReview::sentWhileOpen
                                          : UnkeptReview::lostAtQuit;
    const QString text = readOnlyVaultNotice(m_paths.vaultFile(), review);
    if (m_vaultNotice == text)
        return;
    m_vaultNotice = text;
    Q_EMIT vaultNoticeChanged();
}

} // namespace tanviro
