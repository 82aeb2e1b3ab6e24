#pragma once

#include "platform/testing/fake_audio_output.h"
#include "platform/testing/fake_local_voice.h"
#include "platform/testing/silent_neural_voice.h"
#include "speech/japanese_tts.h"

#include <QObject>
#include <QVariantMap>

class QQuickTextDocument;

// The process's speech engine as the karaoke tests drive it, as the context
// property `speech`: the real engine over a silent service voice, so every
// text goes to the local voice, whose progress and end the tests report.
class SpeechFixture : public QObject
{
    Q_OBJECT

public:
    explicit SpeechFixture(tanviro::Clock &clock);

    tanviro::JapaneseTTS &tts() { return m_tts; }

    Q_INVOKABLE void speak(const QString &text) { m_tts.speak(text, 1); }
    // The local voice reaches this UTF-16 range of the text it speaks.
    Q_INVOKABLE void reachRange(int location, int length) { m_voice.reportRange(location, length); }
    // The local voice ends what it speaks.
    Q_INVOKABLE void finish() { m_voice.finishCurrent(); }
    Q_INVOKABLE void stop() { m_tts.stop(); }
    // Every text the local voice was given, oldest first.
    Q_INVOKABLE QStringList heard() const
    {
        QStringList texts;
        for (const auto &utterance : m_voice.spoken)
            texts.append(utterance.text);
        return texts;
    }
    // The colours a highlighter gave the document's character at `position`:
    // "foreground" and "background" as colours, absent where none is set.
    Q_INVOKABLE QVariantMap formatAt(QQuickTextDocument *document, int position) const;

private:
    tanviro::testing::SilentNeuralVoice m_service;
    tanviro::testing::FakeLocalVoice m_voice;
    tanviro::testing::FakeAudioOutput m_audio;
    tanviro::JapaneseTTS m_tts;
};
