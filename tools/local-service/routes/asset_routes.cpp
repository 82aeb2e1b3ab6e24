// The service's picture assets at its origin, outside "/api/v1", fetched
// without the client header: stroke-order diagrams made from the stroke
// packages, and the word pictures kept in the content folder.

#include "routes/file_answer.h"
#include "routes/routes.h"
#include "strokes/stroke_document.h"

#include <QDir>

namespace tanviro::service {

void addAssetRoutes(RouteTable &table, ServiceContext &context, const QString &contentDir)
{
    ServiceContext *ctx = &context;
    const RouteRules open{.clientHeader = false, .jsonBody = false};
    table.add(
        "GET", QStringLiteral("assets/kanji/*"),
        [ctx](HttpRequest &request) {
            const QString name = request.captures.at(0);
            if (!plainFileName(name, QLatin1String(".svg")))
                throw HttpFailure{404, "not_found"};
            const std::optional<KanjiStrokeData> strokes = medianStrokes(ctx->strokesDir(), name.chopped(4));
            if (!strokes)
                throw HttpFailure{404, "not_found"};
            return HttpAnswer{200, QByteArrayLiteral("image/svg+xml"), strokeOrderSvg(*strokes)};
        },
        open);
    const QString pictures = QDir(contentDir).filePath(QStringLiteral("vocab_illustrations"));
    table.add(
        "GET", QStringLiteral("assets/vocab_illustrations/*"),
        [pictures](HttpRequest &request) {
            return fileAnswer(pictures, request.captures.at(0), QLatin1String(".png"),
                              QByteArrayLiteral("image/png"));
        },
        open);
}

} // namespace tanviro::service
