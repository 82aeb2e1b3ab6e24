#pragma once

#include "platform/notifications/notification_center.h"

#include <QDBusConnection>
#include <QHash>
#include <QMap>

#include <optional>

namespace tanviro {

struct AppPaths;
class WallAlarm;

// Local notifications on Linux: freedesktop Notifications over D-Bus, with a
// plan of pending requests of our own, kept in a JSON file (the data folder's
// "notification_plan.json") and fired by the running application with one
// alarm for the next due time.
//
// - Every D-Bus call is asynchronous. A server counts as authorization: when
//   one answers GetCapabilities the status is authorized, else denied. There is
//   no prompt.
// - At creation the kept plan is read; requests whose time passed while the
//   application was closed are dropped unshown. An alarm that wakes late
//   shows only the latest due request and drops the earlier ones.
// - Shown notifications carry the category's buttons and "default"; their
//   answers (ActionInvoked, a NotificationClosed dismissed by the learner) of
//   this run become responded(); answers to notifications of an earlier run
//   or another program are ignored.
// - Texts go out as plain text, escaped when the server reads body markup.
//   An attachment becomes the "image-path" hint; a request without sound gets
//   "suppress-sound". Attachment files are removed when their request leaves
//   the plan unshown or their notification closes.
// GUI thread. The alarm must outlive the centre.
class DBusNotificationCenter final : public NotificationCenter
{
    Q_OBJECT

public:
    DBusNotificationCenter(QDBusConnection bus, QString planFile, WallAlarm &alarm,
                           QObject *parent = nullptr);
    // Writes a changed plan now and removes the attachment files of the
    // notifications shown in this run (their answers would be ignored later).
    ~DBusNotificationCenter() override;

    // "notification_plan.json" in the application's data folder.
    static QString planFileIn(const AppPaths &paths);

    void setCategoryActions(const QString &category, const QList<Action> &actions) override;
    QCoro::Task<NotificationAuthorization> authorizationStatus() override;
    QCoro::Task<bool> requestAuthorization() override;
    QList<NotificationRequest> pendingRequests() const override { return m_plan; }
    bool add(const NotificationRequest &request) override;
    void removePending(const QStringList &identifiers) override;
    void removeAllPending() override;
    void removeDelivered(const QStringList &identifiers) override;

private slots:
    void onActionInvoked(uint id, const QString &actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    struct Shown
    {
        NotificationRequest request;
        bool answered = false;
    };

    QCoro::Task<std::optional<QStringList>> capabilities();
    QCoro::Task<void> show(NotificationRequest request);
    void onAlarm();
    void loadPlan();
    void planChanged();
    void savePlan();
    void rearm();
    void forgetShown(uint id);

    QDBusConnection m_bus;
    QString m_planFile;
    WallAlarm &m_alarm;
    QList<NotificationRequest> m_plan; // ordered by fireAt, then by insertion
    QHash<uint, Shown> m_shown;
    QMap<QString, QList<Action>> m_categories;
    bool m_bodyMarkup = false;
    bool m_saveQueued = false;
};

} // namespace tanviro
