#pragma once

#include "async/lifetime.h"
#include "neural_voice.h"
#include "platform/time/clock.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <deque>
#include <optional>

class QNetworkReply;

namespace tanviro {

class OwnedWait;

// The service's neural voice: the WAV audio of one chunk of Japanese text from
// the service's "tts/synthesize" endpoint, through a memory cache, a shared
// lookup per chunk, and a disk cache. Only audio our WAV reader decodes is
// cached or yielded. A lookup that gets no reply starts a 60 s cooldown during
// which every chunk yields none (the local voice speaks instead). Destroying
// the voice ends its lookups under way first: each yields none. Lives on the
// GUI thread.
class ServiceVoice : public QObject, public NeuralVoice
{
    Q_OBJECT

public:
    // `base`: the service's API base URL; `cacheDir`: the disk cache folder
    // (created here, a failure ignored); `timeout`: the longest wait for data
    // of a request once it is sent, on `clock`.
    ServiceVoice(QUrl base, QString cacheDir, Clock &clock,
                 std::chrono::milliseconds timeout = std::chrono::seconds(4), QObject *parent = nullptr);
    ~ServiceVoice() override;

    // The audio of one chunk, or none (no kana or kanji, cooling down, no
    // usable reply).
    QCoro::Task<std::optional<QByteArray>> neuralAudio(QString text, float rate) override;

    // Starts the same lookup in the background and drops its result.
    void prefetch(const QString &text, float rate) override;

    // The request URL of one chunk; none when the base URL is unusable.
    std::optional<QUrl> neuralURL(const QString &text, float rate) const;

    // The hex SHA-256 of "<rate>|nanami|<text>", the rate written as the
    // shortest decimal of its float value with ".0" on whole numbers.
    static QString cacheKey(const QString &text, float rate);

    // Whether the text holds a kana or CJK ideograph (U+3040–U+30FF, U+4E00–U+9FAF).
    static bool containsJapanese(const QString &text);

    static constexpr int memoryCacheLimit = 200;
    static constexpr std::chrono::seconds cooldown{60};

    qsizetype memoryCacheSize() const { return m_memCache.size(); }

private:
    struct Lookup
    {
        std::optional<QByteArray> audio;
        bool answered = true;
    };

    // Takes one of the session's request slots, waiting for one beyond the
    // parallel limit, so that no time-out runs while Qt would queue the
    // request unsent; false when the voice ends first.
    QCoro::Task<bool> takeRequestSlot();
    void releaseRequestSlot();

    QCoro::Task<Lookup> lookup(QString key, QString text, float rate);
    QCoro::Task<Lookup> download(QUrl url);
    // Aborts `reply` once no data came for the time-out on the voice's clock.
    QCoro::Task<void> abortWhenSilent(QNetworkReply *reply);
    QString cacheFile(const QString &key) const;

    const QString m_voiceName = QStringLiteral("nanami");
    QUrl m_base;
    QString m_cacheDir;
    Clock &m_clock;
    std::chrono::milliseconds m_timeout;
    QNetworkAccessManager m_session;
    QHash<QString, QByteArray> m_memCache;
    QHash<QString, QFuture<Lookup>> m_inflight;
    std::optional<QDateTime> m_brokenUntil;
    int m_activeRequests = 0;
    std::deque<OwnedWait *> m_waitingForSlot;
    Lifetime m_lifetime;
};

} // namespace tanviro
