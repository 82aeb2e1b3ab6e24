#pragma once

#include "kanji/stroke_document.h"
#include "kanji/stroke_geometry.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSizeF>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <chrono>

class QNetworkReply;

namespace tanviro {

class Clock;

// The stroke-order diagram of one kanji: fetches its document once, draws
// the strokes one after the other and starts again from the first stroke
// when the replay token changes. One row per stroke, in writing order; a
// row's paths are the part of the stroke drawn so far, in frame coordinates.
//
// The document is fetched once per model, at the first address it is
// given, with its own network manager: no client header, no sign-in token,
// a 60 s transfer time-out. A transport error, an HTTP status outside 2xx,
// a document that cannot be read or one that breaks a limit make the status
// Failed. Time is counted on the injected clock; a precise timer asks for
// frames only while a run lasts. GUI thread only.
class StrokeOrderModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(int replayToken READ replayToken WRITE setReplayToken NOTIFY replayTokenChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(int strokeCount READ strokeCount NOTIFY statusChanged)
    // The frame the diagram is drawn in; the document is fitted into it.
    Q_PROPERTY(QSizeF frameSize READ frameSize WRITE setFrameSize NOTIFY frameSizeChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    enum class Status { Loading, Ready, Failed };
    Q_ENUM(Status)

    enum Role {
        PathsRole = Qt::UserRole + 1, // QList<QPolygonF>: the drawn part
        ColorRole,
        WidthRole, // in frame units
        CapRole,   // Qt::PenCapStyle
        JoinRole,  // Qt::PenJoinStyle
        ProgressRole,
    };

    static constexpr std::chrono::milliseconds transferTimeout{60000};
    static constexpr int frameIntervalMs = 16;

    // On the screen environment's clock.
    explicit StrokeOrderModel(QObject *parent = nullptr);
    // `clock` must outlive the model.
    explicit StrokeOrderModel(Clock &clock, QObject *parent = nullptr);
    ~StrokeOrderModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QUrl url() const { return m_url; }
    // The first non-empty address starts the load; later ones change nothing.
    void setUrl(const QUrl &url);
    int replayToken() const { return m_lastToken; }
    // Records the token; restarts the run when replayDecision says so and
    // the document is ready (before that, the load's first run follows).
    void setReplayToken(int token);
    Status status() const { return m_status; }
    int strokeCount() const { return int(m_rows.size()); }
    QSizeF frameSize() const { return m_frame; }
    void setFrameSize(QSizeF size);
    bool running() const { return m_timer.isActive(); }

    // The loaded document's drawing without its strokes, and where the
    // document's user units land in the frame.
    const QByteArray &backdrop() const { return m_document.backdrop; }
    const kanji::StrokeFit &fit() const { return m_fit; }
    // How much of stroke `index` is drawn (0 for another index).
    Q_INVOKABLE double progress(int index) const;

    // Takes a document as the load would (exposed for the tests of the run).
    void showDocument(const QByteArray &bytes);
    // One frame of the run: moves the strokes to the clock's time, and ends
    // the run when its last stroke is done. The timer calls it.
    void frame();

Q_SIGNALS:
    void urlChanged();
    void replayTokenChanged();
    void statusChanged();
    void frameSizeChanged();
    void runningChanged();
    // The backdrop or the fit changed.
    void drawingChanged();

private:
    struct Row
    {
        kanji::DocumentStroke stroke;
        QList<QPolygonF> polylines; // in frame coordinates
        double progress = 0;
    };

    void loaded();
    void fail();
    void refit();
    void startRun();
    void setProgress(int row, double progress);

    Clock &m_clock;
    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    bool m_oversized = false;
    QUrl m_url;
    int m_lastToken = -1;
    Status m_status = Status::Loading;
    QSizeF m_frame;
    kanji::StrokeDocument m_document;
    kanji::StrokeFit m_fit;
    QList<Row> m_rows;
    QTimer m_timer;
    QDateTime m_runStart;
};

} // namespace tanviro
