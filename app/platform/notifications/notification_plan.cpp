/*
 * Turns a list of notification requests into a JSON array of objects and back. Both directions
 * share the key names and the date format, so a change to one must be made in the other. Decoding
 * is all or nothing: the first bad entry rejects the whole list.
 */
#include "platform/notifications/notification_plan.h"

#include "coding/decode_error.h"
#include "coding/json_fields.h"

namespace tanviro::NotificationPlan {

namespace {

constexpr DateStrategy kDates = DateStrategy::secondsSince1970;

} // namespace

// Some keys are shorter than their fields ("category", "thread", "attachment"), and decode()
// requires every one of them, so a key added there makes plans written earlier unreadable. An
// empty list becomes "[]".
QByteArray encode(const QList<NotificationRequest> &plan)
{
    nlohmann::json array = nlohmann::json::array();
    for (const NotificationRequest &r : plan) {
        array.push_back(nlohmann::json{
            {"identifier", json::text(r.identifier)},
            {"fireAt", json::date(r.fireAt, kDates)},
            {"title", json::text(r.title)},
            {"body", json::text(r.body)},
            {"category", json::text(r.categoryIdentifier)},
            {"thread", json::text(r.threadIdentifier)},
            {"sound", r.sound},
            {"attachment", json::text(r.attachmentPath)},
            {"userInfo", r.userInfo},
        });
    }
    const std::string text = array.dump();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<QList<NotificationRequest>> decode(const QByteArray &bytes)
{
    // With exceptions switched off, a syntax error yields a discarded value, which is not an
    // array, so broken text and a wrong top-level type end in the same test.
    const auto parsed = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (!parsed.is_array())
        return std::nullopt;
    QList<NotificationRequest> plan;
    try {
        for (const auto &item : parsed) {
            const auto &o = json::requireObject(item, "request");
            NotificationRequest r;
            r.identifier = json::requireString(o, "identifier");
            r.fireAt = json::requireDate(o, "fireAt", kDates);
            r.title = json::requireString(o, "title");
            r.body = json::requireString(o, "body");
            r.categoryIdentifier = json::requireString(o, "category");
            r.threadIdentifier = json::requireString(o, "thread");
            r.sound = json::requireBool(o, "sound");
            r.attachmentPath = json::requireString(o, "attachment");
            // An empty object is accepted, but a missing key or another type is thrown as a decode
            // error and ends in the catch below, like a bad field.
            const auto info = o.find("userInfo");
            if (info == o.end() || !info->is_object())
                throw RecordDecodeError("expected an object", "userInfo");
            r.userInfo = *info;
            plan.append(r);
        }
    } catch (const RecordDecodeError &) {
        return std::nullopt;
    }
    return plan;
}

} // namespace tanviro::NotificationPlan
