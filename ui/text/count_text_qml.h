#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tanviro {

// The count texts for the screens' own texts: the same rule as countText,
// reached from QML as the singleton `Counts`, e.g.
// `Counts.text(n, qsTr("%1 word"), qsTr("%1 words"))`. Stateless.
class Counts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Counts(QObject *parent = nullptr) : QObject(parent) {}

    // `singular` at exactly 1, else `plural`, with the count in place of "%1".
    Q_INVOKABLE static QString text(qint64 count, const QString &singular, const QString &plural);
    // "1 card", "2 cards".
    Q_INVOKABLE static QString cards(qint64 count);
};

} // namespace tanviro
