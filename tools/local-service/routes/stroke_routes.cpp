// Stroke-order files for kanji writing, served from the two installed npm
// packages at the paths a content delivery network uses, so writing
// practice works offline: "/npm/<package>@<version>/<character>.json".

#include "routes/routes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

bool plainFileName(const QString &name)
{
    return name.endsWith(QLatin1String(".json")) && name.size() > 5 && !name.startsWith(QLatin1Char('.')) &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace

void addStrokeRoutes(RouteTable &table, ServiceContext &context)
{
    ServiceContext *ctx = &context;
    table.add(
        "GET", QStringLiteral("npm/*/*"),
        [ctx](HttpRequest &request) {
            const QString folder = packageFolder(request.captures.at(0));
            const QString name = request.captures.at(1);
            if (folder.isEmpty() || !plainFileName(name))
                throw HttpFailure{404, "not_found"};
            QFile file(QDir(ctx->strokesDir()).filePath(folder + QLatin1Char('/') + name));
            if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
                throw HttpFailure{404, "not_found"};
            return HttpAnswer{200, QByteArrayLiteral("application/json"), file.readAll()};
        },
        RouteRules{.clientHeader = false, .jsonBody = false});
}

} // namespace tanviro::service
