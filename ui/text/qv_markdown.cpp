// A small inline Markdown reader that writes the styled-text subset Qt Quick's
// Text draws. Every character of the source reaches the output escaped, so no
// markup of the source can take effect.
#include "text/qv_markdown.h"

namespace tanviro {

namespace {

bool isAsciiPunct(QChar c)
{
    return c.unicode() < 128 && c.isPunct();
}
bool isSymbolish(QChar c)
{
    return c.unicode() < 128 && (c.isPunct() || c.isSymbol());
}

class InlineReader
{
public:
    explicit InlineReader(QStringView source) : m_s(source) {}

    QString render(qsizetype from, qsizetype to) const
    {
        QString out;
        qsizetype i = from;
        while (i < to) {
            const QChar c = m_s[i];
            if (c == u'\\' && i + 1 < to && (isAsciiPunct(m_s[i + 1]) || isSymbolish(m_s[i + 1]))) {
                appendEscaped(out, m_s[i + 1], i + 1);
                i += 2;
            } else if (c == u'`') {
                i = code(out, i, to);
            } else if (c == u'*' || c == u'_' || (c == u'~' && at(i + 1) == u'~')) {
                i = emphasis(out, i, to);
            } else if (c == u'[' || (c == u'!' && at(i + 1) == u'[')) {
                i = link(out, i, to);
            } else {
                appendEscaped(out, c, i);
                ++i;
            }
        }
        return out;
    }

private:
    QChar at(qsizetype i) const { return i >= 0 && i < m_s.size() ? m_s[i] : QChar(); }

    // Escapes one character; a line break becomes <br>, and a space after a
    // space (or at the start of a line) a non-breaking one, so none collapses.
    void appendEscaped(QString &out, QChar c, qsizetype index) const
    {
        switch (c.unicode()) {
        case u'\n':
            out += QLatin1String("<br>");
            return;
        case u'\r':
            return;
        case u'\t':
            out += QLatin1String("&nbsp;&nbsp;&nbsp;&nbsp;");
            return;
        case u' ': {
            const QChar before = at(index - 1);
            if (index == 0 || before == u' ' || before == u'\n' || before == u'\t')
                out += QLatin1String("&nbsp;");
            else
                out += QLatin1Char(' ');
            return;
        }
        default:
            appendEntity(out, c);
        }
    }

    // Escapes one character for styled text.
    static void appendEntity(QString &out, QChar c)
    {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            return;
        case u'<':
            out += QLatin1String("&lt;");
            return;
        case u'>':
            out += QLatin1String("&gt;");
            return;
        case u'"':
            out += QLatin1String("&quot;");
            return;
        case u'\'':
            out += QLatin1String("&#39;");
            return;
        default:
            out += c;
        }
    }

    // One character of a link's address in a double-quoted attribute. The
    // styled-text reader hands an attribute on as written, entities and all,
    // so the characters that could end the attribute or the tag are
    // percent-encoded, which leaves the address the same.
    static void appendAddress(QString &out, QChar c)
    {
        switch (c.unicode()) {
        case u'"':
            out += QLatin1String("%22");
            return;
        case u'\'':
            out += QLatin1String("%27");
            return;
        case u'<':
            out += QLatin1String("%3C");
            return;
        case u'>':
            out += QLatin1String("%3E");
            return;
        default:
            out += c;
        }
    }

    qsizetype runLength(qsizetype i, QChar c, qsizetype to) const
    {
        qsizetype n = 0;
        while (i + n < to && m_s[i + n] == c)
            ++n;
        return n;
    }

    qsizetype code(QString &out, qsizetype i, qsizetype to) const
    {
        const qsizetype n = runLength(i, u'`', to);
        for (qsizetype j = i + n; j < to;) {
            const qsizetype m = runLength(j, u'`', to);
            if (m == 0) {
                ++j;
                continue;
            }
            if (m == n) {
                out += QLatin1String("<font face=\"monospace\">");
                for (qsizetype k = i + n; k < j; ++k)
                    appendEscaped(out, m_s[k], k);
                out += QLatin1String("</font>");
                return j + m;
            }
            j += m;
        }
        for (qsizetype k = i; k < i + n; ++k)
            appendEscaped(out, m_s[k], k);
        return i + n;
    }

    // Where the closing mark of an opening run of `openRun` marks, used
    // `width` wide, starts: in the next run of exactly `width` marks (or of as
    // many as the opening run, for ***both***) not preceded by a space and,
    // for underscores, not followed by a letter or digit; its last marks close.
    qsizetype closing(QChar mark, qsizetype width, qsizetype openRun, qsizetype from, qsizetype to) const
    {
        for (qsizetype j = from; j < to;) {
            if (m_s[j] == u'\\') {
                j += 2;
                continue;
            }
            if (m_s[j] == u'`') {
                j += runLength(j, u'`', to);
                continue;
            }
            const qsizetype m = runLength(j, mark, to);
            if (m == 0) {
                ++j;
                continue;
            }
            const bool flanked = !at(j - 1).isSpace();
            const bool wordEnd = mark != u'_' || !at(j + m).isLetterOrNumber();
            if ((m == width || (m > width && m == openRun)) && flanked && wordEnd)
                return j + m - width;
            j += m;
        }
        return -1;
    }

    qsizetype emphasis(QString &out, qsizetype i, qsizetype to) const
    {
        const QChar mark = m_s[i];
        const qsizetype run = runLength(i, mark, to);
        const bool opens =
            !at(i + run).isSpace() && i + run < to && (mark != u'_' || !at(i - 1).isLetterOrNumber());
        if (opens) {
            // Try the widest mark first: strong, then emphasis; strike needs two.
            for (qsizetype width = std::min<qsizetype>(run, 2); width >= (mark == u'~' ? 2 : 1); --width) {
                const qsizetype inner = i + width;
                const qsizetype end = closing(mark, width, run, inner, to);
                if (end > inner) {
                    const char *tag = mark == u'~' ? "s" : (width == 2 ? "b" : "i");
                    out += QStringLiteral("<%1>").arg(QLatin1String(tag));
                    out += render(inner, end);
                    out += QStringLiteral("</%1>").arg(QLatin1String(tag));
                    return end + width;
                }
            }
        }
        for (qsizetype k = i; k < i + run; ++k)
            appendEscaped(out, m_s[k], k);
        return i + run;
    }

    qsizetype link(QString &out, qsizetype i, qsizetype to) const
    {
        const bool image = m_s[i] == u'!';
        const qsizetype open = image ? i + 1 : i;
        qsizetype depth = 0;
        qsizetype close = -1;
        for (qsizetype j = open; j < to; ++j) {
            if (m_s[j] == u'\\') {
                ++j;
            } else if (m_s[j] == u'[') {
                ++depth;
            } else if (m_s[j] == u']' && --depth == 0) {
                close = j;
                break;
            }
        }
        const qsizetype target = close + 1;
        qsizetype targetEnd = -1;
        if (close > 0 && at(target) == u'(') {
            qsizetype parens = 0;
            for (qsizetype j = target + 1; j < to && m_s[j] != u'\n'; ++j) {
                if (m_s[j] == u'(') {
                    ++parens;
                } else if (m_s[j] == u')' && parens-- == 0) {
                    targetEnd = j;
                    break;
                }
            }
        }
        if (targetEnd < 0) {
            appendEscaped(out, m_s[i], i);
            return i + 1;
        }
        // An image shows as its text (nothing is fetched); a link keeps its
        // address, escaped, whatever it is: what a click may open is decided
        // where the click lands.
        if (image) {
            out += render(open + 1, close);
        } else {
            out += QLatin1String("<a href=\"");
            for (qsizetype k = target + 1; k < targetEnd; ++k)
                appendAddress(out, m_s[k]);
            out += QLatin1String("\">");
            out += render(open + 1, close);
            out += QLatin1String("</a>");
        }
        return targetEnd + 1;
    }

    QStringView m_s;
};

} // namespace

QString qvMarkdown(const QString &text)
{
    return InlineReader(text).render(0, text.size());
}

} // namespace tanviro
