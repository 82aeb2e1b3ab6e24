#pragma once

#include "speech_recognition.h"

#include <QByteArray>
#include <memory>

class QAudioSource;
class QIODevice;

namespace tanviro {

// The default input device through Qt Multimedia: 32-bit float mono, cut into
// blocks of 1024 frames. start() fails when there is no input device or it
// does not open.
class MicrophoneCapture final : public AudioCapture
{
public:
    explicit MicrophoneCapture(QObject *parent = nullptr);
    ~MicrophoneCapture() override;

    bool start(quint64 take) override;
    void stop() override;

private:
    void drain();

    std::unique_ptr<QAudioSource> m_source;
    QIODevice *m_device = nullptr;
    QByteArray m_pending;
    quint64 m_take = 0;
};

} // namespace tanviro
