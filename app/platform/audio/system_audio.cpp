/*
 * Plays WAV data through whatever output device the device source returns. createPlayer() parses
 * the bytes into a player; prepare() then picks a format, fills a buffer with the matching PCM and
 * opens a stream, and play() starts that stream on the buffer. The stream's end comes back as
 * finishedPlaying or decodeError. Players made by one output share a flag that limits the failure
 * warning to one.
 */
#include "system_audio.h"

#include "pcm_conversion.h"
#include "speech/wav_audio.h"

#include <QBuffer>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAudio, "com.kestrio.tanviro.audio")

namespace tanviro {
namespace {

class WavPlayer final : public AudioPlayer
{
public:
    WavPlayer(WavAudio audio, SystemAudioOutput::DeviceSource device, std::shared_ptr<bool> warned)
        : m_audio(std::move(audio)), m_device(std::move(device)), m_warned(std::move(warned))
    {}

    bool prepare() override
    {
        // Once a stream exists it is kept, so repeated calls do not convert again.
        if (m_stream)
            return true;
        // The device object lives only for this call, while the stream outlives it, so a stream
        // must not refer back to its device.
        const std::unique_ptr<OutputDevice> device = m_device();
        if (!device)
            return cannotOpen("there is no audio output device");
        const auto format = playableFormat(
            m_audio, [&device](const QAudioFormat &f) { return device->supports(f); },
            device->preferredFormat());
        if (!format)
            return cannotOpen("the audio output device takes no format the speech can be converted to");
        const std::optional<QAudioFormat> own = formatOf(m_audio);
        m_buffer.setData(own && *own == *format ? m_audio.pcm : convertPcm(m_audio, *format));
        if (!m_buffer.open(QIODevice::ReadOnly))
            return false;
        m_stream = device->open(*format);
        if (!m_stream)
            return cannotOpen("the audio output device cannot be opened");
        connect(m_stream.get(), &OutputStream::ended, this, [this](bool successfully) {
            // Cleared before the signals, so that a slot asking isPlaying() gets false.
            m_playing = false;
            if (successfully)
                Q_EMIT finishedPlaying(true);
            else
                Q_EMIT decodeError();
        });
        return true;
    }

    bool play() override
    {
        // Preparing beforehand is optional for the caller.
        if (!prepare())
            return false;
        m_playing = m_stream->start(&m_buffer);
        if (!m_playing)
            cannotOpen("the audio output device does not start");
        return m_playing;
    }

    void stop() override
    {
        m_playing = false;
        if (m_stream)
            m_stream->stop();
    }

    bool isPlaying() const override { return m_playing; }
    double duration() const override { return m_audio.durationSeconds(); }
    double currentTime() const override
    {
        return m_stream ? double(m_stream->playedMicroseconds()) / 1e6 : 0;
    }

private:
    // Returns false in all cases, so callers can return its result directly; only the warning
    // depends on the shared flag.
    bool cannotOpen(const char *why)
    {
        if (!*m_warned) {
            *m_warned = true;
            qCWarning(lcAudio, "Speech is silent: %s.", why);
        }
        return false;
    }

    WavAudio m_audio;
    SystemAudioOutput::DeviceSource m_device;
    std::shared_ptr<bool> m_warned;
    QBuffer m_buffer;
    // Declared after m_buffer and so destroyed before it: the stream never outlives the data it
    // reads.
    std::unique_ptr<OutputStream> m_stream;
    bool m_playing = false;
};

} // namespace

SystemAudioOutput::SystemAudioOutput(DeviceSource device) : m_device(std::move(device)) {}

std::unique_ptr<AudioPlayer> SystemAudioOutput::createPlayer(const QByteArray &bytes)
{
    auto audio = readWav(bytes);
    if (!audio)
        return nullptr;
    // The player gets its own copy of the device source and a share of the flag, so it does not
    // need this object to stay alive.
    return std::make_unique<WavPlayer>(std::move(*audio), m_device, m_warned);
}

} // namespace tanviro
