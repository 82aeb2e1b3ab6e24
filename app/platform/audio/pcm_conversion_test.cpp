/*
 * Checks the choice of a playable format and the conversion of samples, channels and rates against
 * values worked out by hand. Inputs are built as little-endian WAV data by mono16(), while
 * samples() reads converted output back in the host's byte order. No audio device is involved: a
 * lambda stands in for what a device supports.
 */
#include "pcm_conversion.h"

#include <QtEndian>
#include <gtest/gtest.h>

using namespace tanviro;

namespace {

// Samples are stored little-endian whatever the host, as readSample() expects them.
WavAudio mono16(std::initializer_list<qint16> samples, int rate = 22050)
{
    WavAudio audio{1, rate, 16, {}};
    for (const qint16 s : samples) {
        char bytes[2];
        qToLittleEndian(s, bytes);
        audio.pcm.append(bytes, 2);
    }
    return audio;
}

QAudioFormat format(int rate, int channels, QAudioFormat::SampleFormat sampleFormat)
{
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    f.setSampleFormat(sampleFormat);
    return f;
}

// Copies the bytes rather than casting the pointer, so alignment does not matter; trailing bytes
// short of a whole sample are ignored.
template <typename T> QList<T> samples(const QByteArray &pcm)
{
    QList<T> out(pcm.size() / qsizetype(sizeof(T)));
    std::memcpy(out.data(), pcm.constData(), out.size() * sizeof(T));
    return out;
}

} // namespace

TEST(PcmConversionTest, ThePlayableFormatIsTheOwnOneElseTheNearestTheDeviceTakes)
{
    const WavAudio voice = mono16({0});
    const QAudioFormat own = format(22050, 1, QAudioFormat::Int16);
    const QAudioFormat preferred = format(48000, 2, QAudioFormat::Float);
    // Only the preferred-format case changes the rate: all candidates at 22050 Hz are refused
    // first, then the mono ones at 48000 Hz, then 16-bit stereo, before float stereo matches.
    const struct
    {
        const char *device;
        std::function<bool(const QAudioFormat &)> supports;
        std::optional<QAudioFormat> expected;
    } cases[] = {
        {"takes anything", [](const QAudioFormat &) { return true; }, own},
        {"stereo only", [](const QAudioFormat &f) { return f.channelCount() == 2; },
         format(22050, 2, QAudioFormat::Int16)},
        {"float only", [](const QAudioFormat &f) { return f.sampleFormat() == QAudioFormat::Float; },
         format(22050, 1, QAudioFormat::Float)},
        {"its preferred format only", [&](const QAudioFormat &f) { return f == preferred; }, preferred},
        {"nothing", [](const QAudioFormat &) { return false; }, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(playableFormat(voice, c.supports, preferred), c.expected) << c.device;
}

TEST(PcmConversionTest, SamplesKeepTheirValuesAcrossChannelsAndSampleFormats)
{
    // The two extremes of 16 bits are included to exercise the clamping.
    const WavAudio voice = mono16({0, 1000, -1000, 32767, -32768});
    EXPECT_EQ(samples<qint16>(convertPcm(voice, format(22050, 2, QAudioFormat::Int16))),
              (QList<qint16>{0, 0, 1000, 1000, -1000, -1000, 32767, 32767, -32768, -32768}));
    EXPECT_EQ(samples<float>(convertPcm(voice, format(22050, 1, QAudioFormat::Float))),
              (QList<float>{0.f, 1000 / 32768.f, -1000 / 32768.f, 32767 / 32768.f, -1.f}));
    // Going from 16 to 32 bits multiplies by 65536, hence the shifts by 16.
    EXPECT_EQ(samples<qint32>(convertPcm(voice, format(22050, 1, QAudioFormat::Int32))),
              (QList<qint32>{0, 1000 << 16, -1000 << 16, 32767 << 16, std::numeric_limits<qint32>::min()}));
    // 32767 scales to 127.996, rounds to 128, is clamped to 127 and stored as 255.
    EXPECT_EQ(samples<quint8>(convertPcm(voice, format(22050, 1, QAudioFormat::UInt8))),
              (QList<quint8>{128, 132, 124, 255, 0}));

    // Stereo mixes down to mono; 24-bit and 8-bit PCM read as their values.
    WavAudio stereo{2, 8000, 16, {}};
    // Read as stereo, the four samples are two frames, (1000, 3000) and (-200, 200), with means
    // 2000 and 0.
    stereo.pcm = mono16({1000, 3000, -200, 200}).pcm;
    EXPECT_EQ(samples<qint16>(convertPcm(stereo, format(8000, 1, QAudioFormat::Int16))),
              (QList<qint16>{2000, 0}));
    // The lowest and highest 24-bit values; the highest rounds to 32768 at 16 bits and is clamped
    // to 32767.
    const WavAudio deep{1, 8000, 24, QByteArray("\x00\x00\x80\xff\xff\x7f", 6)};
    EXPECT_EQ(samples<qint16>(convertPcm(deep, format(8000, 1, QAudioFormat::Int16))),
              (QList<qint16>{-32768, 32767}));
    // Byte 0xff is 127 above the midpoint, and 127 / 128 of 32768 is 32512.
    const WavAudio narrow{1, 8000, 8, QByteArray("\x00\x80\xff", 3)};
    EXPECT_EQ(samples<qint16>(convertPcm(narrow, format(8000, 1, QAudioFormat::Int16))),
              (QList<qint16>{-32768, 0, 32512}));
}

TEST(PcmConversionTest, TheRateChangesByInterpolation)
{
    const WavAudio voice = mono16({0, 1000, 2000, 3000}, 8000);
    // The step is 0.5, so odd output frames fall halfway between two inputs; the last, at 3.5,
    // repeats 3000.
    EXPECT_EQ(samples<qint16>(convertPcm(voice, format(16000, 1, QAudioFormat::Int16))),
              (QList<qint16>{0, 500, 1000, 1500, 2000, 2500, 3000, 3000}));
    // The step is 2, so input frames 0 and 2 are taken and the others skipped.
    EXPECT_EQ(samples<qint16>(convertPcm(voice, format(4000, 1, QAudioFormat::Int16))),
              (QList<qint16>{0, 2000}));
    EXPECT_TRUE(convertPcm(mono16({}), format(8000, 1, QAudioFormat::Int16)).isEmpty());
}
