#include "system_audio.h"

#include "speech/wav_audio.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace tanviro {
namespace {

class WavSinkPlayer final : public AudioPlayer
{
public:
    explicit WavSinkPlayer(WavAudio audio) : m_audio(std::move(audio)) {}

    bool prepare() override
    {
        if (m_sink)
            return true;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return false;
        QAudioFormat format;
        format.setSampleRate(m_audio.sampleRate);
        format.setChannelCount(m_audio.channels);
        switch (m_audio.bitsPerSample) {
        case 8:
            format.setSampleFormat(QAudioFormat::UInt8);
            break;
        case 16:
            format.setSampleFormat(QAudioFormat::Int16);
            break;
        case 32:
            format.setSampleFormat(QAudioFormat::Int32);
            break;
        default:
            return false; // 24-bit PCM has no Qt sample format
        }
        if (!device.isFormatSupported(format))
            return false;
        m_buffer.setData(m_audio.pcm);
        if (!m_buffer.open(QIODevice::ReadOnly))
            return false;
        m_sink = std::make_unique<QAudioSink>(device, format);
        connect(m_sink.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (state != QAudio::IdleState || !m_playing)
                return;
            m_playing = false;
            m_sink->stop();
            // Running dry at the end is the normal end of the file.
            if (m_sink->error() == QAudio::NoError || m_sink->error() == QAudio::UnderrunError)
                Q_EMIT finishedPlaying(true);
            else
                Q_EMIT decodeError();
        });
        return true;
    }

    bool play() override
    {
        if (!prepare())
            return false;
        m_sink->start(&m_buffer);
        m_playing = m_sink->error() == QAudio::NoError;
        return m_playing;
    }

    void stop() override
    {
        m_playing = false;
        if (m_sink)
            m_sink->stop();
    }

    bool isPlaying() const override { return m_playing; }
    double duration() const override { return m_audio.durationSeconds(); }
    double currentTime() const override { return m_sink ? double(m_sink->processedUSecs()) / 1e6 : 0; }

private:
    WavAudio m_audio;
    QBuffer m_buffer;
    std::unique_ptr<QAudioSink> m_sink;
    bool m_playing = false;
};

} // namespace

std::unique_ptr<AudioPlayer> SystemAudioOutput::createPlayer(const QByteArray &bytes)
{
    auto audio = readWav(bytes);
    if (!audio)
        return nullptr;
    return std::make_unique<WavSinkPlayer>(std::move(*audio));
}

} // namespace tanviro
