// Accounts: sign-in (password or provider), registration, sign-out, e-mail
// codes, password changes, profile, theme, devices and account deletion.

#include "coding/json_fields.h"
#include "routes/routes.h"

namespace tanviro::service {

namespace {

using json::optionalString;
using json::requireBool;
using json::requireString;

// Turns account requests into calls on the account store and answers them with JSON. Handlers read
// their fields first, then find or authorize the account, and only then change it; a failed check
// throws HttpFailure, which skips the steps after it. Password login, provider login and
// registration all end in signedIn, which opens the session and builds the answer. One-time codes
// are issued by issueCode and tested by checkCode, and the store keeps them by e-mail address and
// purpose.
constexpr qint64 codeLifetimeMs = 10 * 60 * 1000;
constexpr qint64 codeCooldownMs = 60 * 1000;
constexpr qint64 codeMaxTries = 5;
constexpr qsizetype minPasswordLength = 6;

// The purpose is part of the key a code is stored under, so a code issued to verify an address is
// not found when a password is being reset.
const QString verifyPurpose = QStringLiteral("verify");
const QString resetPurpose = QStringLiteral("reset");
// Marks accounts that sign in with a password kept here. Any other provider value means the
// account has no password to check, change or reset.
const QString localProvider = QStringLiteral("local");

void requireGoodPassword(const QString &password)
{
    // Counts code points, not UTF-16 units: three emoji outside the basic plane have a QString
    // size of 6 but count as 3 here, and are refused.
    if (password.toUcs4().size() < minPasswordLength)
        throw HttpFailure{400, "password_too_short"};
}

void requireEmail(const QString &email)
{
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty() || !trimmed.contains(QLatin1Char('@')))
        throw HttpFailure{400, "invalid_email"};
}

// For routes that work without a session, such as resetting a forgotten password. Routes for a
// signed-in user call authorize() instead. The result is a copy, so later changes in the store do
// not show in it.
Account requireAccount(ServiceContext &context, const QString &email)
{
    std::optional<Account> account = context.accounts.findByEmail(email);
    if (!account)
        throw HttpFailure{404, "account_not_found"};
    return *account;
}

// With `required`, the four fields go through requireString, as both logins ask. Registration
// passes false, and a field left out then becomes an empty string.
DeviceInfo deviceOf(const nlohmann::json &body, bool required)
{
    auto read = [&](const char *key) {
        return required ? requireString(body, key) : optionalString(body, key).value_or(QString());
    };
    return DeviceInfo{read("device_id"), read("device_type"), read("device_name"), read("os_name")};
}

HttpAnswer signedIn(ServiceContext &context, const Account &account, const DeviceInfo &device,
                    bool forceReplace)
{
    // One reading of the clock serves both the session and the last login, so the two times agree.
    const qint64 now = context.nowMs();
    const QString token = context.accounts.openSession(account.id, device, now, forceReplace);
    context.accounts.setLastLogin(account.id, now);
    // Read again after setLastLogin so that the answer shows the stored account as it is now; the
    // caller's copy is the fallback if the account is no longer found.
    const std::optional<Account> fresh = context.accounts.findById(account.id);
    return HttpAnswer::json(fresh.value_or(account).toUser(token).toJson());
}

QString issueCode(ServiceContext &context, const Account &account, const QString &purpose)
{
    const qint64 now = context.nowMs();
    if (const std::optional<OneTimeCode> earlier = context.accounts.code(account.email, purpose)) {
        // A code issued at 0 ms blocks another for the same address and purpose at 59,999 ms, and
        // no longer at 60,000 ms. The check comes before a new code is made, so a refused request
        // leaves the earlier code and its count of tries as they were.
        if (now - earlier->issuedMs < codeCooldownMs)
            throw HttpFailure{429, "cooldown"};
    }
    const QString code = newOneTimeCode();
    // Stored before it is announced, so a code that appears in a notice is already on record.
    context.accounts.putCode(account.email, purpose, code, now);
    // The forgot-password route does not put the code in its answer, so for a reset this notice is
    // where the code can be read.
    context.notice(
        QStringLiteral("%1 code for %2: %3")
            .arg(purpose == verifyPurpose ? QStringLiteral("verification") : QStringLiteral("reset"),
                 account.email, code));
    return code;
}

// Counts one try of `given` against the code on record; throws when it fails.
void checkCode(ServiceContext &context, const QString &email, const QString &purpose, const QString &given)
{
    const std::optional<OneTimeCode> code = context.accounts.code(email, purpose);
    if (!code)
        throw HttpFailure{400, "no_code_requested"};
    // Tries counted so far: with 0 to 4 on record the code is still compared, and from the sixth
    // try on even the right code gets 429.
    if (code->tries >= codeMaxTries)
        throw HttpFailure{429, "too_many_attempts"};
    // A code is still accepted at exactly 600,000 ms and refused one millisecond later.
    if (context.nowMs() - code->issuedMs > codeLifetimeMs)
        throw HttpFailure{410, "code_expired"};
    // Counted before the comparison, because a wrong code leaves by the throw below and would
    // otherwise cost nothing. A right code uses up a try as well, but the callers then drop it.
    context.accounts.countTry(email, purpose);
    if (given != code->code)
        throw HttpFailure{401, "wrong_code"};
}

HttpAnswer passwordLogin(ServiceContext &context, const nlohmann::json &body)
{
    const QString email = requireString(body, "email");
    const QString password = requireString(body, "password");
    const DeviceInfo device = deviceOf(body, true);
    const bool forceReplace = requireBool(body, "force_replace");
    const std::optional<Account> account = context.accounts.findByEmail(email);
    // An unknown address and a wrong password give the same answer, so the client cannot tell
    // which it was. The test for a missing account comes first because the second test
    // dereferences it.
    if (!account || !passwordMatches(password, account->password))
        throw HttpFailure{401, "invalid_credentials"};
    return signedIn(context, *account, device, forceReplace);
}

// A provider's token cannot be checked offline: the account of that
// provider is found or made for the address.
HttpAnswer providerLogin(ServiceContext &context, const nlohmann::json &body)
{
    const QString email = requireString(body, "email");
    const QString provider = requireString(body, "provider");
    const DeviceInfo device = deviceOf(body, true);
    const bool forceReplace = requireBool(body, "force_replace");
    const std::optional<QString> name = optionalString(body, "name");
    const std::optional<QString> avatarUrl = optionalString(body, "avatar_url");
    optionalString(body, "provider_token");
    requireEmail(email);
    // "local" is refused as a provider name because the account made from it would count as a
    // password account without having a password.
    if (provider.isEmpty() || provider == localProvider)
        throw HttpFailure{400, "invalid_provider"};

    std::optional<Account> account = context.accounts.findByEmail(email);
    // An address belongs to one way of signing in. Password accounts are told apart from accounts
    // of another provider, so the client can say which sign-in to use; only a matching provider
    // gets through to the session.
    if (account && account->provider == localProvider)
        throw HttpFailure{409, "email_registered_with_password"};
    if (account && account->provider != provider)
        throw HttpFailure{409, "email_registered_with_other_provider"};
    if (!account) {
        Account fresh;
        fresh.email = email;
        fresh.name = name.value_or(email.section(QLatin1Char('@'), 0, 0));
        fresh.targetLevel = QStringLiteral("N5");
        fresh.provider = provider;
        fresh.avatarUrl = avatarUrl;
        // Accounts made through a provider start as verified and need no e-mailed code.
        fresh.emailVerified = true;
        fresh.createdMs = context.nowMs();
        // The account returned by create() replaces `fresh`, which was never given an id here, and
        // signedIn needs the id to open the session.
        account = context.accounts.create(fresh);
    }
    return signedIn(context, *account, device, forceReplace);
}

HttpAnswer registerAccount(ServiceContext &context, const nlohmann::json &body)
{
    Account fresh;
    fresh.email = requireString(body, "email");
    const QString password = requireString(body, "password");
    fresh.name = requireString(body, "name");
    fresh.targetLevel = requireString(body, "target_level");
    const bool forceReplace = requireBool(body, "force_replace");
    const DeviceInfo device = deviceOf(body, false);
    requireEmail(fresh.email);
    requireGoodPassword(password);
    // Checked before the password is digested, so a taken address costs no digest. An account of
    // any provider counts as taking the address.
    if (context.accounts.findByEmail(fresh.email))
        throw HttpFailure{409, "email_taken"};
    fresh.provider = localProvider;
    fresh.password = digestPassword(password);
    fresh.createdMs = context.nowMs();
    // Registration signs the new account in at once, so the client gets its token without a
    // separate login.
    return signedIn(context, context.accounts.create(fresh), device, forceReplace);
}

} // namespace

void addAccountRoutes(RouteTable &table, ServiceContext &context)
{
    const RouteRules body{.clientHeader = true, .jsonBody = true};
    // The handlers run after this function has returned, so each captures a copy of this pointer.
    // The context must outlive the route table.
    ServiceContext *ctx = &context;

    table.add(
        "POST", api("auth/login"),
        [ctx](HttpRequest &request) {
            // Tested first, so a body that holds both keys is treated as a password login.
            if (request.json.contains("password"))
                return passwordLogin(*ctx, request.json);
            if (request.json.contains("provider"))
                return providerLogin(*ctx, request.json);
            throw HttpFailure{400, "password_or_provider_required"};
        },
        body);

    table.add(
        "POST", api("auth/register"),
        [ctx](HttpRequest &request) { return registerAccount(*ctx, request.json); }, body);

    table.add(
        "POST", api("auth/logout"),
        [ctx](HttpRequest &request) {
            const QString email = requireString(request.json, "email");
            const QString deviceId = requireString(request.json, "device_id");
            // Only the account's own session may end its devices' sessions.
            const Account account = ctx->authorize(request, email);
            // The device need not be the one that sent the request. The id of the authorized
            // account limits the effect to that account's own devices.
            ctx->accounts.endDeviceSessions(account.id, deviceId);
            return HttpAnswer::json(nlohmann::json{{"success", true}});
        },
        body);

    table.add(
        "POST", api("auth/send-code"),
        [ctx](HttpRequest &request) {
            const Account account = requireAccount(*ctx, requireString(request.json, "email"));
            const QString code = issueCode(*ctx, account, verifyPurpose);
            return HttpAnswer::json(nlohmann::json{{"success", true}, {"dev_code", code.toStdString()}});
        },
        body);

    table.add(
        "POST", api("auth/verify-code"),
        [ctx](HttpRequest &request) {
            const QString email = requireString(request.json, "email");
            const QString code = requireString(request.json, "code");
            const Account account = requireAccount(*ctx, email);
            checkCode(*ctx, email, verifyPurpose, code);
            // Reached only when checkCode has not thrown. A failed try therefore leaves the code
            // on record for the tries that remain, while a successful one drops it so that it
            // cannot be used twice.
            ctx->accounts.setVerified(account.id);
            ctx->accounts.dropCode(email, verifyPurpose);
            return HttpAnswer::json(nlohmann::json{{"success", true}});
        },
        body);

    table.add(
        "POST", api("auth/forgot-password"),
        [ctx](HttpRequest &request) {
            const Account account = requireAccount(*ctx, requireString(request.json, "email"));
            // Accounts of a provider have no password here, so no reset code is issued for them.
            if (account.provider != localProvider)
                throw HttpFailure{400, "provider_account"};
            issueCode(*ctx, account, resetPurpose);
            return HttpAnswer::json(nlohmann::json{{"success", true}});
        },
        body);

    table.add(
        "POST", api("auth/reset-password"),
        [ctx](HttpRequest &request) {
            const QString email = requireString(request.json, "email");
            const QString code = requireString(request.json, "code");
            const QString newPassword = requireString(request.json, "new_password");
            // Comes before checkCode so that a password that is too short does not use up one of
            // the code's tries.
            requireGoodPassword(newPassword);
            const Account account = requireAccount(*ctx, email);
            checkCode(*ctx, email, resetPurpose, code);
            ctx->accounts.setPassword(account.id, digestPassword(newPassword));
            ctx->accounts.dropCode(email, resetPurpose);
            return HttpAnswer::json(nlohmann::json{{"success", true}});
        },
        body);

    table.add(
        "POST", api("user/password"),
        [ctx](HttpRequest &request) {
            const QString email = requireString(request.json, "email");
            const QString oldPassword = requireString(request.json, "old_password");
            const QString newPassword = requireString(request.json, "new_password");
            const Account account = ctx->authorize(request, email);
            requireGoodPassword(newPassword);
            if (account.provider != localProvider)
                throw HttpFailure{400, "provider_account"};
            // A valid session is not enough to change the password: the old one must be given too.
            // It is compared with the digest in the account that authorize() returned.
            if (!passwordMatches(oldPassword, account.password))
                throw HttpFailure{401, "invalid_credentials"};
            ctx->accounts.setPassword(account.id, digestPassword(newPassword));
            return HttpAnswer::json(nlohmann::json{{"status", "ok"}});
        },
        body);

    table.add(
        "POST", api("user/profile"),
        [ctx](HttpRequest &request) {
            const QString email = requireString(request.json, "email");
            const std::optional<QString> name = optionalString(request.json, "name");
            const std::optional<QString> targetLevel = optionalString(request.json, "target_level");
            const std::optional<QString> avatarUrl = optionalString(request.json, "avatar_url");
            const Account account = ctx->authorize(request, email);
            ctx->accounts.updateProfile(account.id, name, targetLevel, avatarUrl);
            // `account` was read before the update, so the answer is built from a fresh read. No
            // new session is opened here, so toUser() gets no token.
            return HttpAnswer::json(ctx->accounts.findById(account.id).value_or(account).toUser().toJson());
        },
        body);

    table.add(
        "POST", api("user/theme"),
        [ctx](HttpRequest &request) {
            const QString email = requireString(request.json, "email");
            const QString theme = requireString(request.json, "theme_pref");
            const Account account = ctx->authorize(request, email);
            ctx->accounts.setTheme(account.id, theme);
            return HttpAnswer::json(nlohmann::json{{"success", true}, {"theme_pref", theme.toStdString()}});
        },
        body);

    table.add("GET", api("user/devices"), [ctx](HttpRequest &request) {
        const std::optional<QString> email = request.queryItem(QStringLiteral("email"));
        // A GET carries its address in the query rather than in JSON, so requireString does not
        // apply and a missing address is caught here.
        if (!email)
            throw HttpFailure{400, "email_required"};
        const Account account = ctx->authorize(request, *email);
        // Created as an array so that an account without devices is answered with [] and not null.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const DeviceDTO &device : ctx->accounts.devices(account.id))
            list.push_back(device.toJson());
        return HttpAnswer::json(list);
    });

    table.add(
        "POST", api("user/devices/revoke"),
        [ctx](HttpRequest &request) {
            const QString email = requireString(request.json, "email");
            const QString deviceId = requireString(request.json, "device_id");
            const Account account = ctx->authorize(request, email);
            ctx->accounts.endDeviceSessions(account.id, deviceId);
            return HttpAnswer::json(nlohmann::json{{"status", "revoked"}});
        },
        body);

    table.add(
        "DELETE", api("user/*"),
        [ctx](HttpRequest &request) {
            const std::optional<QString> password = optionalString(request.json, "password");
            optionalString(request.json, "provider_token");
            // The part of the path matched by * is the address, and authorize() checks the request
            // against it before anything is deleted.
            const Account account = ctx->authorize(request, request.captures.at(0));
            // Password accounts must confirm the deletion with their password: leaving it out
            // gives 400, a wrong one 401. Provider accounts have none to compare, so authorize()
            // is the check that applies to them.
            if (account.provider == localProvider) {
                if (!password)
                    throw HttpFailure{400, "password_required"};
                if (!passwordMatches(*password, account.password))
                    throw HttpFailure{401, "invalid_credentials"};
            }
            ctx->accounts.remove(account.id);
            return HttpAnswer::json(nlohmann::json{{"status", "deleted"}});
        },
        body);
}

} // namespace tanviro::service
