#pragma once

// The account side of the service's replies: the signed-in user, the health
// check, the saved theme preference and the reply of account mutations.

#include "coding/wire_json.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace tanviro {

// The signed-in user, as sign-in, registration and profile updates return it;
// also what the session item keeps (with these same keys).
struct UserDTO
{
    qint64 id = 0;
    QString email;
    QString name;
    QString targetLevel;
    QString provider;
    std::optional<QString> avatarUrl;
    std::optional<QString> createdAt; // as the service writes it; not parsed
    std::optional<QString> lastLogin; // as the service writes it; not parsed
    std::optional<QString> themePref;
    std::optional<QString> sessionToken; // the bearer token of this sign-in
    std::optional<bool> emailVerified;

    // A copy whose e-mail address counts as confirmed.
    UserDTO withEmailVerified() const;

    static UserDTO fromJson(const nlohmann::json &json); // throws RecordDecodeError
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const UserDTO &, const UserDTO &) = default;
};

struct HealthDTO
{
    QString status;

    static HealthDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const HealthDTO &, const HealthDTO &) = default;
};

struct ThemePrefDTO
{
    bool success = false;
    QString themePref;

    static ThemePrefDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const ThemePrefDTO &, const ThemePrefDTO &) = default;
};

// The reply of card deletion, progress reset, password change, device
// sign-out and account deletion; an empty body stands for no record at all.
struct MutationDTO
{
    std::optional<QString> status;

    static MutationDTO fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    friend bool operator==(const MutationDTO &, const MutationDTO &) = default;
};

} // namespace tanviro
