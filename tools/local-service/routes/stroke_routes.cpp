// Stroke-order files for kanji writing, served from the two installed npm
// packages at the paths a content delivery network uses, so writing
// practice works offline: "/npm/<package>@<version>/<character>.json".

#include "routes/file_answer.h"
#include "routes/routes.h"

#include <QDir>

namespace tanviro::service {

namespace {

// The package folder for the package and version of the path; empty for any other.
QString packageFolder(const QString &packageAndVersion)
{
    if (packageAndVersion == QLatin1String("hanzi-writer-data-jp@0"))
        return QStringLiteral("hanzi-writer-data-jp");
    if (packageAndVersion == QLatin1String("hanzi-writer-data@2.0"))
        return QStringLiteral("hanzi-writer-data");
    return {};
}

} // namespace

void addStrokeRoutes(RouteTable &table, ServiceContext &context)
{
    ServiceContext *ctx = &context;
    table.add(
        "GET", QStringLiteral("npm/*/*"),
        [ctx](HttpRequest &request) {
            const QString folder = packageFolder(request.captures.at(0));
            if (folder.isEmpty())
                throw HttpFailure{404, "not_found"};
            return fileAnswer(QDir(ctx->strokesDir()).filePath(folder), request.captures.at(1),
                              QLatin1String(".json"), QByteArrayLiteral("application/json"));
        },
        RouteRules{.clientHeader = false, .jsonBody = false});
}

} // namespace tanviro::service
