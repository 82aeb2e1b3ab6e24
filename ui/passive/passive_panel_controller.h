#pragma once

#include "models/card.h"
#include "passive/passive_config.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace tanviro {

class AppModel;
class CardImageCache;
class Clock;
class JapaneseTTS;
class PassiveScheduler;
class SettingsStore;

// The one controller of passive learning: it feeds the passive scheduler the
// stored settings and the learner's due queue, follows changes of both, and
// shows every card the scheduler hands over in the floating card panel. From
// the panel it records grades and quiz answers, pauses passive cards for an
// hour and closes the card, by itself after the display duration when one is
// set. The tray drives it through showNow() and toggleSnooze().
//
// The panel's window is made by the panel maker at the first card and kept;
// without a maker the controller runs windowless (tests). The window is made
// in the format it is drawn in, with alpha only where a compositing manager
// runs: the controller learns that before the window exists, and has the
// window made anew when it changed between cards. The panel binds the card's
// properties below; each card gets a new cardNumber, so its view is made
// anew. Waits sleep on the injected clock and are ended by generation numbers.
// GUI thread only.
class PassivePanelController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made once by the application")
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY isPausedChanged)
    Q_PROPERTY(bool isShowing READ isShowing NOTIFY isShowingChanged)
    Q_PROPERTY(int cardNumber READ cardNumber NOTIFY cardChanged)
    Q_PROPERTY(QVariantMap card READ cardValue NOTIFY cardChanged)
    Q_PROPERTY(QUrl imageUrl READ imageUrl NOTIFY cardChanged)
    Q_PROPERTY(QStringList quizOptions READ quizOptions NOTIFY cardChanged)
    Q_PROPERTY(bool hasQuiz READ hasQuiz NOTIFY cardChanged)
    Q_PROPERTY(bool includeHanViet READ includeHanViet NOTIFY cardChanged)
    Q_PROPERTY(bool includeExample READ includeExample NOTIFY cardChanged)
    Q_PROPERTY(bool includeImage READ includeImage NOTIFY cardChanged)
    Q_PROPERTY(QObject *panel READ panel NOTIFY cardChanged)
    Q_PROPERTY(bool composited READ composited NOTIFY compositedChanged)

public:
    static constexpr int snoozeMinutes = 60;
    static constexpr std::chrono::milliseconds quizPause{1400};
    static constexpr std::chrono::milliseconds speechWaitLimit{8000};
    static constexpr std::chrono::milliseconds speechTestInterval{200};
    static constexpr float speechRate = 0.85f;

    // Makes the panel's window for the controller, owned by the maker's side
    // (it must go before the engine it was made on); none when it could not.
    // Called again when the window must be made anew: the earlier window is
    // hidden and not used any more, and the maker's side may drop it then.
    using PanelMaker = std::function<QObject *(PassivePanelController &)>;

    // `settings`, `clock`, `tts` and `images` (when given) must outlive the
    // controller. Hours and days are those of `zone`. With `images`, the card's
    // picture loads through that cache.
    PassivePanelController(SettingsStore &settings, Clock &clock, QTimeZone zone, JapaneseTTS *tts = nullptr,
                           CardImageCache *images = nullptr, QObject *parent = nullptr);
    ~PassivePanelController() override;

    // The maker of the panel's window, used at the first card (and again
    // when the compositing manager came or went since the window was made).
    void setPanelMaker(PanelMaker maker) { m_makePanel = std::move(maker); }

    // Hands the scheduler the stored settings and the due queue and starts its
    // pace (the first card comes one interval later); follows the deck and the
    // settings from then on. `app` must outlive the controller. Only the first
    // call acts.
    void start(AppModel &app);

    bool isPaused() const { return m_paused; }
    bool isShowing() const { return m_showing; }
    int cardNumber() const { return m_cardNumber; }
    // The card shown last (none before the first).
    const std::optional<Card> &card() const { return m_card; }
    QVariantMap cardValue() const;
    // Where the panel loads the card's picture from (empty for none).
    QUrl imageUrl() const { return m_imageUrl; }
    QStringList quizOptions() const { return m_quizOptions.value_or(QStringList()); }
    bool hasQuiz() const { return m_quizOptions.has_value(); }
    bool includeHanViet() const { return m_config.includeHanViet; }
    bool includeExample() const { return m_config.includeExample; }
    bool includeImage() const { return m_config.includeImage; }
    // The panel's window (none before the first card or without a maker).
    QObject *panel() const { return m_panel; }
    // Whether the desktop shows through the panel's transparent corners, as
    // it was when the last card came (learned before the panel's window is
    // made); without it (X11 with no compositing manager) the panel is drawn
    // opaque with square corners, in a window without alpha.
    bool composited() const { return m_composited; }

    // Pauses for an hour (the pause then ends by itself) or resumes at once.
    Q_INVOKABLE void toggleSnooze();
    // Shows the first due card at once, else the sample card.
    Q_INVOKABLE void showNow();
    // Shows `card` in the panel, replacing any card there.
    void present(const Card &card);
    // Hides the panel and cancels its pending close.
    Q_INVOKABLE void dismiss();

    // The panel's actions on the card shown. A grade (1 to 4) is recorded and
    // closes the panel; a quiz answer is recorded as good or again and closes
    // it after the feedback pause; the snooze button pauses (unless paused
    // already) and closes it.
    Q_INVOKABLE void rate(int rating);
    Q_INVOKABLE void answerQuiz(bool correct);
    Q_INVOKABLE void snoozeFromCard();
    // Speaks the card: its reading (else expression) and its example.
    Q_INVOKABLE void speakCard();
    // Whether a quiz choice is the card's meaning (as composed text).
    Q_INVOKABLE bool isRightChoice(const QString &choice) const;

Q_SIGNALS:
    void isPausedChanged();
    void isShowingChanged();
    void cardChanged();
    void compositedChanged();

private:
    friend struct PassivePanelTasks;
    void setPaused(bool paused);
    void setShowing(bool showing);
    // Hands the scheduler the stored settings; while paused, keeps it paused
    // for the rest of the hour.
    void applyStoredConfig();
    void pauseSchedulerForRestOfHour();
    void silenceCard();
    void preparePanel();
    void placeAndShowPanel();
    QStringList cardSpeech() const;

    SettingsStore &m_settings;
    Clock &m_clock;
    JapaneseTTS *m_tts;
    CardImageCache *m_images;
    std::unique_ptr<PassiveScheduler> m_scheduler;
    PanelMaker m_makePanel;
    QPointer<QObject> m_panel;
    bool m_panelTried = false;
    QPointer<AppModel> m_app;
    bool m_started = false;
    bool m_paused = false;
    bool m_showing = false;
    bool m_composited = true;
    // Counts pauses, so that the end of an earlier hour leaves a later pause alone.
    quint64 m_pauseNumber = 0;
    QDateTime m_pausedAt;
    // Counts pending closes: a newer card, close or answer ends an older wait.
    quint64 m_closeNumber = 0;
    int m_cardNumber = 0;
    PassiveConfig m_config;
    std::optional<Card> m_card;
    QUrl m_imageUrl;
    std::optional<QStringList> m_quizOptions;
    // What the card spoke, so that closing it silences only its own speech.
    QStringList m_spoken;
};

} // namespace tanviro
