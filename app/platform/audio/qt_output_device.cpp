/*
 * Implements the output device interface on Qt Multimedia. defaultOutputDevice() wraps the
 * system's current default device, whose open() makes a stream around a QAudioSink. The stream
 * pulls audio from the QIODevice given to start() and turns the sink's idle state into the ended
 * signal, with m_playing deciding whether that state still counts.
 */
#include "output_device.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

namespace tanviro {
namespace {

class SinkStream final : public OutputStream
{
public:
    SinkStream(const QAudioDevice &device, const QAudioFormat &format) : m_sink(device, format)
    {
        connect(&m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (state != QAudio::IdleState || !m_playing)
                return;
            // Cleared before stopping and emitting, so that one start() yields at most one ended
            // signal.
            m_playing = false;
            const QAudio::Error error = m_sink.error();
            m_sink.stop();
            // Running dry at the end is the normal end of the audio.
            Q_EMIT ended(error == QAudio::NoError || error == QAudio::UnderrunError);
        });
    }

    bool start(QIODevice *source) override
    {
        m_sink.start(source);
        // Set only after the sink's start() returns, so an idle state reported during that call is
        // not taken for the end.
        m_playing = m_sink.error() == QAudio::NoError;
        return m_playing;
    }

    void stop() override
    {
        // Cleared first, so that state changes caused by stopping do not emit ended.
        m_playing = false;
        m_sink.stop();
    }

    qint64 playedMicroseconds() const override { return m_sink.processedUSecs(); }

private:
    QAudioSink m_sink;
    bool m_playing = false;
};

class QtOutputDevice final : public OutputDevice
{
public:
    explicit QtOutputDevice(QAudioDevice device) : m_device(std::move(device)) {}

    bool supports(const QAudioFormat &format) const override { return m_device.isFormatSupported(format); }
    QAudioFormat preferredFormat() const override { return m_device.preferredFormat(); }
    std::unique_ptr<OutputStream> open(const QAudioFormat &format) override
    {
        return std::make_unique<SinkStream>(m_device, format);
    }

private:
    QAudioDevice m_device;
};

} // namespace

std::unique_ptr<OutputDevice> defaultOutputDevice()
{
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    return std::make_unique<QtOutputDevice>(std::move(device));
}

} // namespace tanviro
