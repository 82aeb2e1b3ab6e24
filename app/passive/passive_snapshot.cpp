/*
 * Keeps a list of cards as a JSON array in one shared file, and their images in a folder beside
 * it. The writing methods take the lock and then call writeUnlocked(), while read() takes no lock
 * and relies on the file being replaced as a whole. Image names come from the item key and the
 * extension alone, and cacheImages() decides by them both what to delete and what to download.
 * With an empty file path, reads come back empty and writes do nothing.
 */
#include "passive/passive_snapshot.h"

#include "async/reply_finished.h"
#include "coding/decode_error.h"
#include "passive/passive_log.h"
#include "passive/shared_file_lock.h"
#include "platform/files/app_paths.h"
#include "platform/files/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>

namespace tanviro {

namespace {

constexpr DateStrategy kDates = DateStrategy::secondsSince2001;
constexpr qsizetype kMoveLimit = 64;

// Percent-encodes the characters that could leave the folder or hide a file.
QString safePart(const QString &part, bool leadingDotToo)
{
    QString out;
    out.reserve(part.size());
    for (qsizetype i = 0; i < part.size(); ++i) {
        const QChar c = part.at(i);
        const bool control = c.unicode() < 0x20 || c.unicode() == 0x7f;
        if (control || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('%') ||
            (leadingDotToo && i == 0 && c == QLatin1Char('.'))) {
            // The "%" is encoded too, so that a "%2F" already in a key becomes "%252F" and cannot
            // be taken for an encoded "/".
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

PassiveSnapshot::PassiveSnapshot(QString filePath) : m_filePath(std::move(filePath)) {}

PassiveSnapshot PassiveSnapshot::in(const AppPaths &paths)
{
    if (paths.sharedDir.isEmpty())
        return PassiveSnapshot(QString());
    return PassiveSnapshot(paths.sharedDir + QStringLiteral("/passive_snapshot.json"));
}

QString PassiveSnapshot::imagesDir() const
{
    if (m_filePath.isEmpty())
        return {};
    return QFileInfo(m_filePath).absolutePath() + QStringLiteral("/images");
}

void PassiveSnapshot::write(const QList<Card> &cards, qsizetype limit) const
{
    if (m_filePath.isEmpty()) {
        qCCritical(lcPassive, "snapshot: app group container unavailable");
        return;
    }
    // The lock also creates the folder if need be. It waits about five seconds at most, and the
    // write goes on even without it.
    SharedFileLock lock(m_filePath);
    writeUnlocked(cards, limit);
}

void PassiveSnapshot::writeUnlocked(const QList<Card> &cards, qsizetype limit) const
{
    const qsizetype count = std::min(std::max<qsizetype>(limit, 0), cards.size());
    nlohmann::json array = nlohmann::json::array();
    // All cards are converted before the file is touched, so a card that fails here leaves the old
    // snapshot in place.
    try {
        for (qsizetype i = 0; i < count; ++i)
            array.push_back(cards.at(i).toJson(kDates));
    } catch (const std::exception &error) {
        qCCritical(lcPassive, "snapshot: write failed %s", error.what());
        return;
    }
    const std::string text = array.dump();
    if (!writeFileAtomically(m_filePath, QByteArray(text.data(), static_cast<qsizetype>(text.size())))) {
        qCCritical(lcPassive, "snapshot: write failed %s", "the file could not be replaced");
        return;
    }
    qCDebug(lcPassive, "snapshot: wrote %ld cards", static_cast<long>(count));
}

QList<Card> PassiveSnapshot::read() const
{
    if (m_filePath.isEmpty())
        return {};
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // With exceptions turned off, text that is not JSON gives a discarded value, which is no array
    // and so ends in the same check as other JSON.
    const auto parsed = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (!parsed.is_array())
        return {};
    QList<Card> cards;
    // One record that does not decode empties the whole result. moveToBack() then finds no key and
    // leaves the file as it is.
    try {
        for (const auto &item : parsed)
            cards.append(Card::fromJson(item, kDates));
    } catch (const RecordDecodeError &) {
        return {};
    }
    return cards;
}

void PassiveSnapshot::moveToBack(const QString &itemKey) const
{
    if (m_filePath.isEmpty())
        return;
    // Held from the read to the rewrite, so that no other holder of the lock changes the file in
    // between. Calling write() below would wait for this very lock until its time ran out, hence
    // writeUnlocked().
    SharedFileLock lock(m_filePath);
    QList<Card> cards = read();
    const auto it = std::find_if(cards.begin(), cards.end(),
                                 [&itemKey](const Card &card) { return card.itemKey == itemKey; });
    if (it == cards.end())
        return;
    const Card moved = *it;
    cards.erase(it);
    cards.append(moved);
    // The cut comes after the move, so in a snapshot of more than 64 cards the moved card itself
    // falls off the end.
    writeUnlocked(cards, kMoveLimit);
}

QString PassiveSnapshot::imageFileName(const QString &itemKey, const QString &imagePath)
{
    QString name = safePart(QString(itemKey).replace(QLatin1Char(':'), QLatin1Char('-')), true);
    const QString lastComponent = imagePath.section(QLatin1Char('/'), -1);
    const qsizetype dot = lastComponent.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && dot + 1 < lastComponent.size())
        name += QLatin1Char('.') + safePart(lastComponent.mid(dot + 1), false);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}

std::optional<QString> PassiveSnapshot::imageFilePath(const Card &card) const
{
    if (!card.imagePath || card.imagePath->isEmpty() || m_filePath.isEmpty())
        return std::nullopt;
    const QString name = imageFileName(card.itemKey, *card.imagePath);
    if (name.isEmpty())
        return std::nullopt;
    const QString dir = imagesDir();
    const QString path = QDir::cleanPath(dir + QLatin1Char('/') + name);
    if (QFileInfo(path).absolutePath() != QDir::cleanPath(dir))
        return std::nullopt;
    return path;
}

// Cards and resolver come by value, as the coroutine needs them after the caller's call has
// returned. The snapshot and the network manager are not copied and must outlive the task.
QCoro::Task<void> PassiveSnapshot::cacheImages(QList<Card> cards, Resolver resolve, qsizetype limit,
                                               QNetworkAccessManager &network) const
{
    const QString dir = imagesDir();
    if (dir.isEmpty())
        co_return;
    QDir().mkpath(dir);
    const qsizetype count = std::min(std::max<qsizetype>(limit, 0), cards.size());
    QSet<QString> wanted;
    for (qsizetype i = 0; i < count; ++i) {
        if (const auto path = imageFilePath(cards.at(i)))
            wanted.insert(QFileInfo(*path).fileName());
    }
    const QDir folder(dir);
    for (const QString &entry :
         folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // QFile::remove() deletes no folders, so a subfolder stays.
        if (!wanted.contains(entry))
            QFile::remove(folder.filePath(entry));
    }
    for (qsizetype i = 0; i < count; ++i) {
        const Card &card = cards.at(i);
        const auto dest = imageFilePath(card);
        if (!dest || QFile::exists(*dest))
            continue;
        const auto source = resolve ? resolve(card.imagePath) : std::nullopt;
        if (!source || !source->isValid())
            continue;
        QNetworkRequest request(*source);
        QNetworkReply *reply = network.get(request);
        auto finishing = replyFinished(reply);
        if (!co_await finishing)
            co_return; // the session went, and its replies with it
        // A reply without an HTTP status, such as one for a file URL, is judged by its error
        // alone.
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const bool ok = reply->error() == QNetworkReply::NoError &&
                        (!status.isValid() || (status.toInt() >= 200 && status.toInt() <= 299));
        const QByteArray bytes = ok ? reply->readAll() : QByteArray();
        reply->deleteLater();
        // An existing file counts as done above, so only a successful body may be put there; a
        // failed download leaves no file and is tried again by the next call.
        if (ok)
            writeFileAtomically(*dest, bytes);
    }
}

} // namespace tanviro
