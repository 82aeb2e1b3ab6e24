#include "passive/widget_review_queue.h"

#include "coding/decode_error.h"
#include "coding/json_fields.h"
#include "passive/shared_file_lock.h"
#include "platform/files/app_paths.h"
#include "platform/files/atomic_file.h"

#include <QFile>

#include <nlohmann/json.hpp>

namespace tanviro {

namespace {

constexpr DateStrategy kQueueDates = DateStrategy::secondsSince1970;

nlohmann::json encode(const WidgetReview &review)
{
    return nlohmann::json{{"itemKey", json::text(review.itemKey)},
                          {"rating", review.rating},
                          {"at", json::date(review.at, kQueueDates)}};
}

WidgetReview decode(const nlohmann::json &value)
{
    const nlohmann::json &object = json::requireObject(value, "widget review");
    return WidgetReview{json::requireString(object, "itemKey"), json::requireInt(object, "rating"),
                        json::requireDate(object, "at", kQueueDates)};
}

} // namespace

WidgetReviewQueue::WidgetReviewQueue(QString filePath) : m_filePath(std::move(filePath)) {}

WidgetReviewQueue WidgetReviewQueue::in(const AppPaths &paths)
{
    if (paths.sharedDir.isEmpty())
        return WidgetReviewQueue(QString());
    return WidgetReviewQueue(paths.sharedDir + QStringLiteral("/widget_reviews.json"));
}

QList<WidgetReview> WidgetReviewQueue::read(ReadState *state) const
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (state)
            *state = file.exists() ? ReadState::undecodable : ReadState::missing;
        return {};
    }
    const QByteArray bytes = file.readAll();
    const auto parsed = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    QList<WidgetReview> list;
    try {
        if (!parsed.is_array())
            throw RecordDecodeError("expected an array");
        for (const auto &item : parsed)
            list.append(decode(item));
    } catch (const RecordDecodeError &) {
        if (state)
            *state = ReadState::undecodable;
        return {};
    }
    if (state)
        *state = ReadState::decoded;
    return list;
}

void WidgetReviewQueue::append(const WidgetReview &review) const
{
    if (m_filePath.isEmpty())
        return;
    SharedFileLock lock(m_filePath);
    ReadState state = ReadState::missing;
    QList<WidgetReview> list = read(&state);
    if (state == ReadState::undecodable && QFile::exists(m_filePath))
        setAsideUnreadable(m_filePath);
    list.append(review);
    nlohmann::json array = nlohmann::json::array();
    for (const WidgetReview &item : list)
        array.push_back(encode(item));
    const std::string text = array.dump();
    writeFileAtomically(m_filePath, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

QList<WidgetReview> WidgetReviewQueue::drain() const
{
    if (m_filePath.isEmpty())
        return {};
    SharedFileLock lock(m_filePath);
    QList<WidgetReview> list = read();
    if (!list.isEmpty())
        QFile::remove(m_filePath);
    return list;
}

QList<WidgetReview> WidgetReviewQueue::pending() const
{
    if (m_filePath.isEmpty())
        return {};
    return read();
}

} // namespace tanviro
