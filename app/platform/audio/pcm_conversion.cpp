/*
 * Turns integer PCM from a WAV file into samples that an output device takes. playableFormat()
 * picks the target format by asking the device, and convertPcm() produces the bytes in it; they
 * share no state. During conversion a sample travels as a double in [-1, 1]: readSample() decodes
 * it, channelValue() picks or mixes channels, convertPcm() interpolates between neighbouring
 * frames, and writeSample() encodes the result.
 */
#include "pcm_conversion.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace tanviro {
namespace {

// Full scale of each integer sample width: a sample of s reads s / scale.
constexpr double scale8 = 128.0;
constexpr double scale16 = 32768.0;
constexpr double scale24 = 8388608.0;
constexpr double scale32 = 2147483648.0;

// One WAV sample (little-endian integer PCM) as a value in [-1, 1).
double readSample(const char *at, int bits)
{
    // Unsigned bytes keep the shifts and the 8-bit offset below free of sign extension.
    const auto *bytes = reinterpret_cast<const uchar *>(at);
    switch (bits) {
    case 8:
        return (int(bytes[0]) - 128) / scale8;
    case 16:
        return qFromLittleEndian<qint16>(bytes) / scale16;
    case 24: {
        // The three bytes go into the top of the word so that their sign bit lands in bit 31; the
        // shift back down then extends it. Bytes 00 00 80 become 0x80000000, then -8388608, which
        // reads as -1.0.
        const qint32 value =
            qint32(quint32(bytes[0]) << 8 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 24) >> 8;
        return value / scale24;
    }
    // Any width other than 8, 16 and 24 is read as four bytes.
    default:
        return qFromLittleEndian<qint32>(bytes) / scale32;
    }
}

// Clamping happens in double, before the cast, because casting an out-of-range double to an
// integer is undefined. A value of 1.0 at 16 bits scales to 32768, one past the maximum, and
// becomes 32767.
template <typename T> T clampRound(double value, double scale)
{
    const double scaled = std::round(value * scale);
    return T(
        std::clamp(scaled, double(std::numeric_limits<T>::min()), double(std::numeric_limits<T>::max())));
}

void writeSample(char *at, double value, QAudioFormat::SampleFormat format)
{
    switch (format) {
    case QAudioFormat::UInt8: {
        // 8-bit PCM is unsigned with silence at 128, so the value is clamped as signed and then
        // shifted: 1000 / 32768 scales to 3.9, rounds to 4 and is stored as 132.
        const auto sample = quint8(clampRound<qint8>(value, scale8) + 128);
        std::memcpy(at, &sample, 1);
        break;
    }
    case QAudioFormat::Int16: {
        const qint16 sample = clampRound<qint16>(value, scale16);
        std::memcpy(at, &sample, sizeof sample);
        break;
    }
    case QAudioFormat::Int32: {
        const qint32 sample = clampRound<qint32>(value, scale32);
        std::memcpy(at, &sample, sizeof sample);
        break;
    }
    default: {
        const float sample = float(std::clamp(value, -1.0, 1.0));
        std::memcpy(at, &sample, sizeof sample);
        break;
    }
    }
}

// Sample `channel` of frame `frame`, spread from or mixed down to `channels`.
double channelValue(const WavAudio &audio, qsizetype frame, int channel, int channels)
{
    const char *at = audio.pcm.constData() + frame * audio.frameBytes();
    const int width = audio.bitsPerSample / 8;
    // The mean, not the sum, keeps the mix within range: 1000 and 3000 give 2000.
    if (channels == 1 && audio.channels > 1) {
        double sum = 0;
        for (int c = 0; c < audio.channels; ++c)
            sum += readSample(at + c * width, audio.bitsPerSample);
        return sum / audio.channels;
    }
    if (audio.channels == 1)
        return readSample(at, audio.bitsPerSample);
    // Channels are matched by index: output channels the input lacks are silent, and input
    // channels past the output's count are dropped.
    return channel < audio.channels ? readSample(at + channel * width, audio.bitsPerSample) : 0.0;
}

} // namespace

std::optional<QAudioFormat> formatOf(const WavAudio &audio)
{
    QAudioFormat format;
    format.setSampleRate(audio.sampleRate);
    format.setChannelCount(audio.channels);
    switch (audio.bitsPerSample) {
    case 8:
        format.setSampleFormat(QAudioFormat::UInt8);
        return format;
    case 16:
        format.setSampleFormat(QAudioFormat::Int16);
        return format;
    case 32:
        format.setSampleFormat(QAudioFormat::Int32);
        return format;
    // With no format of its own, such audio can only play converted.
    default:
        return std::nullopt;
    }
}

std::optional<QAudioFormat> playableFormat(const WavAudio &audio,
                                           const std::function<bool(const QAudioFormat &)> &supports,
                                           const QAudioFormat &preferred)
{
    const std::optional<QAudioFormat> own = formatOf(audio);
    if (own && supports(*own))
        return own;
    QList<int> rates{audio.sampleRate};
    // The preferred rate joins only if it is set and different, so that no candidate is tried
    // twice.
    if (preferred.sampleRate() > 0 && preferred.sampleRate() != audio.sampleRate)
        rates.append(preferred.sampleRate());
    QList<int> channels{audio.channels};
    // Mono audio gives the order 1, 2; stereo 2, 1; six channels 6, 2, 1.
    for (const int count : {2, 1}) {
        if (!channels.contains(count))
            channels.append(count);
    }
    const QAudioFormat::SampleFormat sampleFormats[] = {QAudioFormat::Int16, QAudioFormat::Float,
                                                        QAudioFormat::Int32, QAudioFormat::UInt8};
    // The nesting sets the priority: the sample format gives way first, then the channel count,
    // and the rate last.
    for (const int rate : rates) {
        for (const int count : channels) {
            for (const QAudioFormat::SampleFormat sampleFormat : sampleFormats) {
                QAudioFormat candidate;
                candidate.setSampleRate(rate);
                candidate.setChannelCount(count);
                candidate.setSampleFormat(sampleFormat);
                if (supports(candidate))
                    return candidate;
            }
        }
    }
    return std::nullopt;
}

QByteArray convertPcm(const WavAudio &audio, const QAudioFormat &format)
{
    const qsizetype inFrames = audio.frameCount();
    const int channels = format.channelCount();
    // The code below divides by the rates and uses inFrames - 1 as the last index, so zero must
    // not get past here.
    if (inFrames == 0 || channels <= 0 || format.sampleRate() <= 0 || audio.sampleRate <= 0)
        return {};
    // Input frames per output frame: 8000 Hz to 16000 Hz gives 0.5, so 4 frames become 8.
    const double step = double(audio.sampleRate) / format.sampleRate();
    const auto outFrames = qsizetype(std::llround(double(inFrames) / step));
    const int width = format.bytesPerSample();
    QByteArray out(outFrames * channels * width, Qt::Uninitialized);
    char *at = out.data();
    for (qsizetype frame = 0; frame < outFrames; ++frame) {
        // The output frame's place among the input frames, between two of them.
        const double position = frame * step;
        const auto before = std::min(qsizetype(position), inFrames - 1);
        // Past the last input frame there is nothing to interpolate towards, so that frame is
        // held: position 3.5 of 4 frames uses frame 3 for both.
        const qsizetype after = std::min(before + 1, inFrames - 1);
        const double weight = position - double(before);
        for (int channel = 0; channel < channels; ++channel) {
            double value = channelValue(audio, before, channel, channels);
            // At equal rates the weight is 0 and the second read is skipped.
            if (weight > 0 && after != before)
                value += weight * (channelValue(audio, after, channel, channels) - value);
            writeSample(at, value, format.sampleFormat());
            at += width;
        }
    }
    return out;
}

} // namespace tanviro
