#pragma once

// The saved-items notebook as it travels to and from the service. Keys are the
// field names themselves, so the save date is "addedAt" and the account
// "userId" (camel case). Dates use the coder the caller names
// (DateStrategy::rfc3339 on the service).

#include "coding/wire_json.h"

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace tanviro {

struct SavedItemDTO
{
    QString id;   // kind + ":" + key, unchecked
    QString kind; // "vocab", "kanji" or "grammar", unchecked
    QString key;
    QString title;
    QString subtitle;
    QString meaning;
    QString level;
    std::optional<QString> note;
    std::optional<QDateTime> addedAt;

    static SavedItemDTO fromJson(const nlohmann::json &json, DateStrategy dates); // throws RecordDecodeError
    nlohmann::ordered_json toJson(DateStrategy dates) const;
    friend bool operator==(const SavedItemDTO &, const SavedItemDTO &) = default;
};

// The body of a notebook push (the application only encodes it).
struct SavedPushRequest
{
    QString userId;
    std::vector<SavedItemDTO> items; // always written

    static SavedPushRequest fromJson(const nlohmann::json &json, DateStrategy dates);
    nlohmann::ordered_json toJson(DateStrategy dates) const;
    friend bool operator==(const SavedPushRequest &, const SavedPushRequest &) = default;
};

// The reply to a notebook pull and push (the application only decodes it).
struct SavedPullResponse
{
    std::vector<SavedItemDTO> items;

    static SavedPullResponse fromJson(const nlohmann::json &json, DateStrategy dates);
    nlohmann::ordered_json toJson(DateStrategy dates) const;
    friend bool operator==(const SavedPullResponse &, const SavedPullResponse &) = default;
};

} // namespace tanviro
