/*
 * Stands in for audio playback without decoding or sounding anything. The output builds each
 * player from the bytes it is given, hands ownership to the caller and keeps a guarded pointer,
 * through which a test can move the position or end playback.
 */
#pragma once

#include "platform/audio/audio_output.h"

#include <QList>
#include <QPointer>

namespace tanviro::testing {

// A player whose clock the test sets.
class FakeAudioPlayer final : public AudioPlayer
{
public:
    explicit FakeAudioPlayer(QByteArray bytes) : audio(std::move(bytes)) {}

    bool prepare() override { return true; }
    bool play() override
    {
        playing = playable;
        return playable;
    }
    void stop() override { playing = false; }
    bool isPlaying() const override { return playing; }
    double duration() const override { return length; }
    double currentTime() const override { return position; }

    // Playback is marked as over before the signal goes out, so a connected slot already sees
    // isPlaying() false; stop() emits nothing.
    void finish()
    {
        playing = false;
        Q_EMIT finishedPlaying(true);
    }

    QByteArray audio;
    bool playable = true;
    bool playing = false;
    double length = 1.0;
    double position = 0;
};

// Makes fake players; bytes equal to "undecodable" make none, "unplayable" a
// player whose play() fails.
class FakeAudioOutput final : public AudioOutput
{
public:
    std::unique_ptr<AudioPlayer> createPlayer(const QByteArray &bytes) override
    {
        if (bytes == "undecodable")
            return nullptr;
        auto player = std::make_unique<FakeAudioPlayer>(bytes);
        player->playable = bytes != "unplayable";
        // The length is copied here, so changing `duration` later affects only players made
        // afterwards.
        player->length = duration;
        players.append(player.get());
        return player;
    }

    // The newest player still alive.
    FakeAudioPlayer *last() const { return players.isEmpty() ? nullptr : players.constLast().data(); }

    double duration = 1.0;
    // An entry turns null once the caller destroys that player.
    QList<QPointer<FakeAudioPlayer>> players;
};

} // namespace tanviro::testing
