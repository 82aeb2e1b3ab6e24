#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace tanviro {

// Where the speech engine asks for recorded audio of one chunk before it falls
// back to the local voice (ServiceVoice; a fake in tests).
class NeuralVoice
{
public:
    virtual ~NeuralVoice() = default;
    // The audio of one chunk, or none.
    virtual QCoro::Task<std::optional<QByteArray>> neuralAudio(QString text, float rate) = 0;
    // Starts that lookup in the background; its result fills the caches only.
    virtual void prefetch(const QString &text, float rate) = 0;
};

} // namespace tanviro
