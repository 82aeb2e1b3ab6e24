#include "api/api_error.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QTextBoundaryFinder>

namespace tanviro {

APIError::APIError(Kind kind, int status, QString message)
    : m_kind(kind), m_status(status), m_message(std::move(message))
{
    m_what = errorDescription().toStdString();
}

APIError APIError::transport(QString message)
{
    return APIError(Kind::transport, 0, std::move(message));
}

APIError APIError::http(int status, QString body)
{
    return APIError(Kind::http, status, std::move(body));
}

APIError APIError::decoding(QString message)
{
    return APIError(Kind::decoding, 0, std::move(message));
}

QString APIError::errorDescription() const
{
    switch (m_kind) {
    case Kind::transport:
        return QCoreApplication::translate("APIError", "Connection error: %1").arg(m_message);
    case Kind::http:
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
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(body);
    if (decoder.hasError())
        return {};

    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int kept = 0;
    while (kept < errorBodyCharacterLimit) {
        if (graphemes.toNextBoundary() < 0)
            return text;
        ++kept;
    }
    const qsizetype end = graphemes.position();
    return end >= text.size() ? text : text.left(end);
}

} // namespace tanviro
