#pragma once

// Reading the screens' QML as text, for the tests that check a rule over
// every file under ui/qml: comments blanked, strings told from code, the
// objects a file declares and the bindings written directly inside each.
// A simple reader, not a parser: it knows braces, brackets, strings,
// comments and where a binding's expression ends.
#include <QHash>
#include <QList>
#include <QString>

namespace tanviro::testing {

// A QML file with its comments blanked and, per character, whether it is
// code (not inside a string) and the depth of braces and of brackets or
// parentheses before it.
struct QmlSource
{
    QString text;
    QList<bool> code;
    QList<int> braces;
    QList<int> parens;

    bool at(qsizetype i, QChar c, int depth) const
    {
        return text.at(i) == c && code.at(i) && braces.at(i) == depth && parens.at(i) == 0;
    }
};

QmlSource scanQml(const QString &raw);

// The bindings written directly inside the object whose "{" is at `open`:
// name (as written, "Keys.onReturnPressed") to expression (simplified).
QHash<QString, QString> qmlBindings(const QmlSource &s, qsizetype open);

// One object a file declares: `Type {` or `Qualifier.Type {`, and for an
// inline component (`component Name: Type {`) its name.
struct QmlObject
{
    QString qualifier;
    QString type;
    QString component;
    int line = 0;
    int depth = 0;
    QHash<QString, QString> bindings;
};

// Every object declared in `raw`, in the order of the file; the root first.
QList<QmlObject> qmlObjects(const QString &raw);

// The text of a file (UTF-8); empty when it cannot be read.
QString readQmlFile(const QString &path);

} // namespace tanviro::testing
