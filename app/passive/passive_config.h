#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace tanviro {

// Where on the screen the passive panel sits. Stored as its raw string.
enum class PassivePanelPosition {
    topRight,
    topCenter,
    topLeft,
    centerRight,
    center,
    centerLeft,
    bottomRight,
    bottomCenter,
    bottomLeft,
};

// The nine positions in display order.
const QList<PassivePanelPosition> &allPassivePanelPositions();
QString passivePanelPositionRawValue(PassivePanelPosition position);
// Exactly one of the nine raw strings; none for any other text.
std::optional<PassivePanelPosition> passivePanelPositionFromRawValue(const QString &raw);
// The untranslated label key ("Top right", ...) and its text in the current locale.
const char *passivePanelPositionLabelKey(PassivePanelPosition position);
QString passivePanelPositionLabel(PassivePanelPosition position);

// The settings of passive mode, shared by the floating panel and the
// notifications. A plain value; the defaults are the member initialisers.
struct PassiveConfig
{
    bool enabled = true;
    qint64 intervalSeconds = 900; // pace from one card to the next
    qint64 startHour = 8;         // the daily window opens at the start of this hour
    qint64 endHour = 22;          // ... and closes at the start of this one
    bool includeHanViet = true;
    bool includeExample = true;
    bool soundEnabled = false;
    qint64 dailyCap = 40; // most cards per calendar day
    bool includeImage = true;
    qint64 dwellSeconds = 0; // 0 keeps a shown card until the learner acts
    PassivePanelPosition position = PassivePanelPosition::topRight;
    bool quizMode = false;
    qint64 quizChoices = 4; // 3 or 4

    // The stored JSON object: one key per field, never "intervalMinutes".
    nlohmann::json toJson() const;
    // Reads a stored object. Every key is optional; "intervalMinutes" × 60
    // stands in for a missing "intervalSeconds". A key of the wrong type, a
    // position no case names, or anything but an object throws
    // RecordDecodeError. A number outside its range (pace 1 to 86400 s, hours
    // 0 to 23, cap and dwell 0 or more) takes that field's default; quizChoices
    // reads as 3 below 4 and as 4 from 4 up.
    static PassiveConfig fromJson(const nlohmann::json &object);

    friend bool operator==(const PassiveConfig &, const PassiveConfig &) = default;
};

} // namespace tanviro
