/*
 * Downloads one stroke-order document and offers its strokes as list rows that are drawn one after
 * another over time. setUrl starts the request, loaded checks the reply, and showDocument fills
 * the rows and starts a run, which frame advances on each timer tick until its end. The frame size
 * may arrive before or after the document: it is stored at once and applied when there is
 * something to fit. A failed download and an unreadable document both end in fail.
 */
#include "kanji/stroke_order_model.h"

#include "async/delete_later.h"
#include "kanji/stroke_run.h"
#include "platform/time/clock.h"
#include "state/app_model.h"
#include "study/study_session_host.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace tanviro {

StrokeOrderModel::StrokeOrderModel(QObject *parent)
    : StrokeOrderModel(StudySessionHost::screenClock(), parent)
{}

StrokeOrderModel::StrokeOrderModel(Clock &clock, QObject *parent) : QAbstractListModel(parent), m_clock(clock)
{
    // Coarse timers may drift by some percent, which would make the frames uneven.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(frameIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &StrokeOrderModel::frame);
}

// Before any member goes: the document's request ends here and reports
// nothing more.
StrokeOrderModel::~StrokeOrderModel()
{
    if (m_reply)
        DeleteLater()(m_reply.data());
}

int StrokeOrderModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant StrokeOrderModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    const kanji::StrokePaint &paint = row.stroke.paint;
    switch (role) {
    case PathsRole:
        // Cut on each read from the full polylines, so a frame only has to store a new progress.
        return QVariant::fromValue(kanji::strokePrefix(row.polylines, row.progress));
    case ColorRole:
        return paint.color;
    case WidthRole:
        // The document gives the width in user units: 3 at scale 2 is drawn 6 wide. This is why a
        // refit announces WidthRole too.
        return paint.width * m_fit.scale;
    case CapRole:
        return int(paint.cap);
    case JoinRole:
        return int(paint.join);
    case ProgressRole:
        return row.progress;
    default:
        return {};
    }
}

QHash<int, QByteArray> StrokeOrderModel::roleNames() const
{
    return {{PathsRole, "paths"},  {ColorRole, "strokeColor"}, {WidthRole, "strokeWidth"},
            {CapRole, "capStyle"}, {JoinRole, "joinStyle"},    {ProgressRole, "progress"}};
}

void StrokeOrderModel::setUrl(const QUrl &url)
{
    // The first non-empty address is final; later ones are ignored, so a model loads a single
    // document.
    if (!m_url.isEmpty() || url.isEmpty())
        return;
    m_url = url;
    Q_EMIT urlChanged();

    QNetworkRequest request(url);
    request.setTransferTimeout(int(transferTimeout.count()));
    m_reply = m_network.get(request);
    // A document larger than any diagram is not read to its end.
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > kanji::maxDocumentBytes && !m_oversized) {
            // Set before abort(), which can emit finished from within the call, so that loaded()
            // already sees the flag.
            m_oversized = true;
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::finished, this, &StrokeOrderModel::loaded);
}

void StrokeOrderModel::loaded()
{
    QNetworkReply *reply = m_reply;
    // Deferred, because this slot runs inside the reply's own signal; the reply stays readable
    // until control returns to the event loop.
    reply->deleteLater();
    // A reply without an HTTP status reads as 0 and therefore fails.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_oversized || reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        fail();
        return;
    }
    showDocument(reply->readAll());
}

void StrokeOrderModel::showDocument(const QByteArray &bytes)
{
    auto document = kanji::readStrokeDocument(bytes);
    if (!document) {
        fail();
        return;
    }
    // The document, rows, fit and polylines change inside one reset, so views never see rows of
    // one document with the fit of another. The signals follow once the status is Ready.
    beginResetModel();
    m_document = std::move(*document);
    m_rows.clear();
    for (const kanji::DocumentStroke &stroke : std::as_const(m_document.strokes))
        m_rows.append(Row{stroke, {}, 0});
    m_fit = kanji::fitViewBox(m_document.viewBox, m_frame);
    for (Row &row : m_rows)
        row.polylines = kanji::flattenStroke(row.stroke.path, m_fit);
    m_status = Status::Ready;
    endResetModel();
    Q_EMIT statusChanged();
    Q_EMIT drawingChanged();
    startRun();
}

void StrokeOrderModel::fail()
{
    // Asked before the timer stops, so runningChanged is sent only if a run was really cut short.
    const bool wasRunning = running();
    m_timer.stop();
    if (!m_rows.isEmpty()) {
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }
    m_document = {};
    m_status = Status::Failed;
    Q_EMIT statusChanged();
    Q_EMIT drawingChanged();
    if (wasRunning)
        Q_EMIT runningChanged();
}

void StrokeOrderModel::setReplayToken(int token)
{
    // Decided against the previous token, so this must come before m_lastToken is overwritten. A
    // token that arrives before the document is stored but not queued, since showDocument starts a
    // run anyway.
    const bool replay = kanji::replayDecision(m_lastToken, token);
    if (token != m_lastToken) {
        m_lastToken = token;
        Q_EMIT replayTokenChanged();
    }
    if (replay && m_status == Status::Ready)
        startRun();
}

void StrokeOrderModel::setFrameSize(QSizeF size)
{
    if (size == m_frame)
        return;
    m_frame = size;
    Q_EMIT frameSizeChanged();
    refit();
}

void StrokeOrderModel::refit()
{
    // Until then the stored size is enough: showDocument fits with it.
    if (m_status != Status::Ready)
        return;
    m_fit = kanji::fitViewBox(m_document.viewBox, m_frame);
    for (Row &row : m_rows)
        row.polylines = kanji::flattenStroke(row.stroke.path, m_fit);
    // Without rows there is no valid last index. drawingChanged is still sent, because the
    // backdrop is placed by the same fit.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {PathsRole, WidthRole});
    Q_EMIT drawingChanged();
}

double StrokeOrderModel::progress(int index) const
{
    // An index out of range counts as a stroke not yet begun.
    return index >= 0 && index < m_rows.size() ? m_rows.at(index).progress : 0;
}

void StrokeOrderModel::startRun()
{
    // Every stroke hides at once, the one being drawn and those drawn alike.
    for (int i = 0; i < m_rows.size(); ++i)
        setProgress(i, 0);
    m_runStart = m_clock.now();
    // A replay in the middle of a run restarts the time without announcing a change, as the model
    // was running already.
    const bool wasRunning = running();
    m_timer.start();
    if (!wasRunning)
        Q_EMIT runningChanged();
}

void StrokeOrderModel::frame()
{
    // Progress comes from the clock and not from counting ticks, so a late or lost tick makes the
    // motion coarser but not longer.
    const double elapsed = double(m_runStart.msecsTo(m_clock.now()));
    for (int i = 0; i < m_rows.size(); ++i)
        setProgress(i, kanji::strokeProgress(elapsed, i));
    // Checked after the rows are updated, so the last frame is shown before the timer stops.
    if (elapsed >= kanji::runEndMs(int(m_rows.size())) && running()) {
        m_timer.stop();
        Q_EMIT runningChanged();
    }
}

void StrokeOrderModel::setProgress(int row, double progress)
{
    // Strokes that are finished or not yet begun keep the same value from tick to tick, and this
    // spares their delegates a redraw.
    if (m_rows[row].progress == progress)
        return;
    m_rows[row].progress = progress;
    Q_EMIT dataChanged(index(row), index(row), {PathsRole, ProgressRole});
}

} // namespace tanviro
