/*
 * Maps a grade to its number, button label and service name, and words the waiting time until the
 * next review. Numbers from outside enter through ratingFromRawValue, which the JSON reader also
 * uses, so the range of valid grades is checked in one place. Labels are stored as untranslated
 * keys and looked up under the context "Rating" at each call.
 */
#include "models/rating.h"

#include "coding/wire_json.h"

#include <QCoreApplication>

namespace tanviro {

std::optional<Rating> ratingFromRawValue(qint64 raw)
{
    // Checked at full width before the cast narrows to int: 4294967297 would otherwise be cut down
    // to 1 and pass as a grade.
    if (raw < 1 || raw > 4)
        return std::nullopt;
    return static_cast<Rating>(raw);
}

const char *ratingLabelKey(Rating rating)
{
    switch (rating) {
    case Rating::again:
        return QT_TRANSLATE_NOOP("Rating", "Forgot");
    case Rating::hard:
        return QT_TRANSLATE_NOOP("Rating", "Hard");
    case Rating::good:
        return QT_TRANSLATE_NOOP("Rating", "Remembered");
    case Rating::easy:
        return QT_TRANSLATE_NOOP("Rating", "Easy");
    }
    return "";
}

QString ratingLabel(Rating rating)
{
    return QCoreApplication::translate("Rating", ratingLabelKey(rating));
}

QString ratingServiceName(Rating rating)
{
    switch (rating) {
    case Rating::again:
        return QStringLiteral("again");
    case Rating::hard:
        return QStringLiteral("hard");
    case Rating::good:
        return QStringLiteral("good");
    case Rating::easy:
        return QStringLiteral("easy");
    }
    return {};
}

QString formatInterval(qint64 days)
{
    // The number goes in after translation, so a translated text can place %lld where its grammar
    // needs it.
    const auto withNumber = [](const char *key, qint64 n) {
        return QCoreApplication::translate("Rating", key).replace(QLatin1String("%lld"), QString::number(n));
    };
    if (days < 1)
        return QCoreApplication::translate("Rating", "< 1 day");
    if (days == 1)
        return QCoreApplication::translate("Rating", "1 day");
    if (days < 30)
        return withNumber(QT_TRANSLATE_NOOP("Rating", "%lld days"), days);
    // Integer division drops the remainder: 89 days give 2 and 364 give 12, while 365 already
    // falls through to years.
    if (days < 365)
        return withNumber(QT_TRANSLATE_NOOP("Rating", "%lld months"), days / 30);
    return withNumber(QT_TRANSLATE_NOOP("Rating", "%lld years"), days / 365);
}

void to_json(nlohmann::json &out, Rating rating)
{
    out = ratingRawValue(rating);
}

void from_json(const nlohmann::json &in, Rating &rating)
{
    const qint64 raw = wire::Coder<qint64>::read(in, wire::Context{});
    const auto grade = ratingFromRawValue(raw);
    // Thrown before the assignment, so a refused number leaves the caller's grade as it was.
    if (!grade)
        throw RecordDecodeError("a grade must be 1 to 4, found " + std::to_string(raw));
    rating = *grade;
}

} // namespace tanviro
