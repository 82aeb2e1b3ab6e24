#pragma once

#include "japanese_tts.h"
#include "platform/audio/microphone_capture.h"
#include "platform/audio/speech_recognition.h"
#include "platform/audio/system_audio.h"
#include "platform/files/app_paths.h"
#include "platform/voice/espeak_voice.h"
#include "service_voice.h"
#include "writing/kanji_stroke_store.h"

namespace tanviro {

// The speech and writing services of the running application, wired for
// Linux: the speech engine over the service voice (same base URL as the REST
// client, cache in <cache>/tanviro/tts) and the espeak-ng voice, the Linux
// recogniser (never available) with the microphone, and the stroke store on
// its default origin. Made once by the application; GUI thread only.
class SpeechServices
{
public:
    SpeechServices(const QUrl &apiBase, const AppPaths &paths, Clock &clock);

    JapaneseTTS &tts() { return m_tts; }
    RecognizerBackend &recognizer() { return m_recognizer; }
    AudioCapture &microphone() { return m_microphone; }
    KanjiStrokeStore &strokes() { return m_strokes; }

private:
    SystemAudioOutput m_audio;
    EspeakVoice m_localVoice;
    ServiceVoice m_serviceVoice;
    JapaneseTTS m_tts;
    UnavailableRecognizer m_recognizer;
    MicrophoneCapture m_microphone;
    KanjiStrokeStore m_strokes;
};

} // namespace tanviro
