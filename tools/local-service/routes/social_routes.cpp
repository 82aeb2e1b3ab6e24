// Friends and challenges: the stand-in has no social graph, so its lists are
// empty, each account is handed its own six-character friend code that leads
// nowhere (a code entered finds no friend), and answers about friends or
// challenges that do not exist say so.

#include "coding/json_fields.h"
#include "routes/query_items.h"
#include "routes/routes.h"

namespace tanviro::service {

// The handlers keep a pointer to `context`, so it must outlive the table. Those with a body read
// their required fields before calling authorize(), so a malformed body is reported ahead of any
// account failure.
void addSocialRoutes(RouteTable &table, ServiceContext &context)
{
    ServiceContext *ctx = &context;
    using json::requireString;

    table.add(
        "POST", api("friends/invite"),
        [ctx](HttpRequest &request) {
            const Account account = ctx->authorize(request, requireString(request.json, "userId"));
            return HttpAnswer::json(nlohmann::json{{"code", account.inviteCode().toStdString()}});
        },
        withBody);
    table.add(
        "POST", api("friends/accept"),
        [ctx](HttpRequest &request) {
            const QString userId = requireString(request.json, "userId");
            // Read only to insist that the field is there; the code is not looked up, and the
            // answer is the same for every code.
            requireString(request.json, "code");
            ctx->authorize(request, userId);
            return HttpAnswer::json(nlohmann::json{{"success", false}});
        },
        withBody);
    // The return type is spelled out because the body only throws: a deduced type would be void,
    // which does not fit a handler that returns an HttpAnswer.
    table.add(
        "POST", api("friends/remove"),
        [ctx](HttpRequest &request) -> HttpAnswer {
            const QString userId = requireString(request.json, "userId");
            requireString(request.json, "friendId");
            ctx->authorize(request, userId);
            throw HttpFailure{404, "friend_not_found"};
        },
        withBody);
    table.add(
        "POST", api("challenges"),
        [ctx](HttpRequest &request) -> HttpAnswer {
            const QString creatorId = requireString(request.json, "creatorId");
            requireString(request.json, "friendId");
            // Any whole number passes, as no range is checked here.
            json::requireInt(request.json, "days");
            ctx->authorize(request, creatorId);
            throw HttpFailure{404, "friend_not_found"};
        },
        withBody);
    table.add(
        "POST", api("challenges/respond"),
        [ctx](HttpRequest &request) -> HttpAnswer {
            const QString userId = requireString(request.json, "userId");
            json::requireInt(request.json, "challengeId");
            json::requireBool(request.json, "accept");
            // Called for its check alone; the account it returns is not used, and each challenge
            // id then gets the same 404.
            ctx->authorize(request, userId);
            throw HttpFailure{404, "challenge_not_found"};
        },
        withBody);

    // A GET carries the user in the query, not in a body. The account is still checked before the
    // fixed empty list is sent, here and in the two routes below.
    table.add("GET", api("friends"), [ctx](HttpRequest &request) {
        ctx->authorize(request, userQuery(request));
        return HttpAnswer::json(nlohmann::json{{"friends", nlohmann::json::array()}});
    });
    table.add("GET", api("friends/weekly"), [ctx](HttpRequest &request) {
        ctx->authorize(request, userQuery(request));
        return HttpAnswer::json(nlohmann::json{{"entries", nlohmann::json::array()}});
    });
    table.add("GET", api("challenges"), [ctx](HttpRequest &request) {
        ctx->authorize(request, userQuery(request));
        return HttpAnswer::json(nlohmann::json{{"challenges", nlohmann::json::array()}});
    });
}

} // namespace tanviro::service
