// The games' models over a signed-out AppModel on the loopback fake service,
// the manual clock, a recording speaker and a seeded generator.
#pragma once

#include "course/course_test_support.h"
#include "games/game_ticker.h"
#include "state/app_model_test_support.h"
#include "study/card_speaker.h"

#include <QRandomGenerator>
#include <QStringList>

namespace tanviro::testing {

inline const QByteArray vocabSearchPath = "/api/v1/vocab/search";
inline const QByteArray kanjiSearchPath = "/api/v1/kanji/search";

// Records what is said and how often speech was stopped.
struct GameSpeaker final : CardSpeaker
{
    QStringList said;
    int stops = 0;

    void speak(const QString &text, float) override { said.append(text); }
    void speakSequence(const QStringList &texts, float, bool) override { said.append(texts); }
    void stop() override { ++stops; }

protected:
    void installOnSequenceEnd(std::function<void()>) override {}
};

// A round timer driven by hand: one tick() is one tick.
struct HandTicker final : GameTicker
{
    std::function<void()> onTick;

    void start(std::function<void()> callback) override { onTick = std::move(callback); }
    void stop() override { onTick = nullptr; }
    bool running() const override { return static_cast<bool>(onTick); }
    void tick()
    {
        if (const auto callback = onTick)
            callback();
    }
};

// Which requests to the path carried a "level" item (in order).
inline QList<bool> levelItems(const FakeService &fake, const QByteArray &path)
{
    QList<bool> levels;
    for (const RecordedRequest &request : fake.requests()) {
        if (request.rawPath != path)
            continue;
        bool hasLevel = false;
        for (const auto &item : request.query)
            hasLevel = hasLevel || item.first == QLatin1String("level");
        levels.append(hasLevel);
    }
    return levels;
}

class GameFixture : public AppModelFixture
{
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        makeModel();
    }

    GameSpeaker speaker;
    QRandomGenerator generator{20261212};
};

} // namespace tanviro::testing
