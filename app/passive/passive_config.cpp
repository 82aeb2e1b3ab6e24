/*
 * Reads and writes the passive settings as a JSON object and maps panel positions to their stored
 * strings and labels. One table drives every position lookup. fromJson starts from a default
 * record and replaces fields key by key: a missing or null key and a number out of range end in
 * the default, whereas a wrong type or an unknown position throws and gives up the whole record.
 * The stored* helpers decide about types and inRange decides about limits.
 */
#include "passive/passive_config.h"

#include "coding/decode_error.h"

#include <QCoreApplication>

#include <array>
#include <cmath>
#include <limits>

namespace tanviro {

namespace {

// One row ties a position to the string kept in storage and to the label key shown to the learner.
struct PositionEntry
{
    PassivePanelPosition position;
    const char *raw;
    const char *label;
};

// Rows must stay in the order of the enum, because entry() uses the enum value as the index; this
// order is also the one allPassivePanelPositions returns. The raw strings are what saved settings
// contain, so changing one makes records that hold the old string unreadable.
constexpr std::array<PositionEntry, 9> kPositions{{
    {PassivePanelPosition::topRight, "topRight", QT_TRANSLATE_NOOP("PassivePanelPosition", "Top right")},
    {PassivePanelPosition::topCenter, "topCenter", QT_TRANSLATE_NOOP("PassivePanelPosition", "Top center")},
    {PassivePanelPosition::topLeft, "topLeft", QT_TRANSLATE_NOOP("PassivePanelPosition", "Top left")},
    {PassivePanelPosition::centerRight, "centerRight",
     QT_TRANSLATE_NOOP("PassivePanelPosition", "Middle right")},
    {PassivePanelPosition::center, "center", QT_TRANSLATE_NOOP("PassivePanelPosition", "Center")},
    {PassivePanelPosition::centerLeft, "centerLeft",
     QT_TRANSLATE_NOOP("PassivePanelPosition", "Middle left")},
    {PassivePanelPosition::bottomRight, "bottomRight",
     QT_TRANSLATE_NOOP("PassivePanelPosition", "Bottom right")},
    {PassivePanelPosition::bottomCenter, "bottomCenter",
     QT_TRANSLATE_NOOP("PassivePanelPosition", "Bottom center")},
    {PassivePanelPosition::bottomLeft, "bottomLeft",
     QT_TRANSLATE_NOOP("PassivePanelPosition", "Bottom left")},
}};

// Needs one of the nine enumerators, as the index is not checked: centerLeft has the value 5 and
// picks the sixth row.
const PositionEntry &entry(PassivePanelPosition position)
{
    return kPositions[static_cast<size_t>(position)];
}

// A stored integer: none when absent or null; throws for another JSON type.
// A whole-valued floating number counts; a value beyond 64 bits reads as the
// largest one, which every range check refuses.
std::optional<qint64> storedInteger(const nlohmann::json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    // Asked first because nlohmann's is_number_integer is also true for unsigned values;
    // 18446744073709551615 would otherwise be read as a signed number and lose its size.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return std::numeric_limits<qint64>::max();
        return static_cast<qint64>(value);
    }
    if (it->is_number_integer())
        return it->get<qint64>();
    if (it->is_number_float()) {
        const double value = it->get<double>();
        // 60.0 passes as 60, while 90.5 drops out of this block to the throw at the end.
        if (std::isfinite(value) && std::trunc(value) == value) {
            // The cut-offs lie just inside the 64-bit limits of about 9.223e18, so the cast below
            // only sees values that fit; casting a double out of range is undefined.
            if (value >= 9.2e18)
                return std::numeric_limits<qint64>::max();
            if (value <= -9.2e18)
                return std::numeric_limits<qint64>::min();
            return static_cast<qint64>(value);
        }
    }
    throw RecordDecodeError("expected an integer", key);
}

std::optional<bool> storedBool(const nlohmann::json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    // A stored 1 or 0 is refused too, not taken as true or false.
    if (!it->is_boolean())
        throw RecordDecodeError("expected a boolean", key);
    return it->get<bool>();
}

// The stored value when it lies in [low, high], else the fallback.
qint64 inRange(std::optional<qint64> stored, qint64 low, qint64 high, qint64 fallback)
{
    // Both bounds are inclusive, and a missing value is treated just like one out of range.
    if (!stored || *stored < low || *stored > high)
        return fallback;
    return *stored;
}

} // namespace

const QList<PassivePanelPosition> &allPassivePanelPositions()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<PassivePanelPosition> all = [] {
        QList<PassivePanelPosition> list;
        for (const PositionEntry &e : kPositions)
            list.append(e.position);
        return list;
    }();
    return all;
}

QString passivePanelPositionRawValue(PassivePanelPosition position)
{
    return QString::fromLatin1(entry(position).raw);
}

std::optional<PassivePanelPosition> passivePanelPositionFromRawValue(const QString &raw)
{
    // The comparison is case-sensitive: "topRight" is found, "TopRight" gives none.
    for (const PositionEntry &e : kPositions) {
        if (raw == QLatin1String(e.raw))
            return e.position;
    }
    return std::nullopt;
}

const char *passivePanelPositionLabelKey(PassivePanelPosition position)
{
    return entry(position).label;
}

QString passivePanelPositionLabel(PassivePanelPosition position)
{
    // The context must equal the one the table's labels are marked with, or the translation is not
    // found.
    return QCoreApplication::translate("PassivePanelPosition", entry(position).label);
}

nlohmann::json PassiveConfig::toJson() const
{
    return nlohmann::json{
        {"enabled", enabled},
        {"intervalSeconds", intervalSeconds},
        {"startHour", startHour},
        {"endHour", endHour},
        {"includeHanViet", includeHanViet},
        {"includeExample", includeExample},
        {"soundEnabled", soundEnabled},
        {"dailyCap", dailyCap},
        {"includeImage", includeImage},
        {"dwellSeconds", dwellSeconds},
        {"position", passivePanelPositionRawValue(position).toStdString()},
        {"quizMode", quizMode},
        {"quizChoices", quizChoices},
    };
}

PassiveConfig PassiveConfig::fromJson(const nlohmann::json &object)
{
    if (!object.is_object())
        throw RecordDecodeError("expected an object");
    const PassiveConfig defaults;
    PassiveConfig config;
    // These fallbacks repeat the member initialisers in the header. Change both together, or an
    // empty object would no longer read as a default record.
    config.enabled = storedBool(object, "enabled").value_or(true);
    config.includeHanViet = storedBool(object, "includeHanViet").value_or(true);
    config.includeExample = storedBool(object, "includeExample").value_or(true);
    config.includeImage = storedBool(object, "includeImage").value_or(true);
    config.soundEnabled = storedBool(object, "soundEnabled").value_or(false);
    config.quizMode = storedBool(object, "quizMode").value_or(false);

    constexpr qint64 maxInterval = 86400;
    // Both keys are read before either is chosen, so a mistyped "intervalMinutes" throws even when
    // "intervalSeconds" is present.
    const auto seconds = storedInteger(object, "intervalSeconds");
    const auto minutes = storedInteger(object, "intervalMinutes");
    // The presence of seconds decides, not their validity: 0 seconds beside 20 minutes gives the
    // default 900, not 1200. Minutes alone may run from 1 to 1440, and a count outside that gives
    // 15 × 60 = 900.
    if (seconds) {
        config.intervalSeconds = inRange(seconds, 1, maxInterval, defaults.intervalSeconds);
    } else if (minutes) {
        // Range-checked before multiplying, so a huge count cannot overflow.
        config.intervalSeconds = inRange(minutes, 1, maxInterval / 60, defaults.intervalSeconds / 60) * 60;
    }
    // Each hour is checked by itself and the two are not compared, so a start of 22 with an end of
    // 6 is kept as stored.
    config.startHour = inRange(storedInteger(object, "startHour"), 0, 23, defaults.startHour);
    config.endHour = inRange(storedInteger(object, "endHour"), 0, 23, defaults.endHour);
    const qint64 unbounded = std::numeric_limits<qint64>::max();
    config.dailyCap = inRange(storedInteger(object, "dailyCap"), 0, unbounded, defaults.dailyCap);
    config.dwellSeconds = inRange(storedInteger(object, "dwellSeconds"), 0, unbounded, defaults.dwellSeconds);

    const auto position = object.find("position");
    if (position != object.end() && !position->is_null()) {
        if (!position->is_string())
            throw RecordDecodeError("expected a string", "position");
        const auto parsed =
            passivePanelPositionFromRawValue(QString::fromStdString(position->get<std::string>()));
        // Unlike a number out of range, an unknown name fails the whole record.
        if (!parsed)
            throw RecordDecodeError("unknown position", "position");
        config.position = *parsed;
    }
    // There is no range check here: -5 reads as 3 and 7 as 4, and without the key the default 4
    // stays.
    if (const auto choices = storedInteger(object, "quizChoices"))
        config.quizChoices = *choices >= 4 ? 4 : 3;
    return config;
}

} // namespace tanviro
