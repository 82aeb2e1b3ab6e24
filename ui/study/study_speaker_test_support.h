// A speech engine for the study screens' tests: it records what the screen
// asks to speak.
#pragma once

#include "study/card_speaker.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tanviro::testing {

// Records what the screen asks to speak. A notified sequence with nothing
// to say ends at once, as the real engine's does; others end on finish().
struct StudySpeaker final : CardSpeaker
{
    QList<QStringList> sequences;
    QStringList single;
    int stops = 0;
    std::function<void()> onEnd;

    void speak(const QString &text, float) override { single.append(text); }
    void speakSequence(const QStringList &texts, float, bool notify) override
    {
        sequences.append(texts);
        if (notify && texts.join(QString()).isEmpty() && onEnd)
            onEnd();
    }
    void stop() override { ++stops; }
    void installOnSequenceEnd(std::function<void()> callback) override { onEnd = std::move(callback); }
    void finish()
    {
        if (onEnd)
            onEnd();
    }
};

} // namespace tanviro::testing
