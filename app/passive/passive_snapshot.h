#pragma once

#include "models/card.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace tanviro {

struct AppPaths;

// A copy of the learner's upcoming cards for processes that cannot open the
// vault: "passive_snapshot.json" in the shared folder (a JSON array of cards
// whose dates are seconds since 2001-01-01 UTC) and the folder "images" beside
// it with one image per card, named after the item key ("vocab:123" with the
// image path ".../taberu.png" gives "vocab-123.png").
//
// write() and moveToBack() hold a lock file beside the snapshot, and every
// write replaces the whole file atomically. Only write() logs (category
// "com.kestrio.tanviro.passive"); nothing reports an error. Any thread, except
// cacheImages(), which runs on the thread of the network manager it is given.
class PassiveSnapshot
{
public:
    // An empty path means no shared folder: nothing is kept or found.
    explicit PassiveSnapshot(QString filePath);
    static PassiveSnapshot in(const AppPaths &paths);

    const QString &filePath() const { return m_filePath; }
    // The image folder beside the snapshot file, or empty.
    QString imagesDir() const;

    // Replaces the snapshot with the first `limit` cards (a negative limit counts as 0).
    void write(const QList<Card> &cards, qsizetype limit) const;
    // The snapshot's cards; empty when the file is missing or does not decode.
    QList<Card> read() const;
    // Moves the first card with this key to the end and rewrites the snapshot
    // with at most 64 cards; an unknown key writes nothing.
    void moveToBack(const QString &itemKey) const;
    // Where the card's image lies or would lie; none without an image path, a
    // folder, or a file name that stays inside the folder. Reads no disk.
    std::optional<QString> imageFilePath(const Card &card) const;

    using Resolver = std::function<std::optional<QUrl>(const std::optional<QString> &imagePath)>;
    // Brings the image folder in line with the first `limit` cards: deletes
    // every other file there and downloads the missing images one at a time
    // through `network`. Only a successful (2xx) response becomes an image; an
    // image once fetched is not fetched again.
    QCoro::Task<void> cacheImages(QList<Card> cards, Resolver resolve, qsizetype limit,
                                  QNetworkAccessManager &network) const;

    // The image file name for an item key and image path, kept inside the
    // folder: ":" becomes "-", and "/", "\", "%", control characters and a
    // leading "." are percent-encoded. Empty when no safe name results.
    static QString imageFileName(const QString &itemKey, const QString &imagePath);

private:
    void writeUnlocked(const QList<Card> &cards, qsizetype limit) const;

    QString m_filePath;
};

} // namespace tanviro
