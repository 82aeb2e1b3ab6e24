#pragma once

#include "bridge/bridge_calls.h"
#include "platform/account/social_auth.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tanviro {

class AppModel;
class AudioCapture;
class CardImageCache;
class CardSpeaker;
class JapaneseTTS;
class PassiveNotifier;
class Clock;
class RecognizerBackend;
class KanjiStrokeStore;
class StudyScreenModel;
class StudyStore;

// What a window's root view holds for studying: one study session on the
// application's clock and bridge, and the study screen's model over it,
// speaking through the process's card speaker. The screens reach both through
// its two properties. The session follows the application state wherever it
// changes, whether or not a page shows it: a level chosen on any page
// replaces it with that level's session, the learner's leaving (a sign-out,
// or a session the service ended) ends it with its undo, a reset of the
// progress ends it (at its start, again once the service has answered, and
// at its end if one was started meanwhile) and starts it again over the
// reset deck, and a sync's card states reach the cards it has not graded yet
// (those no longer due go behind the due ones) and end the undo of a card
// they change. Made from QML, it takes what it stands on from the environment
// that main() (or a test) installs before the first window.
class StudySessionHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("stores/study_store.h")
    Q_MOC_INCLUDE("study/study_screen_model.h")
    Q_PROPERTY(tanviro::StudyStore *store READ store CONSTANT)
    Q_PROPERTY(tanviro::StudyScreenModel *screen READ screen CONSTANT)

public:
    // The services a screen made from QML stands on, installed once by the
    // application shell (or a test runner, with fakes) before the first
    // window. Everything referenced must outlive every screen that reads it.
    struct Environment
    {
        AppModel *app = nullptr;
        CardSpeaker *speaker = nullptr;
        Clock *clock = nullptr;        // none: the application's clock
        BridgeCalls *bridge = nullptr; // none: the live bridge
        BrowserOpener browser;         // none: links open nothing
        CardImageCache *images = nullptr;
        PassiveNotifier *notifier = nullptr; // none: no permission is asked
        JapaneseTTS *tts = nullptr;          // the speech engine itself
        // The speech recogniser and the microphone of the practice cards;
        // none: recognition is not ready and no microphone opens.
        RecognizerBackend *recognizer = nullptr;
        AudioCapture *microphone = nullptr;
        // The stroke data; none: a store of the screens' own on the default origin.
        KanjiStrokeStore *strokes = nullptr;
    };
    // GUI thread only.
    static void setEnvironment(const Environment &environment);
    // What setEnvironment installed last (every member none before it).
    // GUI thread only.
    static const Environment &environment();
    // The same for a screen made from QML, which needs at least the
    // application state and the speaker (asserted). GUI thread only.
    static const Environment &screenEnvironment();
    // The installed environment's clock, else its application's. GUI thread only.
    static Clock &screenClock();
    // The installed environment's card image cache (asserted). GUI thread only.
    static CardImageCache &screenImages();

    // On the installed environment.
    explicit StudySessionHost(QObject *parent = nullptr);
    // `app`, `speaker`, `clock` and `bridge` must outlive the host.
    StudySessionHost(AppModel &app, CardSpeaker &speaker, Clock &clock,
                     BridgeCalls &bridge = BridgeCalls::live(), QObject *parent = nullptr);
    ~StudySessionHost() override;

    StudyStore *store() const { return m_store.get(); }
    StudyScreenModel *screen() const { return m_screen.get(); }

    // A tapped passive card: when the model's deck holds a card of that key
    // (the first one), the session starts over on that card alone, as flash
    // cards; otherwise the session stays as it was. Runs for every tapped
    // passive-card notification.
    void studyTappedCard(const QString &itemKey);

private:
    AppModel &m_app;
    std::unique_ptr<StudyStore> m_store;
    std::unique_ptr<StudyScreenModel> m_screen; // destroyed first
};

} // namespace tanviro
