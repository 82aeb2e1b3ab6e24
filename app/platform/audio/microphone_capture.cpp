/*
 * Records the default microphone and hands the sound on in blocks of blockFrames mono float
 * samples, each marked with the take given to start(). Incoming bytes gather in m_pending until a
 * block is full.
 */
#include "microphone_capture.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>
#include <cstring>

namespace tanviro {

MicrophoneCapture::MicrophoneCapture(QObject *parent) : AudioCapture(parent) {}

MicrophoneCapture::~MicrophoneCapture()
{
    stop();
}

bool MicrophoneCapture::start(quint64 take)
{
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    // The device's own rate is kept; only mono and float are demanded, and a device without them
    // fails the start.
    format.setSampleRate(device.preferredFormat().sampleRate());
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Float);
    if (!device.isFormatSupported(format))
        return false;
    m_source = std::make_unique<QAudioSource>(device, format);
    m_take = take;
    m_pending.clear();
    m_device = m_source->start();
    if (!m_device || m_source->error() != QAudio::NoError) {
        stop();
        return false;
    }
    connect(m_device, &QIODevice::readyRead, this, &MicrophoneCapture::drain);
    return true;
}

void MicrophoneCapture::stop()
{
    if (m_device)
        m_device->disconnect(this);
    m_device = nullptr;
    if (m_source)
        m_source->stop();
    m_source.reset();
    // A last partial block is dropped, never emitted.
    m_pending.clear();
}

void MicrophoneCapture::drain()
{
    if (!m_device)
        return;
    m_pending += m_device->readAll();
    constexpr qsizetype blockBytes = blockFrames * qsizetype(sizeof(float));
    // Copied because a receiver may call stop() or start() during the signal. Both empty
    // m_pending, so no old samples follow.
    const quint64 take = m_take;
    while (m_pending.size() >= blockBytes) {
        QList<float> samples(blockFrames);
        std::memcpy(samples.data(), m_pending.constData(), std::size_t(blockBytes));
        m_pending.remove(0, blockBytes);
        Q_EMIT block(take, samples);
        if (!m_device)
            return; // stopped by a receiver
    }
}

} // namespace tanviro
