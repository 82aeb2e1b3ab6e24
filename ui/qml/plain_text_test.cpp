// Texts from the service or the learner are shown as plain text: a Text,
// Label or TextEdit under ui/qml either shows one of our own literals
// (qsTr("…") or "…") or says `textFormat: Text.PlainText`, so that an HTML
// error page or an <img> in a gloss is shown as typed and never laid out or
// fetched. The only rich texts are our own markup, listed below, whose
// functions escape what they are given.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Our own markup: the file and the start of the text's expression.
struct OwnMarkup
{
    const char *file;
    const char *textStart;
};
constexpr OwnMarkup ownMarkup[] = {
    // The Markdown renderer (mnemonics, lesson notes).
    {"Components/CardFaceBack.qml", "CardText.markdown("},
    {"Screens/Course/NoteLine.qml", "CardText.markdown("},
    {"Screens/Passive/PassiveCardBlocks.qml", "CardText.markdown("},
    // The example sentence with the card's word underlined.
    {"Components/CardFaceBack.qml", "CardText.exampleStyled("},
};

// A QML file with its comments blanked and, per character, whether it is
// code (not inside a string) and the depth of braces and of brackets or
// parentheses before it.
struct Source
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

Source scan(const QString &raw)
{
    const qsizetype n = raw.size();
    Source s{raw, QList<bool>(n, true), QList<int>(n, 0), QList<int>(n, 0)};
    int braces = 0;
    int parens = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = raw.at(i);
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
            while (stop < n && raw.at(stop) != c)
                stop += raw.at(stop) == u'\\' ? 2 : 1;
            stop = std::min(stop + 1, n);
            for (qsizetype j = i + 1; j + 1 < stop; ++j)
                s.code[j] = false;
        }
        if (stop > i) {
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

// Where the statement or expression that starts at `from` inside a body of
// `depth` ends: at a ";", at the body's "}", or at the end of a line unless
// that line ends with an operator or the next one goes on with one. Blocks
// and brackets inside it are passed over.
qsizetype statementEnd(const Source &s, qsizetype from, int depth)
{
    static const QRegularExpression goesOn(QStringLiteral(R"(^(\?|:|\.|\+|-|\*|/|&&|\|\|))"));
    static const QRegularExpression endsOpen(QStringLiteral(R"((\?|:|\+|-|\*|/|&&|\|\||=)$)"));
    qsizetype lineStart = from;
    for (qsizetype j = from; j < s.text.size(); ++j) {
        if (s.at(j, u';', depth) || s.at(j, u'}', depth))
            return j;
        if (!s.at(j, u'\n', depth))
            continue;
        const QString line = s.text.mid(lineStart, j - lineStart).trimmed();
        qsizetype next = s.text.indexOf(u'\n', j + 1);
        next = next < 0 ? s.text.size() : next;
        const QString nextLine = s.text.mid(j + 1, next - j - 1).trimmed();
        if (line.isEmpty() || endsOpen.match(line).hasMatch() || goesOn.match(nextLine).hasMatch()) {
            lineStart = j + 1;
            continue;
        }
        return j;
    }
    return s.text.size();
}

// The bindings written directly inside the object whose "{" is at `open`:
// name to expression (simplified).
QHash<QString, QString> bindings(const Source &s, qsizetype open)
{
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
        const qsizetype from = match.hasMatch() ? match.capturedEnd() : i;
        const qsizetype end = std::max(statementEnd(s, from, depth), i + 1);
        if (match.hasMatch())
            found.insert(match.captured(1), s.text.mid(from, end - from).simplified());
        i = end;
    }
    return found;
}

bool isPlainLiteral(const QString &expression)
{
    static const QRegularExpression literal(QStringLiteral(
        R"(^(qsTr\(\s*("([^"\\]|\\.)*"|'([^'\\]|\\.)*')\s*\)|"([^"\\]|\\.)*"|'([^'\\]|\\.)*')$)"));
    return literal.match(expression).hasMatch();
}

bool isOwnMarkup(const QString &file, const QString &expression)
{
    for (const OwnMarkup &entry : ownMarkup) {
        if (file == QLatin1String(entry.file) && expression.startsWith(QLatin1String(entry.textStart)))
            return true;
    }
    return false;
}

// Every text item of a file that may show a text that is not ours as rich
// text, as "file:line".
QStringList unsafeTexts(const QString &file, const QString &raw)
{
    static const QRegularExpression textItem(
        QStringLiteral(R"((?<![\w.])(?:[A-Za-z_]\w*\.)?(Text|Label|TextEdit)\s*\{)"));
    static const QRegularExpression plainFormat(QStringLiteral(R"(^\w+\.PlainText$)"));
    const Source s = scan(raw);
    QStringList unsafe;
    for (auto it = textItem.globalMatch(s.text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!s.code.at(match.capturedStart()))
            continue;
        const qsizetype open = match.capturedEnd() - 1;
        const QHash<QString, QString> body = bindings(s, open);
        const QString text = body.value(QStringLiteral("text"));
        if (plainFormat.match(body.value(QStringLiteral("textFormat"))).hasMatch() ||
            (body.contains(QStringLiteral("text")) && isPlainLiteral(text)) || isOwnMarkup(file, text))
            continue;
        const int line = static_cast<int>(raw.left(match.capturedStart()).count(u'\n')) + 1;
        unsafe << QStringLiteral("%1:%2 (text: %3)").arg(file).arg(line).arg(text.isEmpty() ? "unset" : text);
    }
    return unsafe;
}

QString read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(PlainText, TheCheckerTellsOurLiteralsFromOtherTexts)
{
    const struct
    {
        const char *qml;
        bool unsafe;
    } cases[] = {
        {"Text { text: qsTr(\"Saved\") }", false},
        {"Text { text: \"完走\" }", false},
        {"Text {\n  text: qsTr(\"%1 cards\").arg(n)\n}", true},
        {"Text {\n  text: root.line\n  font: QVType.body\n}", true},
        {"Text {\n  text: root.line\n  textFormat: Text.PlainText\n}", false},
        {"T.Label {\n  text: root.ok\n      ? qsTr(\"a\")\n      : qsTr(\"b\")\n}", true},
        {"Text {\n  text: qsTr(\"a\")\n  Text { text: root.x; textFormat: Text.PlainText }\n}", false},
        {"Text {\n  // text: qsTr(\"a\")\n  font: QVType.body\n}", true},
        {"Item {\n  Text {\n    text: x\n    onTextChanged: { foo(); textFormat = 1 }\n  }\n}", true},
        {"TextEdit { textFormat: TextEdit.PlainText }", false},
        {"Rectangle { color: \"x{\" }\nText { text: qsTr(\"}\") }", false},
        {"Item { property int x: Text.AlignLeft }", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(!unsafeTexts(QStringLiteral("Case.qml"), QString::fromUtf8(c.qml)).isEmpty(), c.unsafe)
            << c.qml;
    }
    EXPECT_TRUE(unsafeTexts(QStringLiteral("Screens/Course/NoteLine.qml"),
                            QStringLiteral("Text { text: CardText.markdown(root.note)\n"
                                           "textFormat: Text.StyledText }"))
                    .isEmpty());
}

TEST(PlainText, EveryTextThatIsNotOursIsShownAsPlainText)
{
    const QDir root(QStringLiteral(TANVIRO_QML_DIR));
    QStringList unsafe;
    int files = 0;
    for (QDirIterator it(root.path(), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        ++files;
        unsafe << unsafeTexts(root.relativeFilePath(path), read(path));
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(unsafe.isEmpty()) << "set textFormat: Text.PlainText on\n"
                                  << unsafe.join(u'\n').toStdString();
}

} // namespace
