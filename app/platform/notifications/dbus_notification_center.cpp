/*
 * Keeps a time-sorted list of pending requests with one alarm set for its head, and a table of
 * notifications on screen keyed by the id the server gave them. Changes to the list go through
 * planChanged(), which queues one write of the plan file and sets the alarm again. When the alarm
 * fires, onAlarm() takes the due requests off the list and hands the latest to show(), a coroutine
 * that files it in the table once the server has replied. The two D-Bus signals then look their id
 * up there, and ids not found are ignored.
 */
#include "platform/notifications/dbus_notification_center.h"

#include "platform/files/app_paths.h"
#include "platform/files/atomic_file.h"
#include "platform/notifications/notification_plan.h"
#include "platform/time/wall_alarm.h"

#include <QCoroDBusPendingCall>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace tanviro {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
constexpr int kCallTimeoutMs = 5000;
// The reason code the freedesktop specification gives a notification dismissed by the user; 1 is
// expiry and 3 a CloseNotification call.
constexpr uint kClosedByLearner = 2;

QDBusMessage call(const QString &method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

void removeAttachment(const NotificationRequest &request)
{
    if (!request.attachmentPath.isEmpty())
        QFile::remove(request.attachmentPath);
}

} // namespace

DBusNotificationCenter::DBusNotificationCenter(QDBusConnection bus, QString planFile, WallAlarm &alarm,
                                               QObject *parent)
    : NotificationCenter(parent), m_bus(std::move(bus)), m_planFile(std::move(planFile)), m_alarm(alarm)
{
    // Qt finds these two slots by their text signatures at run time, so renaming one or changing
    // its argument types still compiles but stops the answers from arriving.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
    // Connected before loadPlan(), which may already arm the alarm.
    connect(&m_alarm, &WallAlarm::fired, this, &DBusNotificationCenter::onAlarm);
    loadPlan();
}

DBusNotificationCenter::~DBusNotificationCenter()
{
    // The alarm outlives this object, so it must not stay armed for a plan nobody serves. The
    // queued write dies with this object as its timer context, so a pending one is made here.
    m_alarm.disarm();
    if (m_saveQueued)
        savePlan();
    for (const Shown &shown : std::as_const(m_shown))
        removeAttachment(shown.request);
}

QString DBusNotificationCenter::planFileIn(const AppPaths &paths)
{
    return paths.supportDir + QStringLiteral("/notification_plan.json");
}

void DBusNotificationCenter::setCategoryActions(const QString &category, const QList<Action> &actions)
{
    m_categories.insert(category, actions);
}

QCoro::Task<std::optional<QStringList>> DBusNotificationCenter::capabilities()
{
    // The object may be destroyed while the call is under way; the coroutine still resumes, so
    // members are reached through this pointer after the wait.
    QPointer<DBusNotificationCenter> self(this);
    const QDBusPendingCall pending = m_bus.asyncCall(call(QStringLiteral("GetCapabilities")), kCallTimeoutMs);
    co_await pending;
    const QDBusPendingReply<QStringList> reply(pending);
    if (!reply.isValid())
        co_return std::nullopt;
    if (DBusNotificationCenter *center = self.data())
        center->m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
    co_return reply.value();
}

QCoro::Task<NotificationAuthorization> DBusNotificationCenter::authorizationStatus()
{
    auto caps = capabilities();
    const auto answer = co_await caps;
    co_return answer ? NotificationAuthorization::authorized : NotificationAuthorization::denied;
}

QCoro::Task<bool> DBusNotificationCenter::requestAuthorization()
{
    auto status = authorizationStatus();
    co_return (co_await status) == NotificationAuthorization::authorized;
}

// Returns false for an invalid time, which has no place in the order. A request with the same
// identifier is taken out first, so identifiers stay unique in the plan.
bool DBusNotificationCenter::add(const NotificationRequest &request)
{
    if (!request.fireAt.isValid())
        return false;
    removePending({request.identifier});
    // upper_bound puts the request behind those of equal time: with 9:00, 10:00 and 10:00 planned,
    // a new 10:00 goes to index 3. This keeps the order by time, then by insertion.
    const auto at = std::upper_bound(
        m_plan.begin(), m_plan.end(), request.fireAt,
        [](const QDateTime &when, const NotificationRequest &other) { return when < other.fireAt; });
    m_plan.insert(at, request);
    planChanged();
    return true;
}

void DBusNotificationCenter::removePending(const QStringList &identifiers)
{
    // The stable partition keeps the remaining requests in time order, which rearm() and onAlarm()
    // rely on, and gathers the removed ones at the end so that their attachments can be deleted
    // before the erase.
    const auto gone = std::stable_partition(m_plan.begin(), m_plan.end(), [&](const NotificationRequest &r) {
        return !identifiers.contains(r.identifier);
    });
    if (gone == m_plan.end())
        return;
    std::for_each(gone, m_plan.end(), removeAttachment);
    m_plan.erase(gone, m_plan.end());
    planChanged();
}

void DBusNotificationCenter::removeAllPending()
{
    if (m_plan.isEmpty())
        return;
    std::for_each(m_plan.begin(), m_plan.end(), removeAttachment);
    m_plan.clear();
    planChanged();
}

void DBusNotificationCenter::removeDelivered(const QStringList &identifiers)
{
    // The ids are collected first because forgetShown() erases from the table this loop walks.
    QList<uint> closing;
    for (auto it = m_shown.cbegin(); it != m_shown.cend(); ++it) {
        if (identifiers.contains(it->request.identifier))
            closing.append(it.key());
    }
    for (uint id : closing) {
        QDBusMessage message = call(QStringLiteral("CloseNotification"));
        message << id;
        m_bus.asyncCall(message, kCallTimeoutMs);
        // Forgotten without waiting for the server, so the NotificationClosed signal that follows
        // finds no entry and is not reported as an answer.
        forgetShown(id);
    }
}

void DBusNotificationCenter::onAlarm()
{
    const QDateTime now = m_alarm.now();
    // Finds the end of the due part. With 8:00, 9:00 and 10:00 planned and the clock at 9:30 it
    // points at 10:00: 8:00 is dropped, 9:00 is shown and 10:00 stays. If it points at the
    // beginning nothing is due yet, and the alarm is set again.
    const auto firstLater = std::find_if(m_plan.begin(), m_plan.end(),
                                         [&now](const NotificationRequest &r) { return r.fireAt > now; });
    if (firstLater == m_plan.begin()) {
        rearm();
        return;
    }
    // Only the latest of the requests that came due is shown: an alarm that
    // wakes late (after a suspend) must not let a burst of old cards out.
    const NotificationRequest latest = *(firstLater - 1);
    std::for_each(m_plan.begin(), firstLater - 1, removeAttachment);
    m_plan.erase(m_plan.begin(), firstLater);
    planChanged();
    show(latest);
}

// The request is taken by value because the coroutine outlives the caller's variable. By now it
// has left the plan, so each way out must either delete its attachment or pass it to m_shown.
QCoro::Task<void> DBusNotificationCenter::show(NotificationRequest request)
{
    QPointer<DBusNotificationCenter> self(this);
    // Awaited for its effect on m_bodyMarkup, which decides the escaping below. If the server does
    // not answer, the last known value is used and the notification is still sent.
    auto caps = capabilities();
    co_await caps;
    if (!self) {
        removeAttachment(request);
        co_return;
    }
    // The protocol takes actions as one flat list of alternating identifiers and titles, so each
    // action adds exactly two entries.
    QStringList actions;
    for (const Action &action : m_categories.value(request.categoryIdentifier))
        actions << action.identifier << action.title;
    actions << QString::fromLatin1(defaultAction) << QString();
    QVariantMap hints;
    if (!request.attachmentPath.isEmpty() && QFile::exists(request.attachmentPath))
        hints.insert(QStringLiteral("image-path"), QUrl::fromLocalFile(request.attachmentPath).toString());
    if (!request.sound)
        hints.insert(QStringLiteral("suppress-sound"), true);
    const QString body = m_bodyMarkup ? request.body.toHtmlEscaped() : request.body;

    QDBusMessage message = call(QStringLiteral("Notify"));
    // Argument order and types form the Notify signature, hence the explicit casts: application
    // name, id to replace (0 for none), icon, summary, body, actions, hints, and a timeout of -1
    // for the server's own default.
    message << QStringLiteral("Tanviro") << uint(0) << QString() << request.title << body << actions << hints
            << int(-1);
    const QDBusPendingCall pending = m_bus.asyncCall(message, kCallTimeoutMs);
    co_await pending;
    const QDBusPendingReply<uint> reply(pending);
    DBusNotificationCenter *center = self.data();
    if (!center || !reply.isValid()) {
        removeAttachment(request);
        co_return;
    }
    center->m_shown.insert(reply.value(), Shown{std::move(request), false});
}

void DBusNotificationCenter::onActionInvoked(uint id, const QString &actionKey)
{
    const auto it = m_shown.find(id);
    if (it == m_shown.end() || it->answered)
        return;
    // Marked before the signal goes out, so that the close which usually follows a click is not
    // reported as a dismissal too. The entry stays until that close, and further actions on it are
    // ignored.
    it->answered = true;
    const NotificationResponse response{it->request.identifier, it->request.userInfo, actionKey};
    emit responded(response);
}

void DBusNotificationCenter::onNotificationClosed(uint id, uint reason)
{
    const auto it = m_shown.find(id);
    if (it == m_shown.end())
        return;
    // Both values are taken before forgetShown() invalidates the iterator. Expiry or a close by a
    // program removes the entry without a response.
    const bool dismissed = reason == kClosedByLearner && !it->answered;
    const NotificationResponse response{it->request.identifier, it->request.userInfo,
                                        QString::fromLatin1(dismissAction)};
    forgetShown(id);
    if (dismissed)
        emit responded(response);
}

void DBusNotificationCenter::forgetShown(uint id)
{
    const auto it = m_shown.find(id);
    if (it == m_shown.end())
        return;
    removeAttachment(it->request);
    m_shown.erase(it);
}

void DBusNotificationCenter::loadPlan()
{
    QFile file(m_planFile);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const auto plan = NotificationPlan::decode(file.readAll());
    file.close();
    if (!plan) {
        // A plan that cannot be decoded is moved out of the way and the centre starts with an
        // empty one.
        setAsideUnreadable(m_planFile);
        return;
    }
    // Times that passed while the application was closed are dropped unshown.
    const QDateTime now = m_alarm.now();
    for (const NotificationRequest &request : *plan) {
        if (request.fireAt > now)
            m_plan.append(request);
        else
            removeAttachment(request);
    }
    // Later code expects time order, whatever order the file had; the stable sort keeps the file's
    // order among equal times.
    std::stable_sort(
        m_plan.begin(), m_plan.end(),
        [](const NotificationRequest &a, const NotificationRequest &b) { return a.fireAt < b.fireAt; });
    // A smaller size means that some requests were dropped, so the file is rewritten at once
    // without them.
    if (m_plan.size() != plan->size())
        savePlan();
    rearm();
}

void DBusNotificationCenter::planChanged()
{
    // Many changes in a row (a whole new plan) are written once.
    if (!m_saveQueued) {
        m_saveQueued = true;
        // Runs when control is back in the event loop. Replacing a request calls planChanged()
        // twice, in removePending() and in add(), yet causes one write.
        QTimer::singleShot(0, this, [this] {
            if (m_saveQueued)
                savePlan();
        });
    }
    rearm();
}

void DBusNotificationCenter::savePlan()
{
    // Cleared first, so every way out counts as saved. Without a file name the plan lives in
    // memory alone, and an empty plan is stored as no file at all.
    m_saveQueued = false;
    if (m_planFile.isEmpty())
        return;
    if (m_plan.isEmpty()) {
        QFile::remove(m_planFile);
        return;
    }
    writeFileAtomically(m_planFile, NotificationPlan::encode(m_plan));
}

void DBusNotificationCenter::rearm()
{
    // The first request is the next one due because the plan is sorted, so one alarm serves them
    // all.
    if (m_plan.isEmpty())
        m_alarm.disarm();
    else
        m_alarm.arm(m_plan.first().fireAt);
}

} // namespace tanviro
