#pragma once

#include <QByteArray>
#include <optional>

namespace tanviro {

// Uncompressed PCM audio read from a RIFF/WAVE file.
struct WavAudio
{
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0; // 8, 16, 24 or 32
    QByteArray pcm;        // whole frames only, interleaved, little-endian

    qsizetype frameBytes() const { return qsizetype(channels) * (bitsPerSample / 8); }
    qsizetype frameCount() const { return frameBytes() ? pcm.size() / frameBytes() : 0; }
    double durationSeconds() const { return sampleRate ? double(frameCount()) / sampleRate : 0; }
};

// Reads a RIFF/WAVE file of integer PCM with at least one whole frame; none
// for anything else (another container, a compressed format, a cut-off header,
// no audio). A data chunk longer than the file is cut to what is there.
std::optional<WavAudio> readWav(const QByteArray &bytes);

// Writes PCM as a RIFF/WAVE file.
QByteArray writeWav(const WavAudio &audio);

} // namespace tanviro
