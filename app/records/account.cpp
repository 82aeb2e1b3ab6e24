/*
 * Maps the account replies to and from JSON. Each record has one table that ties a JSON key to a
 * member, and its fromJson and toJson both pass that table to the wire helpers, so reading and
 * writing cannot drift apart. Adding a member means adding it to its table as well; otherwise it
 * is neither read nor written.
 */
#include "records/account.h"

namespace tanviro {

namespace {

// The order here is the key order of the encoded object, beginning with id, email and name.
// Optional members may be absent or null on input and are left out of the output when unset.
auto userFields()
{
    using R = UserDTO;
    using wire::field;
    return std::tuple{field("id", &R::id),
                      field("email", &R::email),
                      field("name", &R::name),
                      field("target_level", &R::targetLevel),
                      field("provider", &R::provider),
                      field("avatar_url", &R::avatarUrl),
                      field("created_at", &R::createdAt),
                      field("last_login", &R::lastLogin),
                      field("theme_pref", &R::themePref),
                      field("session_token", &R::sessionToken),
                      field("email_verified", &R::emailVerified)};
}

auto healthFields()
{
    return std::tuple{wire::field("status", &HealthDTO::status)};
}

auto themePrefFields()
{
    return std::tuple{wire::field("success", &ThemePrefDTO::success),
                      wire::field("theme_pref", &ThemePrefDTO::themePref)};
}

// The only key is optional, so an empty object decodes to a record without a status.
auto mutationFields()
{
    return std::tuple{wire::field("status", &MutationDTO::status)};
}

} // namespace

UserDTO UserDTO::withEmailVerified() const
{
    // Works on a copy, so the original keeps its flag. An unset flag becomes true just as a false
    // one does.
    UserDTO copy = *this;
    copy.emailVerified = true;
    return copy;
}

UserDTO UserDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<UserDTO>(json, {}, userFields());
}

nlohmann::ordered_json UserDTO::toJson() const
{
    return wire::encodeObject(*this, {}, userFields());
}

HealthDTO HealthDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<HealthDTO>(json, {}, healthFields());
}

nlohmann::ordered_json HealthDTO::toJson() const
{
    return wire::encodeObject(*this, {}, healthFields());
}

ThemePrefDTO ThemePrefDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<ThemePrefDTO>(json, {}, themePrefFields());
}

nlohmann::ordered_json ThemePrefDTO::toJson() const
{
    return wire::encodeObject(*this, {}, themePrefFields());
}

MutationDTO MutationDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<MutationDTO>(json, {}, mutationFields());
}

nlohmann::ordered_json MutationDTO::toJson() const
{
    return wire::encodeObject(*this, {}, mutationFields());
}

} // namespace tanviro
