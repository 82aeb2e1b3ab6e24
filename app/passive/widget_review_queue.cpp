/*
 * Stores grades as elements of one JSON array, which append() rewrites with one more and drain()
 * empties. Both read the file through read(), and the ReadState it reports decides whether the
 * file is set aside first. The grades live only in the file, so two queues on the same path see
 * the same ones.
 */
#include "passive/widget_review_queue.h"

#include "coding/decode_error.h"
#include "coding/json_fields.h"
#include "coding/json_salvage.h"
#include "passive/shared_file_lock.h"
#include "platform/files/app_paths.h"
#include "platform/files/file_problems.h"

#include <QFile>

#include <nlohmann/json.hpp>

namespace tanviro {

namespace {

// Shared by encode() and decode(), which must agree on the unit.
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

WidgetReviewQueue::WidgetReviewQueue(QString filePath, FileProblems *problems,
                                     std::chrono::milliseconds lockWait)
    : m_filePath(std::move(filePath)), m_problems(problems), m_lockWait(lockWait)
{}

WidgetReviewQueue WidgetReviewQueue::in(const AppPaths &paths, FileProblems *problems)
{
    // Without this check an empty folder would give "/widget_reviews.json", a path at the file
    // system's root.
    if (paths.sharedDir.isEmpty())
        return WidgetReviewQueue(QString(), problems);
    return WidgetReviewQueue(paths.sharedDir + QStringLiteral("/widget_reviews.json"), problems);
}

QList<WidgetReview> WidgetReviewQueue::read(ReadState *state) const
{
    ReadState found = ReadState::decoded;
    QList<WidgetReview> list;
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that exists but won't open counts as damaged, so append() doesn't take it for an
        // empty queue.
        found = file.exists() ? ReadState::damaged : ReadState::missing;
    } else {
        const QByteArray bytes = file.readAll();
        // With exceptions off, a syntax error gives a discarded value, which is not an array.
        // Broken text, an empty file and valid JSON of another kind therefore all take the branch
        // below.
        auto elements = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
        if (!elements.is_array()) {
            // Cut short, a broken byte, not an array: the whole grades it holds.
            found = ReadState::damaged;
            elements = wholeArrayElements(bytes).value_or(nlohmann::json::array());
        }
        for (const auto &element : elements) {
            // Caught for each element, so one bad record costs only itself and the loop goes on to
            // the next.
            try {
                list.append(decode(element));
            } catch (const std::exception &) {
                found = ReadState::damaged;
            }
        }
    }
    if (state)
        *state = found;
    return list;
}

void WidgetReviewQueue::append(const WidgetReview &review) const
{
    if (m_filePath.isEmpty())
        return;
    SharedFileLock lock(m_filePath, m_lockWait);
    ReadState state = ReadState::missing;
    QList<WidgetReview> list = read(&state);
    // Must come before the write, which would otherwise replace the damaged bytes.
    if (state == ReadState::damaged)
        setAsideUnreadable(m_filePath, m_problems);
    list.append(review);
    nlohmann::json array = nlohmann::json::array();
    for (const WidgetReview &item : list)
        array.push_back(encode(item));
    const std::string text = array.dump();
    writeFileAtomically(m_filePath, QByteArray(text.data(), static_cast<qsizetype>(text.size())), m_problems);
}

QList<WidgetReview> WidgetReviewQueue::drain() const
{
    if (m_filePath.isEmpty())
        return {};
    SharedFileLock lock(m_filePath, m_lockWait);
    // Without it, a grade appended between the read and the removal would go
    // with the file unread.
    if (!lock.isLocked())
        return {};
    ReadState state = ReadState::missing;
    QList<WidgetReview> list = read(&state);
    // Damage is checked before emptiness, so a file that yields no grade, such as "{}", is set
    // aside too.
    if (state == ReadState::damaged)
        setAsideUnreadable(m_filePath, m_problems);
    else if (!list.isEmpty())
        QFile::remove(m_filePath);
    return list;
}

QList<WidgetReview> WidgetReviewQueue::pending() const
{
    if (m_filePath.isEmpty())
        return {};
    // Needs no lock: writers replace the file in one step, so this sees either the old array or
    // the new one.
    return read();
}

} // namespace tanviro
