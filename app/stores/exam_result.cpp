/*
 * Turns one finished exam into its history record and back, and works out its percentage. Reading
 * and writing share one field table and one date form, so a record written here reads back with
 * the same keys. The percentage is computed from the counts on each call.
 */
#include "stores/exam_result.h"

#include <algorithm>
#include <limits>

namespace tanviro {

namespace wire {

template <> struct Coder<QUuid>
{
    static QUuid read(const nlohmann::json &value, const Context &context)
    {
        const QUuid id = QUuid::fromString(Coder<QString>::read(value, context));
        // QUuid::fromString gives a null id for text it can't parse and doesn't throw, so the null
        // test turns bad text into a decode error.
        if (id.isNull())
            throw RecordDecodeError("invalid UUID: " + value.get<std::string>());
        return id;
    }
    static nlohmann::ordered_json write(const QUuid &value, const Context &)
    {
        return value.toString(QUuid::WithoutBraces).toLower().toStdString();
    }
};

} // namespace wire

namespace {

auto resultFields()
{
    using R = ExamResult;
    using wire::field;
    return std::tuple{field("id", &R::id),
                      field("level", &R::level),
                      field("taskFilter", &R::taskFilter),
                      field("correct", &R::correct),
                      field("total", &R::total),
                      field("seconds", &R::seconds),
                      field("perTask", &R::perTask),
                      field("finishedAt", &R::finishedAt)};
}

} // namespace

qint64 ExamResult::percent() const
{
    if (total <= 0)
        return 0;
    // Below this bound correct * 100 can't overflow, so whole-number division is exact: 2 of 3
    // gives 200 / 3 = 66.
    constexpr qint64 safe = std::numeric_limits<qint64>::max() / 100;
    if (correct > -safe && correct < safe)
        return correct * 100 / total;
    // Counts no exam has, read from an edited file: no overflow either.
    const long double exact = static_cast<long double>(correct) * 100 / static_cast<long double>(total);
    constexpr auto low = static_cast<long double>(std::numeric_limits<qint64>::min());
    // Half the maximum, because the maximum itself may round up to 2^63 as a floating-point
    // number, and casting that back to qint64 is undefined.
    constexpr auto high = static_cast<long double>(std::numeric_limits<qint64>::max() / 2);
    return static_cast<qint64>(std::clamp(exact, low, high));
}

ExamResult ExamResult::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<ExamResult>(json, {DateStrategy::secondsSince1970}, resultFields());
}

nlohmann::ordered_json ExamResult::toJson() const
{
    return wire::encodeObject(*this, {DateStrategy::secondsSince1970}, resultFields());
}

} // namespace tanviro
