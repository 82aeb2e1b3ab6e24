// The texts of the learner's file problems, and how the application state
// follows them: a failing write, files set aside at reading, a closed vault.
#include "state/file_notices.h"

#include "bridge/bridge_calls.h"
#include "platform/files/settings_store.h"
#include "state/app_model.h"
#include "stores/review_cache.h"
#include "stores/sync_store.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace tanviro {

QString homeShortPath(const QString &path)
{
    const QString home = QDir::homePath();
    if (path == home)
        return QStringLiteral("~");
    // The slash in the prefix keeps sibling folders apart: with the home /home/an, the path
    // /home/anna/x is returned whole. The size check keeps an empty home from turning every
    // absolute path into one that starts with "~".
    if (home.size() > 1 && path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

namespace {

// Which of the learner's data a file holds.
QString dataOf(const QString &file)
{
    // Files that share a text count as one kind of data: damagedFilesNotice compares these texts
    // to name each kind once. The match is on the bare file name, so the folder plays no part.
    static const std::pair<const char *, const char *> names[] = {
        {"review_cache.json", "the copy of your studied cards"},
        {"pending_sync.json", "your reviews waiting to be synced"},
        {"exam_history.json", "your exam history"},
        {"saved-items.json", "your saved items"},
        {"saved-tombstones.json", "your saved items"},
        {"saved-note-edits.json", "your saved items"},
        {"wrong-answers.json", "your wrong-answer book"},
        {"wrong-answers-removed.json", "your wrong-answer book"},
        {"settings.json", "your settings, streak and daily counts"},
        {"mt_glosses.json", "the machine-translated meanings"},
        {"widget_reviews.json", "the reviews you gave in a widget"},
        {"user_vault.sqlite", "your card vault"},
    };
    const QString name = QFileInfo(file).fileName();
    for (const auto &[fileName, data] : names) {
        if (name == QLatin1String(fileName))
            return QString::fromLatin1(data);
    }
    // A file missing from the table is still told, under its own name, such as "odd.json".
    return name;
}

// "a", "a and b", "a, b and c".
QString listed(const QStringList &parts)
{
    // For an empty list value(0) gives an empty string, where last() below would need an element.
    if (parts.size() <= 1)
        return parts.value(0);
    return parts.first(parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + parts.last();
}

} // namespace

QString saveProblemNotice(const FileProblems::FailedWrite &failed, bool vaultBannerShown)
{
    // Both values go into one arg() call, so a "%1" or "%2" inside a folder name or a reason is
    // not taken for a placeholder.
    const QString problem = QStringLiteral("Tanviro cannot save to %1: %2.")
                                .arg(homeShortPath(QFileInfo(failed.file).absolutePath()), failed.reason);
    if (vaultBannerShown)
        return problem;
    return problem + QStringLiteral(" Your latest reviews are kept until it can.");
}

QString damagedFilesNotice(const QList<FileProblems::SetAside> &setAsides)
{
    // The empty text is what clears the notice in updateDamagedFilesNotice.
    if (setAsides.isEmpty())
        return {};
    QStringList data;
    QStringList copies;
    for (const FileProblems::SetAside &aside : setAsides) {
        const QString what = dataOf(aside.file);
        // Two damaged files of the saved items name "your saved items" once, but both copies are
        // listed, since the learner needs every path.
        if (!data.contains(what))
            data.append(what);
        copies.append(homeShortPath(aside.copy));
    }
    // Counts files, not kinds of data: two files of one kind still read "each file".
    const QString kept = setAsides.size() == 1 ? QStringLiteral("the file was kept under a new name: %1")
                                               : QStringLiteral("each file was kept under a new name: %1");
    return QStringLiteral("Some of your data could not be read: %1. Nothing was deleted: %2.")
        .arg(listed(data), kept.arg(copies.join(QStringLiteral(", "))));
}

QString vaultNotice(const QString &vaultFile, const QString &reason)
{
    // The library's own words, without its "Failed to open vault: ".
    const QString prefix = QStringLiteral("Failed to open vault: ");
    // A reason without the prefix is shown whole.
    const QString why = reason.startsWith(prefix) ? reason.mid(prefix.size()) : reason;
    return QStringLiteral("Your reviews are not being stored: Tanviro cannot open its card vault %1 (%2). "
                          "The file was left as it is.")
        .arg(homeShortPath(vaultFile), why);
}

QStringList unsavedDataLines(const QList<UnsavedData> &unsaved,
                             const QList<FileProblems::FailedWrite> &failed)
{
    // The hash has no order of its own, so this list keeps the folders in the order they first
    // appear.
    QStringList folders;
    QHash<QString, QList<UnsavedData>> kinds;
    for (const UnsavedData &data : unsaved) {
        const QString folder = QFileInfo(data.file).absolutePath();
        if (!folders.contains(folder))
            folders.append(folder);
        QList<UnsavedData> &inFolder = kinds[folder];
        // The singular word identifies a kind. One "studied card" lacking in review_cache.json and
        // two in user_vault.sqlite of the same folder become a single entry with count 3, placed
        // where the first one stood.
        const auto same = std::find_if(inFolder.begin(), inFolder.end(),
                                       [&data](const UnsavedData &kind) { return kind.one == data.one; });
        if (same == inFolder.end())
            inFolder.append(data);
        else
            same->count += data.count;
    }
    QStringList lines;
    for (const QString &folder : std::as_const(folders)) {
        QString reason = QStringLiteral("it could not be written");
        // There is no break on a match: a later entry overwrites an earlier one, so the folder
        // gets the reason of its last entry in the list. A folder with no entry keeps the general
        // wording above.
        for (const FileProblems::FailedWrite &write : failed) {
            if (QFileInfo(write.file).absolutePath() == folder)
                reason = write.reason;
        }
        QStringList named;
        for (const UnsavedData &data : kinds.value(folder))
            named.append(
                data.count == 0
                    ? data.one
                    : QStringLiteral("%1 %2").arg(data.count).arg(data.count == 1 ? data.one : data.many));
        lines.append(QStringLiteral("%1: %2 (%3)")
                         .arg(named.join(QStringLiteral(", ")), reason, homeShortPath(folder)));
    }
    return lines;
}

QString readOnlyVaultNotice(const QString &vaultFile, UnkeptReview review)
{
    QString now;
    // Without a default case, a compiler can warn when a new UnkeptReview value has no sentence
    // here.
    switch (review) {
    case UnkeptReview::sent:
        now = QStringLiteral("Reviews you give now are sent to the service.");
        break;
    case UnkeptReview::waitsForSignIn:
        now = QStringLiteral("Reviews you give now wait to be sent to the service until you sign in.");
        break;
    case UnkeptReview::sentWhileOpen:
        now = QStringLiteral("Reviews you give now are sent to the service while Tanviro is open; "
                             "those not sent when it quits are lost.");
        break;
    case UnkeptReview::lostAtQuit:
        now = QStringLiteral("Reviews you give now are lost when Tanviro quits.");
        break;
    }
    return QStringLiteral("Tanviro can only read its card vault %1, so reviews cannot be kept in it. %2")
        .arg(homeShortPath(vaultFile), now);
}

// --- the application state ---

void AppModel::watchFileProblems()
{
    connect(m_fileProblems, &FileProblems::failedWritesChanged, this, &AppModel::updateSaveProblem);
    connect(m_fileProblems, &FileProblems::setAsidesChanged, this, &AppModel::updateDamagedFilesNotice);
    // Files set aside before the model was made (the settings file).
    updateDamagedFilesNotice();
}

// The retry is requested before the check for a dismissed notice, so dismissing the notice does
// not stop the writes from being tried again.
void AppModel::updateSaveProblem()
{
    const QList<FileProblems::FailedWrite> failed = m_fileProblems->failedWrites();
    if (failed.isEmpty()) {
        // Forgetting that it was told lets the next failure show a notice again, even if this one
        // was dismissed.
        m_saveProblemTold = false;
        setSaveProblem(QString());
        return;
    }
    // While a write fails, every remembered write is tried again from time to time.
    retryWhileWritesFail();
    // Told once: once dismissed, it stays away until writes succeed again.
    if (m_saveProblemTold && m_saveProblem.isEmpty())
        return;
    // A notice still on display gets this far too, so its text follows the latest failure and the
    // state of the vault's banner.
    m_saveProblemTold = true;
    setSaveProblem(saveProblemNotice(failed.last(), !m_vaultNotice.isEmpty()));
}

void AppModel::dismissSaveProblem()
{
    // m_saveProblemTold stays true: together with the empty text it marks the notice as dismissed.
    setSaveProblem(QString());
}

void AppModel::setSaveProblem(const QString &text)
{
    if (m_saveProblem == text)
        return;
    // Set before the signal, so that a slot reading the notice gets the new text.
    m_saveProblem = text;
    Q_EMIT saveProblemChanged();
}

void AppModel::updateDamagedFilesNotice()
{
    const QList<FileProblems::SetAside> setAsides = m_fileProblems->setAsides();
    // Skips the files already dismissed: after two were dismissed, a third one set aside is told
    // alone. This relies on new entries being added at the end of the list. The namespace is
    // spelled out because the class has a member of the same name.
    const QString text = tanviro::damagedFilesNotice(setAsides.mid(m_setAsidesTold));
    if (m_damagedFilesNotice == text)
        return;
    m_damagedFilesNotice = text;
    Q_EMIT damagedFilesNoticeChanged();
}

void AppModel::dismissDamagedFilesNotice()
{
    // The dismissal is kept as a count and the list itself stays untouched. The update then finds
    // nothing left to tell, empties the text and emits the change.
    m_setAsidesTold = m_fileProblems->setAsides().size();
    updateDamagedFilesNotice();
}

} // namespace tanviro
