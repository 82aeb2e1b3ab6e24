#pragma once

#include "speech/neural_voice.h"

namespace tanviro::testing {

// A service voice with no audio for anything: the engine speaks every chunk
// with the local voice.
class SilentNeuralVoice final : public NeuralVoice
{
public:
    QCoro::Task<std::optional<QByteArray>> neuralAudio(QString, float) override { co_return std::nullopt; }
    void prefetch(const QString &, float) override {}
};

} // namespace tanviro::testing
