#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The texts a card face shows that take more than a binding: the reading
// line, the speech text, the example sentence with the card's word marked,
// the mnemonic as styled text and the image address. Stateless; reached from
// QML as the singleton `CardText`.
class CardText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit CardText(QObject *parent = nullptr) : QObject(parent) {}

    // The reading, or one space when it equals the expression (the line keeps its height).
    Q_INVOKABLE static QString readingLine(const QString &reading, const QString &expression);
    // What the speech buttons say: the reading, else the expression.
    Q_INVOKABLE static QString speechText(const QString &reading, const QString &expression);
    // The sentence as escaped styled text, the first occurrence of the
    // expression (else the reading) in `mark` and underlined. Words shorter
    // than two characters are not looked for; text is compared in NFC.
    Q_INVOKABLE static QString exampleStyled(const QString &sentence, const QString &expression,
                                             const QString &reading, const QColor &mark);
    // Inline Markdown as escaped styled text; its links open nothing by
    // themselves: the text's linkActivated goes to openLink.
    Q_INVOKABLE static QString markdown(const QString &text);
    // A clicked link: opened in the learner's browser only when it is an
    // absolute http or https address with a host. Anything else (a relative
    // address, javascript:, mailto:, ...) does nothing, so text from the
    // service never decides what runs. True when the browser was asked.
    Q_INVOKABLE static bool openLink(const QString &url);
    static bool isOpenableLink(const QString &url);
    // The address of a card image: none for an empty path, an "http" path as
    // it stands, else resolved against the service's asset base.
    Q_INVOKABLE static QUrl imageUrl(const QString &path);
};

} // namespace tanviro
