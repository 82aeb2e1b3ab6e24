/*
 * Turns QML text into a list of declared objects with their direct bindings, without building a
 * syntax tree. scanQml makes one pass that blanks comments and records string and depth facts per
 * character. qmlObjects then finds declarations by pattern on that result, and qmlBindings walks
 * each body statement by statement, with statementEnd deciding where each one stops. All of them
 * share character offsets, so the blanked text must keep the exact length and line breaks of the
 * raw text.
 */
#include "qml_source.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace tanviro::testing {

QmlSource scanQml(const QString &raw)
{
    const qsizetype n = raw.size();
    QmlSource s{raw, QList<bool>(n, true), QList<int>(n, 0), QList<int>(n, 0)};
    int braces = 0;
    int parens = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = raw.at(i);
        // The depth is the one before the character, so a "{" carries the depth outside it and its
        // "}" the depth inside: in "A { b: 1 }" the "{" has 0, while "b" and "}" both have 1.
        // qmlBindings finds the end of a body by this.
        s.braces[i] = braces;
        s.parens[i] = parens;
        qsizetype stop = i;
        if (c == u'/' && i + 1 < n && raw.at(i + 1) == u'/') {
            stop = raw.indexOf(u'\n', i);
            stop = stop < 0 ? n : stop;
            s.text.replace(i, stop - i, QString(stop - i, u' '));
        } else if (c == u'/' && i + 1 < n && raw.at(i + 1) == u'*') {
            stop = raw.indexOf(QStringLiteral("*/"), i + 2);
            stop = stop < 0 ? n : stop + 2;
            for (qsizetype j = i; j < stop; ++j) {
                if (raw.at(j) != u'\n')
                    s.text[j] = u' ';
            }
        } else if (c == u'"' || c == u'\'' || c == u'`') {
            stop = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string. That step can pass the end of the text, hence the bound below.
            while (stop < n && raw.at(stop) != c)
                stop += raw.at(stop) == u'\\' ? 2 : 1;
            stop = std::min(stop + 1, n);
            // Only the inside of the string stops being code; the closing quote, like the opening
            // one, still counts as code.
            for (qsizetype j = i + 1; j + 1 < stop; ++j)
                s.code[j] = false;
        }
        if (stop > i) {
            // A comment or string is passed over in one go, so brackets inside it never change the
            // depth, and its characters all get the depth at its start.
            for (qsizetype j = i; j < stop; ++j) {
                s.braces[j] = braces;
                s.parens[j] = parens;
            }
            i = stop - 1;
            continue;
        }
        if (c == u'{')
            ++braces;
        else if (c == u'}')
            --braces;
        else if (c == u'(' || c == u'[')
            ++parens;
        else if (c == u')' || c == u']')
            --parens;
    }
    return s;
}

namespace {

// Where the statement or expression that starts at `from` inside a body of
// `depth` ends: at a ";", at the body's "}", or at the end of a line unless
// that line ends with an operator or the next one goes on with one. Blocks
// and brackets inside it are passed over.
qsizetype statementEnd(const QmlSource &s, qsizetype from, int depth)
{
    static const QRegularExpression goesOn(QStringLiteral(R"(^(\?|:|\.|\+|-|\*|/|&&|\|\|))"));
    static const QRegularExpression endsOpen(QStringLiteral(R"((\?|:|\+|-|\*|/|&&|\|\||=)$)"));
    qsizetype lineStart = from;
    for (qsizetype j = from; j < s.text.size(); ++j) {
        // The terminator itself is not consumed: the caller must still see the "}" to know that
        // the body is over.
        if (s.at(j, u';', depth) || s.at(j, u'}', depth))
            return j;
        if (!s.at(j, u'\n', depth))
            continue;
        const QString line = s.text.mid(lineStart, j - lineStart).trimmed();
        qsizetype next = s.text.indexOf(u'\n', j + 1);
        next = next < 0 ? s.text.size() : next;
        const QString nextLine = s.text.mid(j + 1, next - j - 1).trimmed();
        // An empty line here means the expression has not begun yet, as after a "text:" that ends
        // its line. A line "root.ok" followed by "? a" and then ": b" is read as one expression,
        // because each next line starts with an operator.
        if (line.isEmpty() || endsOpen.match(line).hasMatch() || goesOn.match(nextLine).hasMatch()) {
            lineStart = j + 1;
            continue;
        }
        return j;
    }
    return s.text.size();
}

} // namespace

QHash<QString, QString> qmlBindings(const QmlSource &s, qsizetype open)
{
    // \G ties the match to the offset given, so a name is taken only where a statement starts and
    // not from further on in the text.
    static const QRegularExpression binding(QStringLiteral(R"(\G([A-Za-z_][\w.]*)\s*:(?!:))"));
    const int depth = s.braces.at(open) + 1;
    QHash<QString, QString> found;
    qsizetype i = open + 1;
    while (i < s.text.size()) {
        const QChar c = s.text.at(i);
        if (c.isSpace() || s.at(i, u';', depth)) {
            ++i;
            continue;
        }
        if (s.at(i, u'}', depth))
            break;
        const QRegularExpressionMatch match = binding.match(s.text, i);
        // A statement that is no binding, such as a nested object or a function, is skipped whole,
        // so the bindings inside it are not taken for this object's own.
        const qsizetype from = match.hasMatch() ? match.capturedEnd() : i;
        // At least one character is always passed, so the loop cannot stand still.
        const qsizetype end = std::max(statementEnd(s, from, depth), i + 1);
        // A name written twice keeps its last expression.
        if (match.hasMatch())
            found.insert(match.captured(1), s.text.mid(from, end - from).simplified());
        i = end;
    }
    return found;
}

QList<QmlObject> qmlObjects(const QString &raw)
{
    static const QRegularExpression declaration(
        QStringLiteral(R"((?<![\w.])(?:([A-Za-z_]\w*)\.)?([A-Z]\w*)\s*\{)"));
    // The pattern must reach up to the type, so in "component Chip: T.Button { Text {" the name
    // goes to the T.Button and not to the Text.
    static const QRegularExpression component(QStringLiteral(R"(\bcomponent\s+([A-Z]\w*)\s*:\s*$)"));
    const QmlSource s = scanQml(raw);
    QList<QmlObject> objects;
    for (auto it = declaration.globalMatch(s.text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // A declaration quoted in a string, such as "Button {", is no object.
        if (!s.code.at(match.capturedStart()))
            continue;
        const qsizetype open = match.capturedEnd() - 1;
        QmlObject object;
        object.qualifier = match.captured(1);
        object.type = match.captured(2);
        const qsizetype lineStart = s.text.lastIndexOf(u'\n', match.capturedStart()) + 1;
        const QRegularExpressionMatch named =
            component.match(s.text.mid(lineStart, match.capturedStart() - lineStart));
        if (named.hasMatch())
            object.component = named.captured(1);
        object.line = static_cast<int>(raw.left(match.capturedStart()).count(u'\n')) + 1;
        object.depth = s.braces.at(open);
        object.bindings = qmlBindings(s, open);
        objects << object;
    }
    return objects;
}

QString readQmlFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace tanviro::testing
