#pragma once

#include "audio_output.h"
#include "output_device.h"

#include <functional>

namespace tanviro {

// Plays WAV files (integer PCM) on an output device, by default the system's
// default output through Qt Multimedia. The audio plays in its own format
// when the device takes it, else converted to one the device takes.
// createPlayer() gives none for bytes our WAV reader rejects; prepare() fails
// when there is no output device or it takes no format we can convert to, and
// the first such failure is logged as a warning (speech is then silent).
class SystemAudioOutput final : public AudioOutput
{
public:
    // `device` gives the output device as it is at each prepare(); none when
    // there is none.
    using DeviceSource = std::function<std::unique_ptr<OutputDevice>()>;

    explicit SystemAudioOutput(DeviceSource device = defaultOutputDevice);

    std::unique_ptr<AudioPlayer> createPlayer(const QByteArray &bytes) override;

private:
    DeviceSource m_device;
    // Shared with the players, so that only the first failure is logged.
    std::shared_ptr<bool> m_warned = std::make_shared<bool>(false);
};

} // namespace tanviro
