#pragma once

#include "bridge/bridge_calls.h"

#include <QObject>

#include <memory>

namespace tanviro {

class AppModel;
class CardSpeaker;
class Clock;
class JapaneseTTS;
class StudyScreenModel;
class StudyStore;

// What a window's root view holds for studying: one study session on the
// application's clock and bridge, and the study screen's model over it,
// speaking through the application's speech engine. The screens reach both
// through its two properties.
class StudySessionHost : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("stores/study_store.h")
    Q_MOC_INCLUDE("study/study_screen_model.h")
    Q_PROPERTY(tanviro::StudyStore *store READ store CONSTANT)
    Q_PROPERTY(tanviro::StudyScreenModel *screen READ screen CONSTANT)

public:
    // `app`, `tts`, `clock` and `bridge` must outlive the host.
    StudySessionHost(AppModel &app, JapaneseTTS &tts, Clock &clock, BridgeCalls &bridge = BridgeCalls::live(),
                     QObject *parent = nullptr);
    ~StudySessionHost() override;

    StudyStore *store() const { return m_store.get(); }
    StudyScreenModel *screen() const { return m_screen.get(); }

private:
    std::unique_ptr<StudyStore> m_store;
    std::unique_ptr<CardSpeaker> m_speaker;
    std::unique_ptr<StudyScreenModel> m_screen; // destroyed first
};

} // namespace tanviro
