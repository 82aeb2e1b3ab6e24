/*
 * Turns card fields into what the card face shows or says, and passes clicked links and image
 * paths on to the application. Sentences are normalised, searched and only then escaped, so the
 * search works on plain text while the result is markup. Links pass one address check before they
 * reach the browser opener held by the study session's environment.
 */
#include "study/card_text.h"

#include "pronunciation/graphemes.h"
#include "shell/app_model_qml.h"
#include "study/study_rules.h"
#include "study/study_session_host.h"
#include "text/qv_markdown.h"
#include "text/search_text.h"

namespace tanviro {

QString CardText::readingLine(const QString &reading, const QString &expression)
{
    return reading == expression ? QStringLiteral(" ") : reading;
}

QString CardText::speechText(const QString &reading, const QString &expression)
{
    return reading.isEmpty() ? expression : reading;
}

QString CardText::exampleStyled(const QString &sentence, const QString &expression, const QString &reading,
                                const QColor &mark)
{
    const QString text = canonicalText(sentence);
    for (const QString &candidate : {expression, reading}) {
        // An empty candidate is skipped here too; indexOf would otherwise find it at position 0.
        if (graphemeCount(candidate) < 2)
            continue;
        const QString word = canonicalText(candidate);
        const qsizetype at = text.indexOf(word);
        if (at < 0)
            continue;
        // The three slices are escaped separately because `at` counts in unescaped text: escaping
        // first would shift it and let a word such as "lt" match inside an entity.
        return text.left(at).toHtmlEscaped() + QStringLiteral("<font color=\"%1\"><u>").arg(mark.name()) +
               word.toHtmlEscaped() + QStringLiteral("</u></font>") +
               text.mid(at + word.size()).toHtmlEscaped();
    }
    return text.toHtmlEscaped();
}

QString CardText::markdown(const QString &text)
{
    return qvMarkdown(text);
}

bool CardText::isOpenableLink(const QString &url)
{
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    // The host test turns away "http:x", which has an accepted scheme but names no server.
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !address.host().isEmpty();
}

bool CardText::openLink(const QString &url)
{
    const BrowserOpener &browser = StudySessionHost::environment().browser;
    if (!browser || !isOpenableLink(url))
        return false;
    return browser(QUrl(url, QUrl::StrictMode));
}

QUrl CardText::imageUrl(const QString &path)
{
    const AppModel *app = AppModelForeign::instance();
    if (!app || path.isEmpty())
        return {};
    return app->imageURL(path).value_or(QUrl());
}

} // namespace tanviro
