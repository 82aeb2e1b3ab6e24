#pragma once

#include "speech/wav_audio.h"

#include <QAudioFormat>
#include <functional>
#include <optional>

namespace tanviro {

// The Qt format of a WAV file's PCM; none for 24-bit PCM, which Qt has no
// sample format for.
std::optional<QAudioFormat> formatOf(const WavAudio &audio);

// The format to play `audio` in on a device that takes the formats
// `supports` accepts: its own when the device takes it, else the nearest
// the device takes (its own rate first, then the device's `preferred` one;
// its own channel count, then stereo, then mono; 16-bit, float, 32-bit,
// 8-bit). None when the device takes none of these.
std::optional<QAudioFormat> playableFormat(const WavAudio &audio,
                                           const std::function<bool(const QAudioFormat &)> &supports,
                                           const QAudioFormat &preferred);

// `audio`'s PCM in `format`: each frame's channels spread (mono to every
// channel) or mixed down (to mono), the rate changed by linear interpolation,
// the samples written in the new sample format.
QByteArray convertPcm(const WavAudio &audio, const QAudioFormat &format);

} // namespace tanviro
