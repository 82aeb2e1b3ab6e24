#pragma once

#include <QByteArray>
#include <QObject>
#include <memory>

namespace tanviro {

// One piece of audio ready to play. After play() succeeds it reports exactly
// one of finishedPlaying (at its end) or decodeError, unless stop() comes
// first. GUI thread only.
class AudioPlayer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool prepare() = 0;
    virtual bool play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual double duration() const = 0;    // seconds
    virtual double currentTime() const = 0; // seconds from the start

Q_SIGNALS:
    void finishedPlaying(bool successfully);
    void decodeError();
};

// Makes players from in-memory audio files.
class AudioOutput
{
public:
    virtual ~AudioOutput() = default;
    // None when the bytes are not audio this output can play.
    virtual std::unique_ptr<AudioPlayer> createPlayer(const QByteArray &bytes) = 0;
};

} // namespace tanviro
