#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace tanviro {

// A speech recogniser for Japanese. A take starts, is fed the microphone's
// audio block by block, and ends (the audio is over) or is cancelled; the
// recogniser reports partial and final transcripts and errors, each tagged
// with its take, so that a late report of an earlier take can be told apart.
// GUI thread only.
class RecognizerBackend : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether a Japanese recogniser is installed and ready.
    virtual bool isAvailable() const = 0;
    virtual void startTake(quint64 take) = 0;
    // Mono samples, -1 to 1.
    virtual void feed(quint64 take, const QList<float> &samples) = 0;
    virtual void endTake(quint64 take) = 0;
    virtual void cancelTake(quint64 take) = 0;

Q_SIGNALS:
    void partial(quint64 take, const QString &text);
    void final(quint64 take, const QString &text);
    void failed(quint64 take);
};

// No Japanese recogniser engine is packaged for Linux: this one is never
// available, so a take never starts and the microphone stays closed.
class UnavailableRecognizer final : public RecognizerBackend
{
public:
    using RecognizerBackend::RecognizerBackend;

    bool isAvailable() const override { return false; }
    void startTake(quint64) override {}
    void feed(quint64, const QList<float> &) override {}
    void endTake(quint64) override {}
    void cancelTake(quint64) override {}
};

// The microphone: mono blocks of up to 1024 frames of 32-bit float samples
// (channel 0), tagged with the take that opened it. GUI thread only.
class AudioCapture : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static constexpr int blockFrames = 1024;

    // Opens the microphone for `take`; false when it cannot start.
    virtual bool start(quint64 take) = 0;
    virtual void stop() = 0;

Q_SIGNALS:
    void block(quint64 take, const QList<float> &samples);
};

} // namespace tanviro
