// Texts from the service or the learner are shown as plain text: a Text,
// Label or TextEdit under ui/qml either shows one of our own literals
// (qsTr("…") or "…") or says `textFormat: Text.PlainText`, so that an HTML
// error page or an <img> in a gloss is shown as typed and never laid out or
// fetched. The only rich texts are our own markup, listed below, whose
// functions escape what they are given.
#include "testing/qml_source.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using tanviro::testing::QmlSource;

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
    const QmlSource s = tanviro::testing::scanQml(raw);
    QStringList unsafe;
    for (auto it = textItem.globalMatch(s.text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!s.code.at(match.capturedStart()))
            continue;
        const qsizetype open = match.capturedEnd() - 1;
        const QHash<QString, QString> body = tanviro::testing::qmlBindings(s, open);
        const QString text = body.value(QStringLiteral("text"));
        if (plainFormat.match(body.value(QStringLiteral("textFormat"))).hasMatch() ||
            (body.contains(QStringLiteral("text")) && isPlainLiteral(text)) || isOwnMarkup(file, text))
            continue;
        const int line = static_cast<int>(raw.left(match.capturedStart()).count(u'\n')) + 1;
        unsafe << QStringLiteral("%1:%2 (text: %3)").arg(file).arg(line).arg(text.isEmpty() ? "unset" : text);
    }
    return unsafe;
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
        unsafe << unsafeTexts(root.relativeFilePath(path), tanviro::testing::readQmlFile(path));
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(unsafe.isEmpty()) << "set textFormat: Text.PlainText on\n"
                                  << unsafe.join(u'\n').toStdString();
}

} // namespace
