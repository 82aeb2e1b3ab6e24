/*
 * Lights a text document in step with the speech engine. KaraokeHighlighter holds the text, the
 * watch list, the engine and the colour, and KaraokeStyler writes the formats into the document. A
 * change of the texts or the engine runs rematch, which stores the match and then calls refresh; a
 * new spoken range runs refresh alone. refresh computes the light and, if it changed, restyles
 * just the paragraphs that the old or the new light touches.
 */
#include "text/karaoke_highlighter.h"

#include "speech/japanese_tts.h"

#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace tanviro {

// The formats of the lit part, one paragraph at a time.
class KaraokeStyler final : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

    KaraokeHighlight lit;
    QColor highlight;

    // Restyles the paragraphs that `before` or `lit` touch.
    void restyle(const KaraokeHighlight &before)
    {
        QTextDocument *doc = document();
        if (!doc)
            return;
        QList<QTextBlock> blocks = touched(*doc, before);
        // Old paragraphs are restyled to lose their light, new ones to gain it; a paragraph in
        // both lists is styled once.
        for (const QTextBlock &block : touched(*doc, lit)) {
            if (std::none_of(blocks.cbegin(), blocks.cend(), [&block](const QTextBlock &each) {
                    return each.blockNumber() == block.blockNumber();
                }))
                blocks.append(block);
        }
        for (const QTextBlock &block : std::as_const(blocks))
            rehighlightBlock(block);
    }

protected:
    void highlightBlock(const QString &blockText) override
    {
        using Kind = KaraokeHighlight::Kind;
        // Qt drops the earlier formats of a paragraph when it is highlighted again, so setting
        // none clears the light.
        if (lit.kind == Kind::plain)
            return;
        QTextCharFormat format;
        format.setForeground(highlight);
        if (lit.kind == Kind::whole) {
            setFormat(0, static_cast<int>(blockText.size()), format);
            return;
        }
        QColor background = highlight;
        background.setAlphaF(0.25f);
        format.setBackground(background);
        // The range counts from the start of the document, setFormat from the start of the
        // paragraph. With paragraphs "猫が" at 0 and "好き" at 3, the range [1, 5) gives setFormat(1,
        // 1) in the first and setFormat(0, 2) in the second.
        const qsizetype blockStart = currentBlock().position();
        const qsizetype from = std::max(lit.start, blockStart);
        const qsizetype to = std::min(lit.start + lit.length, blockStart + blockText.size());
        if (from < to)
            setFormat(static_cast<int>(from - blockStart), static_cast<int>(to - from), format);
    }

private:
    static QList<QTextBlock> touched(const QTextDocument &doc, const KaraokeHighlight &light)
    {
        using Kind = KaraokeHighlight::Kind;
        QList<QTextBlock> blocks;
        if (light.kind == Kind::plain)
            return blocks;
        const bool whole = light.kind == Kind::whole;
        const qsizetype end = whole ? doc.characterCount() : light.start + light.length;
        QTextBlock block = whole ? doc.begin() : doc.findBlock(static_cast<int>(light.start));
        for (; block.isValid(); block = block.next()) {
            // The first block is kept even when the range is empty and ends at that block's
            // position.
            if (!blocks.isEmpty() && block.position() >= end)
                break;
            blocks.append(block);
        }
        return blocks;
    }
};

// As a child of this object the styler is deleted with it. It has no document yet, so restyle
// returns at once until one is set.
KaraokeHighlighter::KaraokeHighlighter(QObject *parent) : QObject(parent), m_styler(new KaraokeStyler(this))
{}

KaraokeHighlighter::~KaraokeHighlighter() = default;

void KaraokeHighlighter::setDocument(QQuickTextDocument *document)
{
    if (document == m_quickDocument)
        return;
    m_quickDocument = document;
    setTextDocument(document ? document->textDocument() : nullptr);
    Q_EMIT documentChanged();
}

void KaraokeHighlighter::setTextDocument(QTextDocument *document)
{
    // A new document is styled in full when it is attached.
    m_styler->setDocument(document);
}

void KaraokeHighlighter::setEngine(JapaneseTTS *engine)
{
    if (engine == m_engine)
        return;
    // Without this the old engine would go on triggering rematch and refresh here.
    if (m_engine)
        disconnect(m_engine, nullptr, this, nullptr);
    m_engine = engine;
    if (engine) {
        connect(engine, &JapaneseTTS::speakingTextChanged, this, &KaraokeHighlighter::rematch);
        connect(engine, &JapaneseTTS::spokenRangeChanged, this, &KaraokeHighlighter::refresh);
    }
    // Also runs for a null engine, which makes the match unwatched and puts out the light.
    rematch();
    Q_EMIT engineChanged();
}

void KaraokeHighlighter::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    rematch();
    Q_EMIT textChanged();
    if (!m_watch)
        Q_EMIT watchChanged();
}

void KaraokeHighlighter::setWatch(const QStringList &watch)
{
    // An unset list is unequal to any list, so even an empty one is stored the first time.
    if (m_watch == watch)
        return;
    m_watch = watch;
    rematch();
    Q_EMIT watchChanged();
}

void KaraokeHighlighter::setHighlight(const QColor &color)
{
    if (color == m_highlight)
        return;
    m_highlight = color;
    m_styler->highlight = color;
    // Restyle what is lit in the new colour.
    m_styler->restyle(m_styler->lit);
    Q_EMIT highlightChanged();
}

KaraokeHighlight KaraokeHighlighter::lit() const
{
    return m_styler->lit;
}

void KaraokeHighlighter::rematch()
{
    m_match = m_engine ? karaokeMatch(m_text, watch(), m_engine->speakingText()) : KaraokeMatch::unwatched;
    refresh();
}

void KaraokeHighlighter::refresh()
{
    const KaraokeHighlight next =
        karaokeLight(m_match, m_text, m_engine ? m_engine->spokenRange() : std::nullopt);
    if (next == m_styler->lit)
        return;
    // The old light is kept because restyle needs it to find the paragraphs to clear, and `lit` is
    // replaced first because highlightBlock reads it during the restyle.
    const KaraokeHighlight before = m_styler->lit;
    m_styler->lit = next;
    m_styler->restyle(before);
}

} // namespace tanviro
