#include "study/study_session_host.h"

#include "stores/study_store.h"
#include "study/card_speaker.h"
#include "study/study_screen_model.h"

namespace tanviro {

StudySessionHost::StudySessionHost(AppModel &app, JapaneseTTS &tts, Clock &clock, BridgeCalls &bridge,
                                   QObject *parent)
    : QObject(parent), m_store(std::make_unique<StudyStore>(clock, bridge)),
      m_speaker(std::make_unique<TtsCardSpeaker>(tts)),
      m_screen(std::make_unique<StudyScreenModel>(*m_store, app, *m_speaker, clock))
{}

StudySessionHost::~StudySessionHost() = default;

} // namespace tanviro
