#pragma once

// Files served by a name taken from the request path, never from outside
// their folder.

#include "http/http_exchange.h"

namespace tanviro::service {

// True for a bare file name ending in `suffix`: no folder part, no leading
// dot, no NUL, and more than the suffix alone.
bool plainFileName(const QString &name, QLatin1String suffix);

// The file `name` of `folder` with that content type. Throws HttpFailure 404
// when the name is not plain or no readable file has it.
HttpAnswer fileAnswer(const QString &folder, const QString &name, QLatin1String suffix,
                      const QByteArray &contentType);

} // namespace tanviro::service
