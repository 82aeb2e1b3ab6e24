/*
 * Wires the speech stack: the engine takes the audio output and both voices, which are members
 * constructed before it.
 */
#include "speech_services.h"

namespace tanviro {

SpeechServices::SpeechServices(const QUrl &apiBase, const AppPaths &paths, Clock &clock)
    : m_localVoice(m_audio), m_serviceVoice(apiBase, paths.cacheDir + QStringLiteral("/tts"), clock),
      m_tts(m_serviceVoice, m_localVoice, m_audio, clock), m_strokes(KanjiStrokeStore::defaultOrigin())
{}

} // namespace tanviro
