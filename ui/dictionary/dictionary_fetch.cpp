/*
 * Rethrows the exception in flight to learn its type, then logs it; outside a catch handler the
 * bare throw would end the program through std::terminate.
 */
#include "dictionary/dictionary_fetch.h"

#include "api/api_error.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDictionary, "com.kestrio.tanviro.dictionary")

namespace tanviro::dictionary {

void logRequestFailure(const char *what)
{
    try {
        throw;
    } catch (const APIError &error) {
        qCInfo(lcDictionary).noquote() << what << error.errorDescription() << error.detail();
    } catch (const std::exception &error) {
        qCInfo(lcDictionary).noquote() << what << error.what();
    } catch (...) {
        qCInfo(lcDictionary).noquote() << what;
    }
}

} // namespace tanviro::dictionary
