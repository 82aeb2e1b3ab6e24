// How a reading error is shown: the position, the line of the text with carets under what the
// error points at, and the message.
#include "config/config.h"

#include "text/text.h"

#include <algorithm>

namespace tanviro {

// Counts from 1. A line break exactly at the start offset is not counted, so it belongs to the
// line it ends.
std::optional<std::uint32_t> ReadError::line() const
{
    if (!range) {
        return std::nullopt;
    }
    // An offset beyond the text is pulled back to its end, which keeps the iterator below in
    // range.
    const std::size_t start = std::min(range->start, text.size());
    const auto breaks = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(start), '\n');
    return static_cast<std::uint32_t>(breaks + 1);
}

std::string ReadError::render() const
{
    // Without a range there is no line to show, so the keys leading to the value are named
    // instead, as in "in `a.b`".
    if (!range) {
        std::string out = message + "\n";
        if (!key_path.empty()) {
            std::string path;
            for (const auto &key : key_path) {
                path += (path.empty() ? "" : ".") + key;
            }
            out += "in `" + path + "`\n";
        }
        return out;
    }
    const std::size_t start = std::min(range->start, text.size());
    // On the first line rfind returns npos, and adding 1 wraps it to 0. A start of 0 is handled
    // apart because start - 1 would wrap and search the whole text.
    const std::size_t line_start = start == 0 ? 0 : text.rfind('\n', start - 1) + 1;
    std::size_t line_end = std::min(text.find('\n', start), text.size());
    if (line_end > line_start && text[line_end - 1] == '\r') {
        --line_end; // the carriage return of a CRLF line is not shown
    }
    const std::string line_number = std::to_string(*line());
    const std::size_t column = 1 + char_count(std::string_view(text).substr(line_start, start - line_start));
    const std::size_t room = line_end > start ? line_end - start : 0;
    // Carets stop at the end of the line: a range of 10 bytes with 4 left on the line gets 4. An
    // empty range, or one at the line's end, still gets one.
    const std::size_t carets =
        std::max<std::size_t>(1, std::min(range->end > start ? range->end - start : 0, room));
    const std::string gutter(line_number.size() + 1, ' ');

    std::string out = "TOML parse error at line " + line_number + ", column " + std::to_string(column) + "\n";
    out += gutter + "|\n";
    out += line_number + " | " + text.substr(line_start, line_end - line_start) + "\n";
    // The line above has one space after its bar, so column 1 needs one space here and column n
    // needs n.
    out += gutter + "|" + std::string(column, ' ') + std::string(carets, '^') + "\n";
    out += message + "\n";
    return out;
}

} // namespace tanviro
