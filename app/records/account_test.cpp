/*
 * Checks how the account records and the passive card are decoded and encoded. The two JSON
 * constants are valid minimal records; the tests derive variants by adding, replacing or removing
 * one key, so each case differs from a good record in a known way. The first test covers accepted
 * and rejected input, and the others cover encoding, the verified flag and the choice of a
 * meaning.
 */
#include "records/account.h"
#include "records/passive_card.h"

#include "coding/decode_test_support.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

using namespace tanviro::testing;

// Holds the required keys only. Adding an optional one here would break the test that lists the
// keys of a minimal user.
const Json user = Json::parse(R"({
  "id": 3, "email": "a+b@x.vn", "name": "Lan", "target_level": "N3", "provider": "password"
})");

const Json passive = Json::parse(R"({
  "id": 9, "expression": "水", "reading": "みず", "meaning_vi": "nước", "level": "N5"
})");

TEST(AccountRecords, DecodeFollowsTheRequiredAndOptionalRules)
{
    // A last entry names where decoding must fail, and a case without one must succeed. A missing
    // required key is reported at "<top>", a value of the wrong type or range under its own key.
    // The passive card's id must lie between 0 and 4294967295.
    runDecodeCases({
        {"user with required keys only", decoderOf<UserDTO>(), user},
        {"user with null optionals", decoderOf<UserDTO>(),
         with(with(user, "session_token", nullptr), "email_verified", nullptr)},
        {"user without provider", decoderOf<UserDTO>(), without(user, "provider"), "<top>"},
        {"user with a text id", decoderOf<UserDTO>(), with(user, "id", "3"), "id"},
        {"user with a text email_verified", decoderOf<UserDTO>(), with(user, "email_verified", "yes"),
         "email_verified"},
        {"health", decoderOf<HealthDTO>(), Json{{"status", "ok"}}},
        {"health without status", decoderOf<HealthDTO>(), Json::object(), "<top>"},
        {"theme", decoderOf<ThemePrefDTO>(), Json{{"success", true}, {"theme_pref", "dark"}}},
        {"theme with success as text", decoderOf<ThemePrefDTO>(),
         Json{{"success", "true"}, {"theme_pref", "dark"}}, "success"},
        {"mutation with null status", decoderOf<MutationDTO>(), Json{{"status", nullptr}}},
        {"mutation as an empty object", decoderOf<MutationDTO>(), Json::object()},
        {"passive card", decoderOf<PassiveCardDTO>(), passive},
        {"passive card id at the top of its range", decoderOf<PassiveCardDTO>(),
         with(passive, "id", 4294967295LL)},
        {"passive card id above its range", decoderOf<PassiveCardDTO>(), with(passive, "id", 4294967296LL),
         "id"},
        {"passive card with a negative id", decoderOf<PassiveCardDTO>(), with(passive, "id", -1), "id"},
        {"passive card without meaning_vi", decoderOf<PassiveCardDTO>(), without(passive, "meaning_vi"),
         "<top>"},
        {"no passive card", decoderOf<std::optional<PassiveCardDTO>>(), nullptr},
    });
}

TEST(AccountRecords, UserEncodesOnlyWhatItHasAndRoundTrips)
{
    // The expected list also fixes the key order, and none of the six unset optional members may
    // appear in it.
    const UserDTO minimal = UserDTO::fromJson(user);
    EXPECT_EQ(keysOf(minimal.toJson()),
              (std::vector<std::string>{"id", "email", "name", "target_level", "provider"}));

    // Sets all the optional keys. The false for email_verified matters: it must be written out and
    // not be treated as unset.
    const Json full =
        with(with(with(with(with(with(user, "avatar_url", "/a.png"), "created_at", "2026-01-01"),
                            "last_login", "yesterday"),
                       "theme_pref", "dark"),
                  "session_token", "tok"),
             "email_verified", false);
    const UserDTO decoded = UserDTO::fromJson(full);
    // toJson returns an ordered object, so it is dumped and parsed again to compare it with `full`
    // in the same type.
    EXPECT_EQ(Json::parse(decoded.toJson().dump()), full);
    EXPECT_NE(decoded, minimal);
}

TEST(AccountRecords, WithEmailVerifiedSetsOnlyThatFlag)
{
    const UserDTO unverified = UserDTO::fromJson(with(user, "email_verified", false));
    const UserDTO verified = unverified.withEmailVerified();
    EXPECT_EQ(verified.emailVerified, true);
    EXPECT_EQ(UserDTO::fromJson(user).withEmailVerified().emailVerified, true);
    // Undoing the flag and comparing whole records shows that no other member changed.
    UserDTO back = verified;
    back.emailVerified = false;
    EXPECT_EQ(back, unverified);
}

TEST(AccountRecords, PassiveCardMeaningPerGlossLanguage)
{
    // With no gloss, or with an empty one, the Vietnamese meaning is the fallback. A gloss stored
    // under zh-Hans also serves a request for zh-CN.
    EXPECT_EQ(PassiveCardDTO::fromJson(passive).displayMeaning("en"), "nước");
    EXPECT_EQ(PassiveCardDTO::fromJson(with(passive, "gloss_i18n", {{"en", ""}})).displayMeaning("en"),
              "nước");
    EXPECT_EQ(
        PassiveCardDTO::fromJson(with(passive, "gloss_i18n", {{"zh-Hans", "水"}})).displayMeaning("zh-CN"),
        "水");
    // The sentence must be written under the key it was read from; ex_ja is the key of the lesson
    // vocabulary records.
    const auto encoded = PassiveCardDTO::fromJson(with(passive, "example_ja", "水を飲む")).toJson();
    EXPECT_EQ(encoded["example_ja"], "水を飲む");
    EXPECT_FALSE(encoded.contains("ex_ja"));
}

} // namespace
} // namespace tanviro
