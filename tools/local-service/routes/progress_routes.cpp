// The learner's own data: sync push, the saved-items notebook, the
// wrong-answer book, card deletion, progress reset, daily counts and
// content reports.

#include "coding/json_fields.h"
#include "routes/query_items.h"
#include "routes/routes.h"
#include "sync/sync_push.h"

#include <QDate>
#include <QRegularExpression>

namespace tanviro::service {

namespace {

constexpr DateStrategy serviceDates = DateStrategy::rfc3339;

// More cards than anyone reviews in a day: a count past it is no count.
constexpr qint64 maxDailyCount = 100'000;

HttpAnswer savedList(ServiceContext &context, qint64 accountId)
{
    return HttpAnswer::json(SavedPullResponse{context.progress.savedItems(accountId)}.toJson(serviceDates));
}

HttpAnswer wrongList(ServiceContext &context, qint64 accountId)
{
    return HttpAnswer::json(WrongBookResponse{context.progress.wrongAnswers(accountId)}.toJson(serviceDates));
}

// "yyyy-MM-dd" naming a day of the Gregorian calendar (years 1 to 9999).
bool isDayKey(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    return form.match(text).hasMatch() && QDate::fromString(text, Qt::ISODate).isValid();
}

} // namespace

void addProgressRoutes(RouteTable &table, ServiceContext &context)
{
    ServiceContext *ctx = &context;

    table.add(
        "POST", api("sync/push"),
        [ctx](HttpRequest &request) {
            const SyncPushRequest push = SyncPushRequest::fromJson(request.json, serviceDates);
            // Every date must have its written form before anything is stored.
            static_cast<void>(push.toJson(serviceDates));
            const Account account = ctx->authorize(request, push.userId);
            const qint64 now = ctx->stamp();
            // The reply is written inside the transaction: a reply that cannot be
            // written (a due date past the year 9999) keeps nothing of the push.
            return ctx->progress.inTransaction([&] {
                return HttpAnswer::json(
                    applySyncPush(ctx->progress, account.id, push, now).toJson(serviceDates));
            });
        },
        withBody);

    table.add("GET", api("saved"), [ctx](HttpRequest &request) {
        return savedList(*ctx, ctx->authorize(request, userQuery(request)).id);
    });
    table.add(
        "POST", api("saved"),
        [ctx](HttpRequest &request) {
            const SavedPushRequest push = SavedPushRequest::fromJson(request.json, serviceDates);
            const Account account = ctx->authorize(request, push.userId);
            ctx->progress.mergeSaved(account.id, push.items);
            return savedList(*ctx, account.id);
        },
        withBody);

    table.add("GET", api("wrongbook"), [ctx](HttpRequest &request) {
        return wrongList(*ctx, ctx->authorize(request, userQuery(request)).id);
    });
    table.add(
        "POST", api("wrongbook"),
        [ctx](HttpRequest &request) {
            const WrongBookPushRequest push = WrongBookPushRequest::fromJson(request.json, serviceDates);
            const Account account = ctx->authorize(request, push.userId);
            ctx->progress.mergeWrongAnswers(account.id, push.items);
            return wrongList(*ctx, account.id);
        },
        withBody);

    table.add("DELETE", api("user/*/card/*"), [ctx](HttpRequest &request) {
        const Account account = ctx->authorize(request, request.captures.at(0));
        const bool existed = ctx->progress.deleteCard(account.id, request.captures.at(1), ctx->stamp());
        return HttpAnswer::json(nlohmann::json{{"status", existed ? "deleted" : "not_found"}});
    });
    table.add("POST", api("user/*/reset"), [ctx](HttpRequest &request) {
        const Account account = ctx->authorize(request, request.captures.at(0));
        ctx->progress.reset(account.id, ctx->stamp());
        return HttpAnswer::json(nlohmann::json{{"status", "reset"}});
    });

    table.add(
        "POST", api("stats/daily"),
        [ctx](HttpRequest &request) {
            const QString userId = json::requireString(request.json, "userId");
            const QString date = json::requireString(request.json, "date");
            const qint64 count = json::requireInt(request.json, "cardsCount");
            // A day of the calendar as "yyyy-MM-dd" and a count of cards, as a sync push takes them.
            if (!isDayKey(date))
                throw HttpFailure{400, "invalid_date"};
            if (count < 0 || count > maxDailyCount)
                throw HttpFailure{400, "invalid_count"};
            const Account account = ctx->authorize(request, userId);
            ctx->progress.reportDailyCount(account.id, date, count);
            return HttpAnswer::json(nlohmann::json{{"success", true}});
        },
        withBody);

    table.add(
        "POST", api("content/report"),
        [](HttpRequest &request) {
            json::requireString(request.json, "contentType");
            json::requireString(request.json, "contentId");
            json::requireString(request.json, "issue");
            json::optionalString(request.json, "note");
            json::optionalString(request.json, "userId");
            return HttpAnswer::json(nlohmann::json{{"success", true}});
        },
        withBody);
}

} // namespace tanviro::service
