#include "words.h"

#include "items.h"

#include <QFont>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <vector>

namespace tanviro::layout {

namespace {

// Text.TextFormat and Text.RenderType as a text item holds them.
constexpr int richText = 1;
constexpr int autoText = 2;
constexpr int markdownText = 3;
constexpr int styledText = 4;
constexpr int nativeRendering = 1;

struct Line
{
    int offset = 0; // where its layout starts in the text
    int start = 0;
    int length = 0;
    double width = 0; // what its glyphs take
    QTextLine line;   // valid while its layout lives
};

// The lines of a text as laid out, over its plain characters.
struct Laid
{
    QString plain;
    std::vector<Line> lines;
};

// A character of a word that must stay whole: a Latin letter (English,
// Vietnamese with its marks), a mark on one, or a digit.
bool inWord(QChar c)
{
    if (c.isDigit() || c.isMark())
        return true;
    return c.isLetter() && c.script() == QChar::Script_Latin;
}

bool isSpace(QChar c)
{
    return c.isSpace() || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The run of characters between spaces around `at`.
QString tokenAt(const QString &text, int at)
{
    int from = at;
    while (from > 0 && !isSpace(text.at(from - 1)))
        --from;
    int to = at;
    while (to < text.size() && !isSpace(text.at(to)))
        ++to;
    return text.mid(from, to - from);
}

// A file path, a web address or an e-mail address breaks anywhere.
bool breaksAnywhere(const QString &token)
{
    return token.contains(QLatin1Char('/')) || token.contains(QLatin1Char('\\')) ||
           token.contains(QLatin1Char('@'));
}

// The word of Latin letters or digits that holds the character at `at`;
// empty when the character is not in one.
QString wordAt(const QString &text, int at)
{
    if (at < 0 || at >= text.size() || !inWord(text.at(at)))
        return {};
    int from = at;
    while (from > 0 && inWord(text.at(from - 1)))
        --from;
    int to = at;
    while (to < text.size() && inWord(text.at(to)))
        ++to;
    return text.mid(from, to - from);
}

QTextOption optionFor(const QQuickItem *item)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapMode(item->property("wrapMode").toInt()));
    option.setUseDesignMetrics(item->property("renderType").toInt() != nativeRendering);
    return option;
}

QFont fontFor(const QQuickItem *item)
{
    QFont font = item->property("font").value<QFont>();
    // Text.FixedSize 0: any other mode draws at a size of its own.
    if (item->property("fontSizeMode").toInt() != 0)
        font.setPixelSize(int(drawnPixelSize(item)));
    return font;
}

void addLines(Laid &laid, const QTextLayout &layout, int offset)
{
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        laid.lines.push_back(
            {offset, offset + line.textStart(), line.textLength(), line.naturalTextWidth(), line});
    }
}

// The lines of a text item as it lays them out: plain text through one text
// layout, styled and rich text through a document.
void layOut(const QQuickItem *item, double room, Laid &laid, QTextDocument &document, QTextLayout &layout)
{
    const QString text = textOf(item);
    const int format = item->property("textFormat").toInt();
    const bool rich = format == richText || format == markdownText || format == styledText ||
                      (format == autoText && Qt::mightBeRichText(text));
    if (!rich) {
        QString plain = text;
        plain.replace(QLatin1Char('\n'), QChar::LineSeparator);
        layout.setText(plain);
        layout.setFont(fontFor(item));
        layout.setTextOption(optionFor(item));
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(room);
        layout.endLayout();
        laid.plain = plain;
        addLines(laid, layout, 0);
        return;
    }
    document.setDocumentMargin(0);
    document.setDefaultFont(fontFor(item));
    document.setDefaultTextOption(optionFor(item));
    if (format == markdownText)
        document.setMarkdown(text);
    else
        document.setHtml(text);
    document.setTextWidth(room);
    document.size(); // lays the document out
    laid.plain = document.toPlainText();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.layout())
            addLines(laid, *block.layout(), block.position());
    }
}

// The lines of an editable text as its own document holds them.
void linesOfDocument(const QQuickItem *item, Laid &laid)
{
    const auto *holder = item->property("textDocument").value<QQuickTextDocument *>();
    const QTextDocument *document = holder ? holder->textDocument() : nullptr;
    if (!document)
        return;
    laid.plain = document->toPlainText();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.layout())
            addLines(laid, *block.layout(), block.position());
    }
}

QString judge(const Laid &laid, double room)
{
    const QString &text = laid.plain;
    for (std::size_t i = 0; i < laid.lines.size(); ++i) {
        const Line &line = laid.lines[i];
        // A line that ends inside a word.
        if (i + 1 < laid.lines.size()) {
            const int at = laid.lines[i + 1].start;
            if (at > 0 && at < text.size() && inWord(text.at(at - 1)) && inWord(text.at(at)) &&
                !breaksAnywhere(tokenAt(text, at)))
                return QStringLiteral("\"%1\" is broken at the end of line %2 of %3 (\"%4\" / \"%5\")")
                    .arg(wordAt(text, at - 1))
                    .arg(i + 1)
                    .arg(laid.lines.size())
                    .arg(text.mid(line.start, line.length).trimmed().right(30),
                         text.mid(at, laid.lines[i + 1].length).trimmed().left(30));
        }
        // A word wider than the room left on its line.
        if (line.width <= room + tolerance)
            continue;
        const int past = line.offset + line.line.xToCursor(room, QTextLine::CursorOnCharacter);
        for (int at = std::max(line.start, past - 1); at < line.start + line.length; ++at) {
            const QString word = wordAt(text, at);
            if (word.isEmpty() || breaksAnywhere(tokenAt(text, at)))
                continue;
            return QStringLiteral("\"%1\" runs past its %2 width: line %3 of %4 is %5 wide")
                .arg(word, px(room))
                .arg(i + 1)
                .arg(laid.lines.size())
                .arg(px(line.width));
        }
    }
    return {};
}

} // namespace

QString brokenWord(const QQuickItem *item)
{
    const double room =
        item->width() - item->property("leftPadding").toDouble() - item->property("rightPadding").toDouble();
    if (room <= 0 || textOf(item).trimmed().isEmpty())
        return {};
    Laid laid;
    QTextDocument document;
    QTextLayout layout;
    if (inherits(item, "QQuickText")) {
        if (item->property("truncated").toBool())
            return {}; // the elision rules judge a text cut short
        layOut(item, room, laid, document, layout);
        const int shown = item->property("lineCount").toInt();
        if (int(laid.lines.size()) != shown)
            return QStringLiteral("laid out again in %1 lines where it shows %2: its words cannot be judged")
                .arg(laid.lines.size())
                .arg(shown);
    } else if (inherits(item, "QQuickTextEdit")) {
        linesOfDocument(item, laid);
    } else {
        return {}; // a one-line field scrolls its text
    }
    return judge(laid, room);
}

} // namespace tanviro::layout
