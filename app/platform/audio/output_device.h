#pragma once

#include <QAudioFormat>
#include <QObject>
#include <memory>

class QIODevice;

namespace tanviro {

// PCM playing on an output device. After start() succeeds it reports ended
// once: when the source runs dry (true) or the device fails (false), unless
// stop() comes first. GUI thread only.
class OutputStream : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Plays what `source` holds; false when the device does not start.
    virtual bool start(QIODevice *source) = 0;
    virtual void stop() = 0;
    // Microseconds of audio played since start().
    virtual qint64 playedMicroseconds() const = 0;

Q_SIGNALS:
    void ended(bool successfully);
};

// An audio output device: the PCM formats it takes, and streams on it.
class OutputDevice
{
public:
    virtual ~OutputDevice() = default;

    virtual bool supports(const QAudioFormat &format) const = 0;
    virtual QAudioFormat preferredFormat() const = 0;
    // A stream in `format` (one the device supports); none when it cannot open.
    virtual std::unique_ptr<OutputStream> open(const QAudioFormat &format) = 0;
};

// The system's default output device through Qt Multimedia, as it is now;
// none when the system has no output device.
std::unique_ptr<OutputDevice> defaultOutputDevice();

} // namespace tanviro
