#pragma once

#include "platform/audio/speech_recognition.h"

namespace tanviro::testing {

// A recogniser the test scripts: it records what it is fed and reports what
// the test tells it to.
class FakeRecognizer final : public RecognizerBackend
{
public:
    bool isAvailable() const override { return available; }
    void startTake(quint64 take) override { takes.append(take); }
    void feed(quint64 take, const QList<float> &samples) override
    {
        if (take == takes.value(takes.size() - 1))
            fedFrames += samples.size();
    }
    void endTake(quint64 take) override { ended.append(take); }
    void cancelTake(quint64 take) override
    {
        cancelled.append(take);
        // A real engine answers a cancel with an error.
        Q_EMIT failed(take);
    }

    quint64 lastTake() const { return takes.value(takes.size() - 1); }

    bool available = true;
    QList<quint64> takes;
    QList<quint64> ended;
    QList<quint64> cancelled;
    qsizetype fedFrames = 0;
};

// A microphone that plays scripted blocks on demand.
class FakeCapture final : public AudioCapture
{
public:
    bool start(quint64 take) override
    {
        if (!works)
            return false;
        current = take;
        running = true;
        return true;
    }
    void stop() override { running = false; }

    void send(const QList<float> &samples) { Q_EMIT block(current, samples); }

    bool works = true;
    bool running = false;
    quint64 current = 0;
};

} // namespace tanviro::testing
