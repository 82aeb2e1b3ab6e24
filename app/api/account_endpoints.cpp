// The account and device endpoints of TanviroAPI.
//
// Every network call is started in its own statement and only then awaited:
// temporaries inside a co_await expression are not reliably destroyed by the
// compiler we build with (GCC 12).

#include "api/endpoint_support.h"
#include "api/reply_decoding.h"
#include "api/tanviro_api.h"

namespace tanviro {

using endpoint::putPresent;
using endpoint::text;
namespace decoding = replydecoding;

// Asks for the health path with no query items. A connection that drops before the reply ends in
// an APIError of kind transport, so a returned HealthDTO means that the service did answer.
QCoro::Task<HealthDTO> TanviroAPI::health()
{
    auto call = getReply(QStringLiteral("health"), {});
    const HttpReply reply = co_await call;
    co_return decoding::decode<HealthDTO>(reply);
}

// Signs in with a password. loginOAuth() posts to the same auth/login path, so only the body tells
// the two apart: a password key here, a provider key there. The device values are plain strings,
// so their keys go out even when a caller passes empty text.
QCoro::Task<UserDTO> TanviroAPI::login(QString email, QString password, QString deviceId, QString deviceType,
                                       QString deviceName, QString osName, bool forceReplace)
{
    // nlohmann::json makes an object of a brace list only when each entry is a pair that starts
    // with a string. One entry of another shape would turn the whole body into a JSON array.
    nlohmann::json body{{"email", text(email)},
                        {"password", text(password)},
                        {"device_id", text(deviceId)},
                        {"device_type", text(deviceType)},
                        {"device_name", text(deviceName)},
                        {"os_name", text(osName)},
                        {"force_replace", forceReplace}};
    auto call = postReply(QStringLiteral("auth/login"), std::move(body));
    const HttpReply reply = co_await call;
    co_return decoding::decode<UserDTO>(reply);
}

// Signs in through an outside provider. The device keys and force_replace are the same as in
// login(), so a change to either body most likely belongs in both. Three values may be absent and
// are added after the fixed ones.
QCoro::Task<UserDTO> TanviroAPI::loginOAuth(QString provider, QString email, std::optional<QString> name,
                                            std::optional<QString> token, std::optional<QString> avatarUrl,
                                            QString deviceId, QString deviceType, QString deviceName,
                                            QString osName, bool forceReplace)
{
    nlohmann::json body{{"email", text(email)},
                        {"provider", text(provider)},
                        {"device_id", text(deviceId)},
                        {"device_type", text(deviceType)},
                        {"device_name", text(deviceName)},
                        {"os_name", text(osName)},
                        {"force_replace", forceReplace}};
    // Optional values are added one by one, because a brace list cannot leave an entry out. The
    // token travels as provider_token, the key that deleteAccount() uses too.
    putPresent(body, "name", name);
    putPresent(body, "provider_token", token);
    putPresent(body, "avatar_url", avatarUrl);
    auto call = postReply(QStringLiteral("auth/login"), std::move(body));
    const HttpReply reply = co_await call;
    co_return decoding::decode<UserDTO>(reply);
}

// Creates an account and returns its record from the reply. Unlike in login(), the four device
// values are optional here, while force_replace goes out whether or not a device is given.
QCoro::Task<UserDTO> TanviroAPI::registerAccount(QString email, QString password, QString name,
                                                 QString targetLevel, std::optional<QString> deviceId,
                                                 std::optional<QString> deviceType,
                                                 std::optional<QString> deviceName,
                                                 std::optional<QString> osName, bool forceReplace)
{
    nlohmann::json body{{"email", text(email)},
                        {"password", text(password)},
                        {"name", text(name)},
                        {"target_level", text(targetLevel)},
                        {"force_replace", forceReplace}};
    putPresent(body, "device_id", deviceId);
    putPresent(body, "device_type", deviceType);
    putPresent(body, "device_name", deviceName);
    putPresent(body, "os_name", osName);
    auto call = postReply(QStringLiteral("auth/register"), std::move(body));
    const HttpReply reply = co_await call;
    co_return decoding::decode<UserDTO>(reply);
}

// Returns nothing but still reads the reply, so a refused sign-out reaches the caller as an
// exception. For example, {"success":true,"at":"now"} ends in a decoding error, because "at" does
// not hold a Boolean.
QCoro::Task<void> TanviroAPI::logout(QString email, QString deviceId)
{
    nlohmann::json body{{"email", text(email)}, {"device_id", text(deviceId)}};
    auto call = postReply(QStringLiteral("auth/logout"), std::move(body));
    const HttpReply reply = co_await call;
    // The refusal check has to come first. A reply such as {"success":false,"message":"..."} holds
    // a text beside the flag; read as a map of Booleans first, it would fail as a data error and
    // hide the service's message.
    decoding::decodeWith(reply, [&reply](const nlohmann::json &value) {
        decoding::requireNotRefused(reply, value);
        decoding::readBooleanMap(value);
        // The 0 carries no meaning and is dropped by the caller. What counts is whether one of the
        // two steps above threw.
        return 0;
    });
}

// Hands back the reply's dev_code, if it has one. None is no failure: it says only that the reply
// held no such text, while failures arrive as exceptions.
QCoro::Task<std::optional<QString>> TanviroAPI::sendVerificationCode(QString email)
{
    // A single pair still needs both levels of braces to become {"email": ...}. With one level,
    // the key and the value would form a two-item array.
    nlohmann::json body{{"email", text(email)}};
    auto call = postReply(QStringLiteral("auth/send-code"), std::move(body));
    const HttpReply reply = co_await call;
    co_return decoding::decodeWith(reply, [](const nlohmann::json &value) {
        // The shape is checked before the key is looked up, as only an object has keys.
        json::requireObject(value, "reply");
        return json::optionalString(value, "dev_code");
    });
}

// Returning normally is the confirmation. {"success":true} passes, {"success":false} throws an
// http error that has status 200, and a reply of [] throws a decoding error.
QCoro::Task<void> TanviroAPI::verifyEmailCode(QString email, QString code)
{
    nlohmann::json body{{"email", text(email)}, {"code", text(code)}};
    auto call = postReply(QStringLiteral("auth/verify-code"), std::move(body));
    const HttpReply reply = co_await call;
    decoding::requireAcknowledged(reply);
}

// The reply holds nothing for the caller beyond its acknowledgement, so a refusal can only be
// noticed by catching the APIError.
QCoro::Task<void> TanviroAPI::forgotPassword(QString email)
{
    nlohmann::json body{{"email", text(email)}};
    auto call = postReply(QStringLiteral("auth/forgot-password"), std::move(body));
    const HttpReply reply = co_await call;
    decoding::requireAcknowledged(reply);
}

// Code and new password travel in one request, so nothing here depends on an earlier
// verifyEmailCode() call. A refusal by the service throws, as it does there.
QCoro::Task<void> TanviroAPI::resetPassword(QString email, QString code, QString newPassword)
{
    nlohmann::json body{{"email", text(email)}, {"code", text(code)}, {"new_password", text(newPassword)}};
    auto call = postReply(QStringLiteral("auth/reset-password"), std::move(body));
    const HttpReply reply = co_await call;
    decoding::requireAcknowledged(reply);
}

// None means that the service accepted the request with an empty body, so it must not be read as a
// failure. A wrong old password throws instead: status 400 gives an http error that keeps the
// start of the body.
QCoro::Task<std::optional<MutationDTO>> TanviroAPI::changePassword(QString email, QString oldPassword,
                                                                   QString newPassword)
{
    nlohmann::json body{
        {"email", text(email)}, {"old_password", text(oldPassword)}, {"new_password", text(newPassword)}};
    auto call = postReply(QStringLiteral("user/password"), std::move(body));
    const HttpReply reply = co_await call;
    co_return decoding::decodeMaybeEmpty<MutationDTO>(reply);
}

// The email names the account and is the one key that goes out regardless of the other arguments.
// The returned record is read from the reply, not put together from the arguments.
QCoro::Task<UserDTO> TanviroAPI::updateProfile(QString email, std::optional<QString> name,
                                               std::optional<QString> targetLevel,
                                               std::optional<QString> avatarUrl)
{
    nlohmann::json body{{"email", text(email)}};
    putPresent(body, "name", name);
    putPresent(body, "target_level", targetLevel);
    putPresent(body, "avatar_url", avatarUrl);
    auto call = postReply(QStringLiteral("user/profile"), std::move(body));
    const HttpReply reply = co_await call;
    co_return decoding::decode<UserDTO>(reply);
}

// Sends themePref as given. The result is the preference stated in the service's reply, so a
// caller should keep that one rather than its own argument.
QCoro::Task<ThemePrefDTO> TanviroAPI::updateUserTheme(QString email, QString themePref)
{
    nlohmann::json body{{"email", text(email)}, {"theme_pref", text(themePref)}};
    auto call = postReply(QStringLiteral("user/theme"), std::move(body));
    const HttpReply reply = co_await call;
    co_return decoding::decode<ThemePrefDTO>(reply);
}

// Here the email is a query item of a GET, not part of a JSON body as in the calls around it.
// Status 401 throws even when the body is a well-formed list such as [].
QCoro::Task<std::vector<DeviceDTO>> TanviroAPI::devices(QString email)
{
    auto call = getReply(QStringLiteral("user/devices"), {{QStringLiteral("email"), email}});
    const HttpReply reply = co_await call;
    co_return decoding::decode<std::vector<DeviceDTO>>(reply);
}

// Sends the same two keys as logout(), but to another path and with another reply rule: an empty
// body counts as success here and gives none.
QCoro::Task<std::optional<MutationDTO>> TanviroAPI::revokeDevice(QString email, QString deviceId)
{
    nlohmann::json body{{"email", text(email)}, {"device_id", text(deviceId)}};
    auto call = postReply(QStringLiteral("user/devices/revoke"), std::move(body));
    const HttpReply reply = co_await call;
    co_return decoding::decodeMaybeEmpty<MutationDTO>(reply);
}

// Sends a DELETE with a JSON body, so it fills in the ApiRequest itself and hands it to perform()
// instead of using getReply() or postReply(). A userId of ".." throws a transport error before
// anything is sent.
QCoro::Task<std::optional<MutationDTO>> TanviroAPI::deleteAccount(QString userId,
                                                                  std::optional<QString> password,
                                                                  std::optional<QString> providerToken)
{
    // Starts as an explicit object because a default-constructed json is null. If neither value
    // were added, the body would then be the text null instead of {}.
    nlohmann::json body = nlohmann::json::object();
    putPresent(body, "password", password);
    putPresent(body, "provider_token", providerToken);
    // The id is encoded on its own before it joins the fixed "user/" part. It picks the account to
    // delete, so a character in it must not change the shape of the path.
    ApiRequest request{encodedEndpointUrl(QStringLiteral("user/") + encodePathComponent(userId)),
                       QByteArrayLiteral("DELETE"), QByteArray::fromStdString(body.dump())};
    auto call = perform(std::move(request));
    const HttpReply reply = co_await call;
    co_return decoding::decodeMaybeEmpty<MutationDTO>(reply);
}

} // namespace tanviro
