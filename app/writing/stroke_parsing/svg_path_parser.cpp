/*
 * Reads path data in two passes: the text is first cut into letters and number texts, then a
 * cursor walks these tokens and turns each command with its numbers into an element. The current
 * point and the start of the subpath are kept with y already flipped, and relative commands build
 * on them. Both passes are bounded by the token limit, which also bounds the size of the result. A
 * separate function reduces the elements to their points.
 */
#include "svg_path_parser.h"

#include <charconv>
#include <string>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace tanviro::strokes {
namespace {

// The text is a view into the caller's string, so tokens are valid only while that string lives.
struct Token
{
    std::string_view text;
    char command = 0; // the letter when the token is one letter (0 for a non-ASCII letter)
    bool letter = false;
};

// A letter is always a token by itself and needs no separator around it; other characters gather
// until a separator or a letter. "M0,0h10" gives M, 0, 0, h, 10.
std::vector<Token> tokenize(std::string_view d)
{
    std::vector<Token> tokens;
    std::size_t pending = std::string_view::npos; // start of the pending text
    const auto flush = [&](std::size_t end) {
        if (pending != std::string_view::npos && end > pending && tokens.size() < max_path_tokens)
            tokens.push_back({d.substr(pending, end - pending)});
        pending = std::string_view::npos;
    };
    const auto *bytes = reinterpret_cast<const uint8_t *>(d.data());
    // U8_NEXT is used with 32-bit offsets here, so the length is capped to fit.
    const auto length = static_cast<int32_t>(std::min<std::size_t>(d.size(), INT32_MAX));
    int32_t offset = 0;
    while (offset < length && tokens.size() < max_path_tokens) {
        const int32_t begin = offset;
        UChar32 c = 0;
        U8_NEXT(bytes, offset, length, c);
        // Malformed UTF-8 gives a negative c. It joins the pending text, which then reads as 0.
        if (c >= 0 && u_isalpha(c)) {
            flush(std::size_t(begin));
            // Checked again because the flush above may have added the last allowed token.
            if (tokens.size() < max_path_tokens) {
                const char ascii = c < 0x80 ? char(c) : 0;
                tokens.push_back({d.substr(std::size_t(begin), std::size_t(offset - begin)), ascii, true});
            }
        } else if (c == ',' || c == ' ' || c == '\n' || c == '\t') {
            flush(std::size_t(begin));
        } else if (pending == std::string_view::npos) {
            pending = std::size_t(begin);
        }
    }
    flush(std::size_t(offset));
    return tokens;
}

// A plain decimal: an optional sign, digits with at most one point, at least
// one digit; no exponent, no blanks. Anything else (or a value out of range)
// reads as 0.
double number(std::string_view text)
{
    // from_chars accepts a leading minus but no plus, so the plus is removed first. The minus
    // stays in text and is skipped only for the digit check.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') {
        // "+-5" has two signs and reads as 0.
        if (plus)
            return 0;
        digits.remove_prefix(1);
    }
    bool sawDigit = false;
    bool sawPoint = false;
    // Needed before from_chars, which would also accept words such as "inf" and "nan".
    for (const char c : digits) {
        if (c >= '0' && c <= '9')
            sawDigit = true;
        else if (c == '.' && !sawPoint)
            sawPoint = true;
        else
            return 0;
    }
    if (!sawDigit)
        return 0;
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size())
        return 0;
    return value;
}

// Walks the tokens once with the cursor m_i. run() picks up command letters and step() uses up
// their numbers; each step either moves the cursor on or ends the path, so the loop finishes.
class Builder
{
public:
    Builder(std::vector<Token> tokens, double flip_y) : m_tokens(std::move(tokens)), m_flip(flip_y) {}

    std::vector<PathElement> run()
    {
        char command = 0;
        // The command outlives a round, so numbers that follow without a letter repeat it: "L 1 1
        // 2 2" gives two lines.
        while (m_i < m_tokens.size()) {
            bool tookLetter = false;
            if (m_tokens[m_i].letter) {
                command = m_tokens[m_i].command;
                ++m_i;
                tookLetter = true;
            }
            if (!step(command, tookLetter))
                break;
        }
        // A member is not moved on return by itself. This empties the builder, so run() serves one
        // call.
        return std::move(m_path);
    }

private:
    // One command with its numbers; false when the numbers run out.
    bool step(char &command, bool tookLetter)
    {
        using Kind = PathElement::Kind;
        // Every point of a relative curve counts from where the curve starts. From (10, 890), "c 1
        // 1 2 2 3 3" ends at (13, 887), not at (16, 884).
        const Point base = m_cur;
        switch (command) {
        case 'M':
        case 'm': {
            if (!has(2))
                return false;
            const Point p = command == 'M' ? pt() : rel(base);
            m_path.push_back({Kind::move, {p}});
            m_start = m_cur = p;
            // Changes the caller's command, so further pairs after a move become lines.
            command = command == 'M' ? 'L' : 'l';
            return true;
        }
        case 'L':
        case 'l':
            if (!has(2))
                return false;
            return line(command == 'L' ? pt() : rel(base));
        case 'H':
        case 'h':
            if (!has(1))
                return false;
            return line({command == 'H' ? one() : base.x + one(), base.y});
        case 'V':
        case 'v':
            if (!has(1))
                return false;
            // With a flip of 900, "V 100" goes to y 800, while "v 10" from y 900 goes to 890.
            return line({base.x, command == 'V' ? m_flip - one() : base.y - one()});
        case 'C':
        case 'c': {
            if (!has(6))
                return false;
            const bool absolute = command == 'C';
            const Point c1 = absolute ? pt() : rel(base);
            const Point c2 = absolute ? pt() : rel(base);
            const Point end = absolute ? pt() : rel(base);
            m_path.push_back({Kind::cubic, {c1, c2, end}});
            m_cur = end;
            return true;
        }
        case 'S':
        case 's': {
            if (!has(4))
                return false;
            const bool absolute = command == 'S';
            const Point c2 = absolute ? pt() : rel(base);
            const Point end = absolute ? pt() : rel(base);
            m_path.push_back({Kind::cubic, {base, c2, end}});
            m_cur = end;
            return true;
        }
        case 'Q':
        case 'q': {
            if (!has(4))
                return false;
            const bool absolute = command == 'Q';
            const Point control = absolute ? pt() : rel(base);
            const Point end = absolute ? pt() : rel(base);
            m_path.push_back({Kind::quad, {control, end}});
            m_cur = end;
            return true;
        }
        case 'Z':
        case 'z':
            // A close takes no numbers, so without this branch the cursor would stand still on a
            // number and closes would be added without end.
            if (!tookLetter) {
                // A number after a close belongs to no command: skip it.
                ++m_i;
                return true;
            }
            m_path.push_back({Kind::close, {}});
            // A relative command after the close counts from the start of the subpath.
            m_cur = m_start;
            return true;
        default:
            // No command yet, or one we do not draw (arcs among them): skip a token.
            ++m_i;
            // After an unknown letter at the very end, m_i is now one past the size. The loop in
            // run() then stops before has() is called again.
            return true;
        }
    }

    // The subtraction is unsigned and needs m_i to be at most the token count, which holds when
    // step() starts.
    bool has(std::size_t count) const { return m_tokens.size() - m_i >= count; }
    double one() { return number(m_tokens[m_i++].text); }
    // Each one() advances the cursor, so x must be read before y.
    Point pt()
    {
        const double x = one();
        const double y = one();
        return {x, m_flip - y};
    }
    // The flip cancels out for a relative step: y grows by dy in the data, so flip - y shrinks by
    // dy.
    Point rel(Point base)
    {
        const double dx = one();
        const double dy = one();
        return {base.x + dx, base.y - dy};
    }
    bool line(Point to)
    {
        m_path.push_back({PathElement::Kind::line, {to}});
        m_cur = to;
        return true;
    }

    std::vector<Token> m_tokens;
    double m_flip;
    std::size_t m_i = 0;
    Point m_cur;
    Point m_start;
    std::vector<PathElement> m_path;
};

} // namespace

std::vector<PathElement> parse_svg_path(std::string_view d, double flip_y)
{
    return Builder(tokenize(d), flip_y).run();
}

std::vector<Point> path_points(const std::vector<PathElement> &path)
{
    std::vector<Point> points;
    for (const PathElement &element : path) {
        switch (element.kind) {
        case PathElement::Kind::move:
        case PathElement::Kind::line:
            points.push_back(element.points[0]);
            break;
        case PathElement::Kind::quad:
            // The third slot of a quadratic curve is unused; copying it would add a stray (0, 0).
            points.insert(points.end(), element.points.begin(), element.points.begin() + 2);
            break;
        case PathElement::Kind::cubic:
            points.insert(points.end(), element.points.begin(), element.points.end());
            break;
        case PathElement::Kind::close:
            break;
        }
    }
    return points;
}

} // namespace tanviro::strokes
