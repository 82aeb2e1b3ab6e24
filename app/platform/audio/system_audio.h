#pragma once

#include "audio_output.h"

namespace tanviro {

// Plays WAV files (integer PCM) on the default output device through Qt
// Multimedia. createPlayer() gives none for bytes our WAV reader rejects;
// prepare() fails when there is no output device.
class SystemAudioOutput final : public AudioOutput
{
public:
    std::unique_ptr<AudioPlayer> createPlayer(const QByteArray &bytes) override;
};

} // namespace tanviro
