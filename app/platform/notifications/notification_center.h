#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace tanviro {

// One planned local notification: shown once at fireAt.
struct NotificationRequest
{
    QString identifier;
    QDateTime fireAt;
    QString title;
    QString body; // plain text
    QString categoryIdentifier;
    QString threadIdentifier;
    bool sound = false;
    // An image file the centre takes over (it removes the file when the
    // request leaves the plan unshown or its notification closes); empty for none.
    QString attachmentPath;
    nlohmann::json userInfo = nlohmann::json::object();

    friend bool operator==(const NotificationRequest &, const NotificationRequest &) = default;
};

// The learner's answer to a shown notification.
struct NotificationResponse
{
    QString requestIdentifier;
    nlohmann::json userInfo;
    QString actionIdentifier; // a category action, defaultAction or dismissAction
};

// Authorization as the notifier counts it.
enum class NotificationAuthorization { notDetermined = 0, denied = 1, authorized = 2 };

// The local-notification facility: a plan of pending requests, the shown
// notifications, their buttons and the learner's answers. GUI thread.
class NotificationCenter : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *defaultAction = "default";
    static constexpr const char *dismissAction = "dismiss";

    using QObject::QObject;

    // The buttons of a category: action identifiers with their titles, in order.
    struct Action
    {
        QString identifier;
        QString title;
    };
    virtual void setCategoryActions(const QString &category, const QList<Action> &actions) = 0;

    // Whether notifications can be shown now; never prompts the learner.
    virtual QCoro::Task<NotificationAuthorization> authorizationStatus() = 0;
    // Asks for permission where the platform prompts; answers granted or not.
    virtual QCoro::Task<bool> requestAuthorization() = 0;

    virtual QList<NotificationRequest> pendingRequests() const = 0;
    // Adds (or replaces, by identifier) a pending request; false when it could
    // not be kept.
    virtual bool add(const NotificationRequest &request) = 0;
    virtual void removePending(const QStringList &identifiers) = 0;
    virtual void removeAllPending() = 0;
    // Closes shown notifications of these request identifiers.
    virtual void removeDelivered(const QStringList &identifiers) = 0;

signals:
    void responded(const tanviro::NotificationResponse &response);
};

} // namespace tanviro
