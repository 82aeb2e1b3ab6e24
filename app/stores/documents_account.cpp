#include "stores/documents_account.h"

#include "platform/files/file_problems.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace tanviro {

namespace {

// The record is shared by stores on different threads: each reads it and
// writes its own lines back under this lock.
QMutex &recordLock()
{
    static QMutex lock;
    return lock;
}

// The record as it lies on disk: the digest of an earlier version's record,
// and each file's line as written.
struct RecordText
{
    std::optional<QString> earlier;
    QMap<QString, QString> lines;
};

RecordText readRecord(const QString &path)
{
    RecordText text;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return text;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() == 1 && AccountFiles::isDigest(parts.first()))
            text.earlier = parts.first();
        else if (parts.size() >= 2)
            text.lines.insert(parts.first(), line);
    }
    return text;
}

// An account as a line names it: a digest, or "-" for nobody (empty).
std::optional<QString> accountIn(const QString &token)
{
    if (token == QLatin1String("-"))
        return QString();
    if (AccountFiles::isDigest(token))
        return token;
    return std::nullopt;
}

} // namespace

DocumentsAccount::DocumentsAccount(QString directory, QString filesDirectory, QStringList files,
                                   Merges merges, FileProblems *problems)
    : m_recordPath(QDir(directory).filePath(QLatin1String(fileName))), m_directory(std::move(filesDirectory)),
      m_files(std::move(files)), m_merges(std::move(merges)), m_problems(problems)
{
    RecordText text;
    {
        const QMutexLocker locked(&recordLock());
        text = readRecord(m_recordPath);
    }
    bool first = true;
    for (const QString &file : std::as_const(m_files)) {
        std::optional<Line> line;
        if (const auto found = text.lines.constFind(file); found != text.lines.cend()) {
            // A line that cannot be read names nobody, and so no file.
            const QStringList parts = found->split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const std::optional<QString> account = accountIn(parts.value(1));
            const std::optional<QString> owner = parts.size() > 2 ? accountIn(parts.value(2)) : account;
            if (parts.size() <= 3 && account && owner)
                line = Line{*account, *owner};
        } else if (text.earlier) {
            line = Line{*text.earlier, *text.earlier};
        }
        if (!line)
            continue;
        m_recorded.insert(file, *line);
        if (std::exchange(first, false) && !line->account.isEmpty())
            m_digest = line->account;
    }
}

QString DocumentsAccount::digestOf(const QString &userId)
{
    return AccountFiles::digestOf(userId);
}

QString DocumentsAccount::archivedName(const QString &fileName, const QString &digest)
{
    const QFileInfo info(fileName);
    const QString suffix = info.completeSuffix();
    const QString stem = info.baseName();
    return suffix.isEmpty() ? stem + QLatin1Char('.') + digest
                            : stem + QLatin1Char('.') + digest + QLatin1Char('.') + suffix;
}

QString DocumentsAccount::placeOf(const QString &file) const
{
    return QDir(m_directory).filePath(file);
}

AccountFiles DocumentsAccount::accountFiles(const QString &file) const
{
    return AccountFiles(m_directory, archivedName, m_merges.value(file));
}

QString DocumentsAccount::pathOf(const QString &file) const
{
    const QString account = m_digest.value_or(QString());
    if (m_recorded.value(file).owner == account)
        return placeOf(file);
    return m_digest ? accountFiles(file).asidePath(file, *m_digest) : QString();
}

bool DocumentsAccount::claim(const QString &userId)
{
    const QString digest = digestOf(userId);
    if (m_digest == digest)
        return false;
    // An account of this address made again after a deletion here: its
    // files are its own, never removed as the deleted one's.
    m_deleted.remove(digest);
    m_digest = digest;
    settle();
    return true;
}

void DocumentsAccount::keepAside(const QString &file, const QString &digest, QByteArray bytes,
                                 qsizetype unsaved)
{
    m_leaving.push_back({file, AccountFiles::Leaving{digest, std::move(bytes), false}, unsaved});
}

qsizetype DocumentsAccount::unsavedAside(const QString &file) const
{
    qsizetype unsaved = 0;
    for (const KeptAside &kept : m_leaving) {
        if (kept.file == file)
            unsaved += kept.unsaved;
    }
    return unsaved;
}

bool DocumentsAccount::retry()
{
    return !settle().isEmpty();
}

void DocumentsAccount::forget(const QString &userId)
{
    const QString digest = digestOf(userId);
    for (const QString &file : std::as_const(m_files))
        accountFiles(file).removeSetAside({file}, digest);
    std::erase_if(m_leaving, [&](const KeptAside &kept) { return kept.leaving.owner == digest; });
    m_deleted.insert(digest);
    // Nobody's now: files saved before the next sign-in go to that account.
    if (m_digest == digest)
        m_digest.reset();
    settle();
}

QStringList DocumentsAccount::settle()
{
    QHash<QString, QString> failures;
    // Where writes that failed before have been made now.
    QStringList written;
    for (auto it = m_leaving.begin(); it != m_leaving.end();) {
        const QString why = accountFiles(it->file).moveOut(it->file, it->leaving);
        if (why.isEmpty()) {
            written.append(accountFiles(it->file).asidePath(it->file, it->leaving.owner));
            it = m_leaving.erase(it);
            continue;
        }
        failures.insert(it->file, why);
        ++it;
    }

    // Each file in place that is not the account's goes out of its way: a
    // deleted account's is removed, another's set aside for it. Nobody's
    // goes to the account.
    const QString account = m_digest.value_or(QString());
    QHash<QString, Line> next;
    for (const QString &file : std::as_const(m_files)) {
        const QString owner = m_recorded.value(file).owner;
        Line line{account, owner};
        if (owner.isEmpty()) {
            line.owner = account;
        } else if (m_deleted.contains(owner)) {
            QFile inPlace(placeOf(file));
            if (!inPlace.exists() || inPlace.remove())
                line.owner = account;
            else
                failures.insert(file, inPlace.errorString());
        } else if (owner != account && !account.isEmpty()) {
            AccountFiles::Leaving leaving{owner};
            if (const QString why = accountFiles(file).moveOut(file, leaving); why.isEmpty())
                line.owner = account;
            else
                failures.insert(file, why);
        }
        next.insert(file, line);
    }

    // The record changes only once the files have moved: until it is
    // written, each place stays the owner's it names.
    QStringList arrived;
    const bool changed = std::any_of(m_files.cbegin(), m_files.cend(), [&](const QString &file) {
        return m_recorded.value(file) != next.value(file);
    });
    // A record whose last write failed is written again (it is told as a
    // failed write until then).
    if ((changed || m_recordLags) && writeRecord(next)) {
        for (const QString &file : std::as_const(m_files)) {
            if (m_recorded.value(file).owner != account && next.value(file).owner == account)
                arrived.append(file);
        }
        m_recorded = next;
    }

    // The account's own copies come back: into the place where it is the
    // account's, else into the copy set aside that it reads meanwhile.
    if (m_digest) {
        for (const QString &file : std::as_const(m_files)) {
            const QString to = pathOf(file);
            if (accountFiles(file).handBack(file, *m_digest, to) && to == placeOf(file) &&
                !arrived.contains(file))
                arrived.append(file);
            // The copy set aside that the account wrote meanwhile is not
            // written to any more.
            if (to == placeOf(file))
                written.append(accountFiles(file).asidePath(file, *m_digest));
        }
    }

    if (m_problems) {
        for (const QString &path : std::as_const(written))
            m_problems->reportWrite(path, FileWrite::done());
        for (const QString &file : std::as_const(m_files)) {
            if (const QString why = failures.value(file); !why.isEmpty()) {
                m_problems->reportWrite(placeOf(file), FileWrite::failed(why));
                m_told.insert(file);
            } else if (m_told.remove(file)) {
                m_problems->reportWrite(placeOf(file), FileWrite::done());
            }
        }
    }
    return arrived;
}

bool DocumentsAccount::writeRecord(const QHash<QString, Line> &lines)
{
    const QMutexLocker locked(&recordLock());
    RecordText text = readRecord(m_recordPath);
    const auto named = [](const QString &account) {
        return account.isEmpty() ? QStringLiteral("-") : account;
    };
    for (const QString &file : std::as_const(m_files)) {
        const Line line = lines.value(file);
        QString written = file + QLatin1Char(' ') + named(line.account);
        if (line.owner != line.account)
            written += QLatin1Char(' ') + named(line.owner);
        text.lines.insert(file, written);
    }
    QByteArray bytes;
    if (text.earlier)
        bytes += text.earlier->toLatin1() + '\n';
    for (const QString &line : std::as_const(text.lines))
        bytes += line.toLatin1() + '\n';
    m_recordLags = !writeFileAtomically(m_recordPath, bytes, m_problems).ok();
    return !m_recordLags;
}

} // namespace tanviro
