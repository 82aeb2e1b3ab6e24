/*
 * Shows study cards in a panel window, one at a time, and takes the learner's grade or quiz
 * answer. A card arrives from the scheduler or from showNow and goes through present, which loads
 * the config, prepares the window, fills the card's state and shows it; rate, answerQuiz and the
 * timers lead to dismiss. Delayed work runs in coroutines that are never cancelled: m_closeNumber
 * and m_pauseNumber are raised by each newer event, and a coroutine acts only if its own number is
 * still current. start must run once before the scheduler has cards.
 */
#include "passive/passive_panel_controller.h"

#include "images/card_image_cache.h"
#include "passive/panel_desktops.h"
#include "passive/passive_config_store.h"
#include "passive/passive_notices.h"
#include "passive/passive_panel_rules.h"
#include "passive/passive_scheduler.h"
#include "platform/time/clock.h"
#include "speech/japanese_tts.h"
#include "state/app_model.h"
#include "stores/study_store.h"
#include "text/search_text.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <QWindow>

#include <chrono>

namespace tanviro {

// The controller may be destroyed during any wait, so each task holds a QPointer and tests it
// after every co_await before touching a member.
struct PassivePanelTasks
{
    // Ends the pause of the given number once its hour has passed, unless the
    // learner resumed (or paused again) in between. The scheduler resumes by
    // itself when its own snooze ends.
    static QCoro::Task<void> endPause(QPointer<PassivePanelController> controller, Clock *clock,
                                      quint64 pause)
    {
        auto hour = clock->sleep(std::chrono::minutes(PassivePanelController::snoozeMinutes), controller);
        co_await hour;
        // Pausing, resuming and pausing again raises the number from 0 to 3. The first task holds
        // 1 and does nothing; only the one holding 3 may end the pause.
        if (controller && controller->m_pauseNumber == pause)
            controller->setPaused(false);
    }

    // Closes the card after the display duration unless something newer came.
    static QCoro::Task<void> closeAfter(QPointer<PassivePanelController> controller, Clock *clock,
                                        std::chrono::milliseconds wait, quint64 close)
    {
        auto waiting = clock->sleep(wait, controller);
        co_await waiting;
        if (controller && controller->m_closeNumber == close)
            controller->dismiss();
    }

    // Leaves the quiz's colours on screen, waits (a while at most) for the
    // card's speech to end, then closes the card unless something newer came.
    static QCoro::Task<void> closeAfterAnswer(QPointer<PassivePanelController> controller, Clock *clock,
                                              quint64 close)
    {
        auto pause = clock->sleep(PassivePanelController::quizPause, controller);
        co_await pause;
        auto waited = std::chrono::milliseconds(0);
        // Every condition is tested again after each step, so a newer card or a dismissal ends the
        // polling early. The limit counts only these steps, not the quiz pause before them.
        while (controller && controller->m_closeNumber == close && controller->m_tts &&
               controller->m_tts->isSpeaking() && waited < PassivePanelController::speechWaitLimit) {
            auto step = clock->sleep(PassivePanelController::speechTestInterval, controller);
            co_await step;
            waited += PassivePanelController::speechTestInterval;
        }
        if (controller && controller->m_closeNumber == close)
            controller->dismiss();
    }
};

PassivePanelController::PassivePanelController(SettingsStore &settings, Clock &clock, QTimeZone zone,
                                               JapaneseTTS *tts, CardImageCache *images, QObject *parent)
    : QObject(parent), m_settings(settings), m_clock(clock), m_tts(tts), m_images(images)
{
    QPointer<PassivePanelController> self(this);
    // The scheduler's card goes to the panel from the event loop, never from
    // inside the scheduler's own step.
    auto onCard = [self](const Card &card) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, card] {
                if (self)
                    self->present(card);
            },
            Qt::QueuedConnection);
    };
    // Begins with a default config and an empty queue; start puts in the stored config and the due
    // cards.
    m_scheduler = std::make_unique<PassiveScheduler>(PassiveConfig(), DueQueue(), onCard, m_clock, zone);
}

PassivePanelController::~PassivePanelController() = default;

void PassivePanelController::start(AppModel &app)
{
    if (m_started)
        return;
    m_started = true;
    m_app = &app;
    applyStoredConfig();
    // The queue is filled before scheduling, so the scheduler has the cards when it is started.
    m_scheduler->setQueue(DueQueue(app.dueQueue().ordered(m_clock.now())));
    // The learner may have paused before the start, in which case only the remainder of that pause
    // applies.
    if (m_paused)
        pauseSchedulerForRestOfHour();
    else
        m_scheduler->schedule();
    connect(&app, &AppModel::deckChanged, this,
            [this](const QList<Card> &cards) { m_scheduler->setQueue(DueQueue(cards)); });
    connect(&PassiveNotices::instance(), &PassiveNotices::configChanged, this,
            &PassivePanelController::applyStoredConfig);
}

void PassivePanelController::applyStoredConfig()
{
    m_scheduler->setConfig(PassiveConfigStore::load(m_settings));
    // A config change during a pause must not lengthen it, so the snooze is set again for the time
    // left.
    if (m_paused)
        pauseSchedulerForRestOfHour();
}

void PassivePanelController::pauseSchedulerForRestOfHour()
{
    // Rounded up to whole minutes and at least 1, so the scheduler does not wake before the pause
    // ends. For a pause of 60 minutes, 630 seconds in, 2970 are left and (2970 + 59) / 60 gives
    // 50.
    const qint64 left = qint64(snoozeMinutes) * 60 - m_pausedAt.secsTo(m_clock.now());
    m_scheduler->snooze(std::max<qint64>(1, (left + 59) / 60));
}

void PassivePanelController::toggleSnooze()
{
    // Raised on resuming as well as on pausing, which makes the task of an earlier pause stale.
    ++m_pauseNumber;
    if (m_paused) {
        setPaused(false);
        m_scheduler->schedule();
        return;
    }
    m_pausedAt = m_clock.now();
    setPaused(true);
    m_scheduler->snooze(snoozeMinutes);
    // Dropping the task does not stop it: a QCoro coroutine runs on by itself.
    [[maybe_unused]] auto ending = PassivePanelTasks::endPause(this, &m_clock, m_pauseNumber);
}

// Works during a pause too, as it bypasses the scheduler. Without an app or due cards it shows the
// sample card, which is never graded.
void PassivePanelController::showNow()
{
    if (m_app && !m_app->dueQueue().isEmpty())
        present(m_app->dueQueue().ordered(m_clock.now()).constFirst());
    else
        present(passiveSampleCard(m_clock.now()));
}

void PassivePanelController::present(const Card &card)
{
    // The card on screen goes first, with its speech.
    silenceCard();
    preparePanel();
    // Read afresh for each card, so the image, quiz, duration, position and sound follow the
    // settings at this moment.
    m_config = PassiveConfigStore::load(m_settings);
    m_card = card;
    m_imageUrl = QUrl();
    if (m_config.includeImage && m_app) {
        m_imageUrl = m_app->imageURL(card.imagePath).value_or(QUrl());
        if (m_images)
            m_imageUrl = CardImageCache::source(m_imageUrl);
    }
    // Cleared first, so a card shown with the quiz off does not keep the options of the one
    // before.
    m_quizOptions.reset();
    if (m_config.quizMode) {
        const QList<Card> pool = m_app ? m_app->dueQueue().cards() : QList<Card>();
        m_quizOptions = tanviro::quizOptions(card, m_config.quizChoices, pool, *QRandomGenerator::global());
    }
    ++m_cardNumber;
    // Emitted once the card, image and options are all set, so that listeners do not read a mix of
    // two cards.
    Q_EMIT cardChanged();

    // Taken even when no timer follows, since it also stops the timer of the previous card. A
    // duration of 0 leaves the card up until it is dismissed.
    const quint64 close = ++m_closeNumber;
    if (m_config.dwellSeconds > 0) {
        [[maybe_unused]] auto closing =
            PassivePanelTasks::closeAfter(this, &m_clock, std::chrono::seconds(m_config.dwellSeconds), close);
    }
    placeAndShowPanel();
    setShowing(true);
    if (m_config.soundEnabled)
        speakCard();
}

void PassivePanelController::preparePanel()
{
    // The window's colour, and with it whether its native window has alpha,
    // follows `composited`: it must be right before the native window is made
    // (an X window made with alpha and then drawn without shows nothing). A
    // native window never changes its format, so a change makes a new window.
    const bool composited = windowsComposited();
    const bool changed = composited != m_composited;
    if (changed) {
        m_composited = composited;
        Q_EMIT compositedChanged();
    }
    // An existing panel is replaced only when compositing changed. Without one the factory is
    // called a single time: after a try that gave no panel, later cards do not try again.
    if (!m_makePanel || (m_panel ? !changed : m_panelTried))
        return;
    if (auto *earlier = qobject_cast<QWindow *>(m_panel.data()))
        earlier->hide();
    m_panelTried = true;
    m_panel = m_makePanel(*this);
}

void PassivePanelController::placeAndShowPanel()
{
    auto *window = qobject_cast<QWindow *>(m_panel.data());
    if (!window)
        return;
    // Falls back to the first screen when none is primary; with no screen at all the window keeps
    // its position.
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen && !QGuiApplication::screens().isEmpty())
        screen = QGuiApplication::screens().constFirst();
    if (screen)
        window->setPosition(panelOrigin(m_config.position, screen->availableGeometry()).toPoint());
    // Must come before show, because the window manager reads the property when the window is
    // mapped.
    showOnAllDesktops(*window);
    window->show();
}

void PassivePanelController::dismiss()
{
    // Makes any waiting close task stale, so it cannot close a card shown later.
    ++m_closeNumber;
    silenceCard();
    if (auto *window = qobject_cast<QWindow *>(m_panel.data()))
        window->hide();
    setShowing(false);
}

void PassivePanelController::rate(int rating)
{
    const std::optional<Rating> grade = ratingFromRawValue(rating);
    if (grade && m_card && !isSampleCard(m_card->itemKey) && m_app)
        m_app->recordReview(*m_card, *grade);
    // The card closes even when the rating is not a known grade or the card is the sample; only
    // the recording is skipped.
    dismiss();
}

void PassivePanelController::answerQuiz(bool correct)
{
    if (m_card && !isSampleCard(m_card->itemKey) && m_app)
        m_app->recordReview(*m_card, correct ? Rating::good : Rating::again);
    // The raised number stops the display timer, so the card stays long enough to show the
    // answer's colours.
    [[maybe_unused]] auto closing = PassivePanelTasks::closeAfterAnswer(this, &m_clock, ++m_closeNumber);
}

void PassivePanelController::snoozeFromCard()
{
    // An active pause is left as it is, because toggling would end it.
    if (!m_paused)
        toggleSnooze();
    dismiss();
}

QStringList PassivePanelController::cardSpeech() const
{
    if (!m_card)
        return {};
    QStringList texts{passiveSpokenWord(*m_card)};
    if (m_card->exampleJa && !m_card->exampleJa->isEmpty())
        texts.append(*m_card->exampleJa);
    return texts;
}

void PassivePanelController::speakCard()
{
    if (!m_tts || !m_card)
        return;
    // Remembered so that silenceCard can tell this card's speech from another screen's.
    m_spoken = cardSpeech();
    m_tts->speakSequence(m_spoken, speechRate, false);
}

bool PassivePanelController::isRightChoice(const QString &choice) const
{
    // Compared with sameText, not by exact equality, against the meaning of the card on screen.
    return m_card && sameText(choice, m_card->meaning);
}

void PassivePanelController::silenceCard()
{
    // Another screen may speak by now: only the card's own speech stops.
    if (m_tts && m_tts->isSpeaking() && m_spoken.contains(m_tts->speakingTextOrEmpty()))
        m_tts->stop();
    m_spoken.clear();
}

QVariantMap PassivePanelController::cardValue() const
{
    if (!m_card)
        return {};
    QVariantMap value = StudyStore::cardValue(*m_card);
    // An empty translation still takes its line under the example.
    value.insert(QStringLiteral("hasExampleVi"), m_card->exampleVi.has_value());
    return value;
}

void PassivePanelController::setPaused(bool paused)
{
    // Signals only a real change, so ending a pause that is already over is harmless.
    if (m_paused == paused)
        return;
    m_paused = paused;
    Q_EMIT isPausedChanged();
}

void PassivePanelController::setShowing(bool showing)
{
    if (m_showing == showing)
        return;
    m_showing = showing;
    Q_EMIT isShowingChanged();
}

} // namespace tanviro
