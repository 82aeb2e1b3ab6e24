/*
 * Answers what colours a highlighter gave one character, looking up the block that holds the
 * position and then the format ranges laid over it.
 */
#include "speech_fixture.h"

#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

SpeechFixture::SpeechFixture(tanviro::Clock &clock) : m_tts(m_service, m_voice, m_audio, clock) {}

QVariantMap SpeechFixture::formatAt(QQuickTextDocument *document, int position) const
{
    QVariantMap colours;
    if (!document || !document->textDocument())
        return colours;
    const QTextBlock block = document->textDocument()->findBlock(position);
    if (!block.isValid() || !block.layout())
        return colours;
    // Ranges count from the block's start, the end excluded: position 12 in a block starting at 10
    // is offset 2, inside a range of start 2 and length 3. Where ranges overlap, the later one's
    // colour replaces the earlier one's.
    const int offset = position - block.position();
    // The highlighter's formats sit on the block's layout, not in the text.
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (offset < range.start || offset >= range.start + range.length)
            continue;
        if (range.format.hasProperty(QTextFormat::ForegroundBrush))
            colours.insert(QStringLiteral("foreground"), range.format.foreground().color());
        if (range.format.hasProperty(QTextFormat::BackgroundBrush))
            colours.insert(QStringLiteral("background"), range.format.background().color());
    }
    return colours;
}
