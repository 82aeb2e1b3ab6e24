#pragma once

#include "models/card.h"
#include "models/rating.h"
#include "passive/passive_config.h"
#include "platform/notifications/notification_center.h"
#include "scheduling/due_queue.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimeZone>

#include <functional>

namespace tanviro {

class BridgeCalls;
class Clock;
class PassiveSnapshot;

// Passive mode's link to local notifications: plans up to 64 notifications,
// each showing one card of the deck in due order at the times of
// PassiveSchedule::times, with two grade buttons ("Forgot", "Remembered").
// A click on a notification announces the card (PassiveNotices::cardTapped);
// a button reviews the card in the vault and then tells onRate.
//
// The application makes one notifier at start, over its notification centre;
// making it registers the buttons and starts listening to the centre's
// answers. GUI thread; the centre, snapshot, clock and bridge must outlive it.
// Nothing fails: platform failures are absorbed as below. Logs
// "notifier: authStatus=%ld" and "notifier: %ld cards, %ld times".
class PassiveNotifier final : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *categoryId = "PASSIVE_CARD";
    static constexpr const char *actionGood = "PASSIVE_GOOD";
    static constexpr const char *actionAgain = "PASSIVE_AGAIN";
    static constexpr qsizetype planSize = 64;

    PassiveNotifier(NotificationCenter &center, const PassiveSnapshot &snapshot, Clock &clock, QTimeZone zone,
                    BridgeCalls &bridge, QObject *parent = nullptr);

    // Whether the last permission check found notifications authorized.
    bool authorized() const { return m_authorized; }

    // Told on the GUI thread about every grade given with a notification
    // button, after the vault review was attempted.
    std::function<void(const QString &itemKey, Rating rating)> onRate;

    QCoro::Task<bool> requestAuthorization();
    // Reads the present permission without asking, and logs it.
    QCoro::Task<bool> refreshAuthorization();
    // Replaces the pending "passive-" requests with a plan for `deck`.
    QCoro::Task<void> reschedule(DueQueue deck, PassiveConfig config);
    // Removes every pending request, passive or not; shown ones stay.
    void cancel();

    // The request for one card, without identifier, time and "fireIndex". An
    // image becomes a copy in the temporary folder ("passive-att-<UUID>.<ext>")
    // that the centre takes over.
    static NotificationRequest content(const Card &card, const PassiveConfig &config,
                                       const PassiveSnapshot &snapshot);

    // Answers the learner's response to a shown notification.
    void didReceive(const NotificationResponse &response);

private:
    NotificationCenter &m_center;
    const PassiveSnapshot &m_snapshot;
    Clock &m_clock;
    QTimeZone m_zone;
    BridgeCalls &m_bridge;
    bool m_authorized = false;
    quint64 m_planGeneration = 0;
};

} // namespace tanviro
