#pragma once

#include "async/lifetime.h"
#include "kanji_stroke_data.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <chrono>
#include <variant>

namespace tanviro {

// Downloads the stroke data of single characters from the open stroke-order
// packages (the Japanese glyphs first, then the general set) and keeps every
// definite answer, data or "not found", for the life of the store. Transient
// failures (no connection, a time-out, a server error) are not kept, so the
// next request downloads again. Destroying the store ends its downloads under
// way first: each request throws. Lives on the GUI thread; calls may overlap.
class KanjiStrokeStore : public QObject
{
public:
    // `origin`: scheme, host and port that serve the packages' paths
    // ("/npm/<package>@<version>/<character>.json"). `timeout`: the longest
    // wait for data on one transfer.
    explicit KanjiStrokeStore(QUrl origin = defaultOrigin(),
                              std::chrono::milliseconds timeout = std::chrono::seconds(60),
                              QObject *parent = nullptr);
    ~KanjiStrokeStore() override;

    // The public content delivery network, or TANVIRO_STROKES_BASE when it
    // holds an absolute http(s) URL (its scheme, host and port).
    static QUrl defaultOrigin();

    // The strokes of one character (exactly one user-perceived character);
    // throws KanjiStrokeError when there is no usable data or the text is not
    // one character (then without a request).
    QCoro::Task<KanjiStrokeData> strokes(QString ch);

private:
    enum class Outcome { data, notFound, unreachable };
    struct Fetched
    {
        Outcome outcome = Outcome::notFound;
        KanjiStrokeData data;
    };

    QCoro::Task<Fetched> fetch(QString ch);
    QCoro::Task<Fetched> download(QUrl url);

    QUrl m_origin;
    std::chrono::milliseconds m_timeout;
    QNetworkAccessManager m_session;
    QHash<QString, std::optional<KanjiStrokeData>> m_cache; // none = definitely not found
    Lifetime m_lifetime;
};

} // namespace tanviro
