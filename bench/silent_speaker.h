#pragma once

#include "study/card_speaker.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tanviro::bench {

// A card speaker for the screen benchmarks: speech goes nowhere.
struct SilentSpeaker final : CardSpeaker
{
    void speak(const QString &, float) override {}
    void speakSequence(const QStringList &, float, bool) override {}
    void stop() override {}
    void installOnSequenceEnd(std::function<void()>) override {}
};

} // namespace tanviro::bench
