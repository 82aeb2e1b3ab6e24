/*
 * Builds the errors that calls to the service throw and turns failures into text for the user. The
 * factories fix kind and status, and the constructor renders the full text once so that what() can
 * hand out a stored string. errorBodyText() prepares the body text that an http error keeps, and
 * describe() finds the text for a caught exception of whatever type.
 */
#include "api/api_error.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QTextBoundaryFinder>

namespace tanviro {

APIError::APIError(Kind kind, int status, QString message, QString detail)
    : m_kind(kind), m_status(status), m_message(std::move(message)), m_detail(std::move(detail))
{
    // Runs after the members are set, because errorDescription() reads them. The text keeps the
    // language of this moment, while a later errorDescription() call translates anew.
    m_what = errorDescription().toStdString();
}

APIError APIError::transport(QString message)
{
    return APIError(Kind::transport, 0, std::move(message));
}

// Equality leaves out m_neverSent, so this error equals a transport() error with the same message;
// callers must ask neverSent().
APIError APIError::unsent(QString message)
{
    APIError error(Kind::transport, 0, std::move(message));
    error.m_neverSent = true;
    return error;
}

APIError APIError::http(int status, QString body)
{
    return APIError(Kind::http, status, std::move(body));
}

APIError APIError::decoding(QString message, QString detail)
{
    return APIError(Kind::decoding, 0, std::move(message), std::move(detail));
}

QString APIError::errorDescription() const
{
    switch (m_kind) {
    case Kind::transport:
        return QCoreApplication::translate("APIError", "Connection error: %1").arg(m_message);
    case Kind::http:
        // Both markers are filled in one pass, so a "%1" inside the body text stays as it is.
        return QCoreApplication::translate("APIError", "Error %1: %2")
            .arg(QString::number(m_status), m_message);
    case Kind::decoding:
        return QCoreApplication::translate("APIError", "Data error: %1").arg(m_message);
    }
    return m_message;
}

QString errorBodyText(const QByteArray &body)
{
    // Keep a leading byte-order mark: the text is the body exactly as received.
    // Stateless: a multi-byte sequence cut off at the end is an error too,
    // not held back for more input that never comes.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    // decode() returns a lazy object. The conversion to QString does the decoding, so hasError()
    // means something only after this line.
    QString text = decoder.decode(body);
    if (decoder.hasError())
        return {};

    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int kept = 0;
    // Each step passes one character. Text of 299 characters runs out on the 300th step and is
    // returned whole; text of 301 leaves the finder after the 300th, where it is cut.
    while (kept < errorBodyCharacterLimit) {
        if (graphemes.toNextBoundary() < 0)
            return text;
        ++kept;
    }
    const qsizetype end = graphemes.position();
    return end >= text.size() ? text : text.left(end);
}

QString APIError::describe(std::exception_ptr failure)
{
    try {
        // Rethrowing a null pointer is undefined, so null skips to the general text at the end.
        if (failure)
            std::rethrow_exception(failure);
    } catch (const APIError &error) {
        // This handler must stay ahead of the std::exception one, which would catch an APIError
        // too.
        return error.errorDescription();
    } catch (const std::exception &other) {
        return QString::fromUtf8(other.what());
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}

} // namespace tanviro
