#pragma once

// The stand-in's routes, one registration function per family.

#include "http/route_table.h"
#include "service_context.h"

namespace tanviro::service {

void addAccountRoutes(RouteTable &table, ServiceContext &context);
void addContentRoutes(RouteTable &table, ServiceContext &context);
// Conversations, sentence patterns, collocations, sound rules, diagnosis
// questions and the text annotation.
void addStudyExtraRoutes(RouteTable &table, ServiceContext &context);
void addProgressRoutes(RouteTable &table, ServiceContext &context);
void addSocialRoutes(RouteTable &table, ServiceContext &context);
// The stroke files, at the service's origin (no client header needed).
void addStrokeRoutes(RouteTable &table, ServiceContext &context);
// Stroke-order diagrams and word pictures, at the service's origin (no client
// header needed); the pictures come from `contentDir`.
void addAssetRoutes(RouteTable &table, ServiceContext &context, const QString &contentDir);

// The route pattern of an endpoint path under the service's "/api/v1".
inline QString api(const char *path)
{
    return QStringLiteral("api/v1/") + QString::fromLatin1(path);
}

} // namespace tanviro::service
