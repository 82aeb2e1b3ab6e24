/*
 * Scans TOML text by hand, without building a document, to find keys with too many parts and to
 * word parse failures. `find_overlong_key` makes one pass over the whole text before parsing.
 * After a failure, `reword_parse_error` reshapes the description, and for a repeated definition
 * `duplicate_message` goes back to the text around the offset to recover the key's full path from
 * the header above, the inline tables around it and the key itself. Both directions share the
 * string skippers, so that quotes hide dots, braces and equals signs, and `key_parts_at` reads a
 * key wherever one is expected.
 */
#include "config/toml_syntax.h"

#include <algorithm>

namespace tanviro::config_detail {

namespace {

// ASCII only, whatever the locale: the bytes of a letter such as `é` are not bare, so a key
// holding one has to be quoted.
bool is_bare_key_char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

// End of the single-line string that opens at `at` (the quote), just past its closing quote, or
// the end of the line when it is not closed.
std::size_t skip_string(std::string_view text, std::size_t at)
{
    const char quote = text[at];
    std::size_t i = at + 1;
    while (i < text.size() && text[i] != '\n') {
        // Only double-quoted strings have escapes; in a single-quoted one a backslash is plain
        // text and the next quote closes it.
        if (quote == '"' && text[i] == '\\') {
            i += 2;
            continue;
        }
        if (text[i] == quote) {
            return i + 1;
        }
        ++i;
    }
    // A backslash as the last byte moves `i` one past the end: for the 3 bytes `"a\` it reaches 4,
    // and the clamp brings it back to 3.
    return std::min(i, text.size());
}

// End of the multi-line string that opens at `at` (three quotes), past its closing quotes.
std::size_t skip_multiline_string(std::string_view text, std::size_t at)
{
    const char quote = text[at];
    const std::string closing(3, quote);
    std::size_t i = at + 3;
    while (i < text.size()) {
        if (quote == '"' && text[i] == '\\') {
            i += 2;
            continue;
        }
        // Near the end of the text fewer than three bytes are left to compare, which simply
        // doesn't match.
        if (text.compare(i, 3, closing) == 0) {
            return i + 3;
        }
        ++i;
    }
    return text.size();
}

std::string unescape_basic(std::string_view body)
{
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        // A backslash with nothing after it is copied as it stands, since there is no next byte to
        // read.
        if (body[i] != '\\' || i + 1 >= body.size()) {
            out += body[i];
            continue;
        }
        const char c = body[++i];
        switch (c) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        default:
            out += c; // \" and \\; other escapes kept as their letter
        }
    }
    return out;
}

// The innermost keys that lead to the key-value pair starting at `key_start` on one line:
// the keys of the inline tables around it, outermost first.
std::vector<std::string> inline_table_keys(std::string_view line, std::size_t key_start)
{
    // Works as a stack: a closing brace removes the latest opening one, so what is left at
    // `key_start` are the tables still open around the pair, outermost first.
    std::vector<std::size_t> open_braces;
    for (std::size_t i = 0; i < key_start && i < line.size();) {
        const char c = line[i];
        if (c == '"' || c == '\'') {
            i = skip_string(line, i);
            continue;
        }
        if (c == '{') {
            open_braces.push_back(i);
        } else if (c == '}' && !open_braces.empty()) {
            open_braces.pop_back();
        }
        ++i;
    }
    std::vector<std::string> parts;
    for (const std::size_t brace : open_braces) {
        // The key of this inline table stands between the previous delimiter and its "=".
        std::size_t start = brace;
        // In `a = { b = 1, c = { d = 1`, the first brace walks back to the line start and yields
        // `a`; the second stops after the comma and yields `c`.
        while (start > 0 && line[start - 1] != '{' && line[start - 1] != ',' && line[start - 1] != '[') {
            --start;
        }
        auto keys = key_parts_at(line, start);
        parts.insert(parts.end(), keys.begin(), keys.end());
    }
    return parts;
}

// Joins the first `count` parts with dots, so `a`, `b`, `c` with a count of 2 give `a.b`. `count`
// must not exceed the number of parts.
std::string join(const std::vector<std::string> &parts, std::size_t count)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            out += '.';
        }
        out += parts[i];
    }
    return out;
}

// Rebuilds the path of the repeated key from the text, then names its last part as the key and the
// parts before it as the table. A repeated header `[a.b]` gives key `b` in table `a`; a path with
// one part is reported in the document root.
std::string duplicate_message(std::string_view text, std::size_t offset, std::string_view what)
{
    offset = std::min(offset, text.size());
    // With no newline before the offset, `rfind` returns `npos` and adding 1 wraps to 0, the start
    // of the text. Offset 0 is handled apart because `offset - 1` would wrap.
    const std::size_t line_start = offset == 0 ? 0 : text.rfind('\n', offset - 1) + 1;
    const std::size_t line_end = std::min(text.find('\n', line_start), text.size());
    const std::string_view line = text.substr(line_start, line_end - line_start);

    std::vector<std::string> path;
    if (what == "table header") {
        // On a blank line this is `npos`; the loop is then skipped and `key_parts_at` returns no
        // parts, which ends in the plain message without a key name.
        std::size_t i = line.find_first_not_of(" \t");
        while (i < line.size() && line[i] == '[') {
            ++i;
        }
        path = key_parts_at(line, i);
    } else {
        // The header in force above this line, then the inline tables around the pair.
        std::size_t before = line_start;
        // Walks up line by line; `before` is the start of the line below. In `[a]`, `b=1`, `b=2`
        // it goes from 8 to 4, looks at `b=1`, then finds `[a]` at 0 and takes `a`. If no header
        // is found, the path starts at the root.
        while (before > 0) {
            // When `before` is 1 the line above is empty and starts at 0; `before - 2` would wrap
            // there.
            const std::size_t start = before - 1 == 0 ? 0 : text.rfind('\n', before - 2) + 1;
            const std::string_view previous = text.substr(start, before - 1 - start);
            const std::size_t first = previous.find_first_not_of(" \t");
            if (first != std::string_view::npos && previous[first] == '[') {
                std::size_t i = first;
                while (i < previous.size() && previous[i] == '[') {
                    ++i;
                }
                path = key_parts_at(previous, i);
                break;
            }
            before = start;
        }
        // Start of the pair: the delimiter before the last "=" that precedes `offset`.
        std::size_t delimiter_end = 0;
        // Moves only when an equals sign is met, so commas inside a value don't shift it. In `x =
        // { a = 1, a = 2 }` it goes from 0 to 5 after the brace, and to 12 at the second `a =`.
        std::size_t key_start = 0;
        const std::size_t limit = offset - line_start;
        for (std::size_t i = 0; i < limit && i < line.size();) {
            const char c = line[i];
            if (c == '"' || c == '\'') {
                i = skip_string(line, i);
                continue;
            }
            if (c == '{' || c == ',') {
                delimiter_end = i + 1;
            } else if (c == '=') {
                key_start = delimiter_end;
            }
            ++i;
        }
        auto inline_keys = inline_table_keys(line, key_start);
        path.insert(path.end(), inline_keys.begin(), inline_keys.end());
        auto keys = key_parts_at(line, key_start);
        path.insert(path.end(), keys.begin(), keys.end());
    }
    if (path.empty()) {
        return "duplicate key";
    }
    const std::string key = path.back();
    if (path.size() == 1) {
        return "duplicate key `" + key + "` in document root";
    }
    return "duplicate key `" + key + "` in table `" + join(path, path.size() - 1) + "`";
}

} // namespace

// Counts parts in a single pass and keeps only the current chain's length and start, so its memory
// use doesn't grow with the key. Values are scanned like keys: `1.5` counts as two parts, far
// below the limit.
std::optional<std::size_t> find_overlong_key(std::string_view text)
{
    std::size_t parts = 0;
    std::size_t chain_start = 0;
    bool after_dot = false;
    std::size_t i = 0;
    // A part that follows a dot extends the chain; one without a dot before it starts a new chain
    // at its own offset.
    const auto part = [&](std::size_t at) {
        if (parts > 0 && after_dot) {
            ++parts;
        } else {
            parts = 1;
            chain_start = at;
        }
        after_dot = false;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '#') {
            while (i < text.size() && text[i] != '\n') {
                ++i;
            }
            continue;
        }
        if (c == '"' || c == '\'') {
            // Triple quotes can't form a key in TOML, so such a string is jumped over and ends the
            // chain. This test must come before the single-line case, which would read the first
            // two quotes as an empty string.
            if (text.compare(i, 3, std::string(3, c)) == 0) {
                i = skip_multiline_string(text, i);
                parts = 0;
                continue;
            }
            part(i);
            i = skip_string(text, i);
        } else if (is_bare_key_char(c)) {
            part(i);
            while (i < text.size() && is_bare_key_char(text[i])) {
                ++i;
            }
        } else if (c == '.' && parts > 0 && !after_dot) {
            after_dot = true;
            // Blanks leave the chain as it is, since TOML allows them around the dots: `a . b`
            // counts as two parts.
            ++i;
        } else if (is_blank(c)) {
            ++i;
        } else {
            // Anything else, such as a newline, an equals sign, a bracket or a second dot in a
            // row, ends the chain.
            parts = 0;
            after_dot = false;
            ++i;
        }
        // Exactly 64 parts pass; the 65th returns the start of the whole chain, not the place of
        // that part.
        if (parts > max_key_parts) {
            return chain_start;
        }
    }
    return std::nullopt;
}

// Reads parts until something other than a dot follows, so `a . "b c" = 1` gives `a` and `b c`.
// Returns no parts when the offset is past the end or no key starts there.
std::vector<std::string> key_parts_at(std::string_view text, std::size_t offset)
{
    std::vector<std::string> parts;
    std::size_t i = offset;
    while (i <= text.size()) {
        while (i < text.size() && is_blank(text[i])) {
            ++i;
        }
        if (i >= text.size()) {
            break;
        }
        const char c = text[i];
        if (c == '"' || c == '\'') {
            const std::size_t end = skip_string(text, i);
            // Drops the closing quote only if there is one. The test `end > i + 1` keeps a lone
            // opening quote at the end from being taken as its own closing quote.
            const std::size_t body_end = end > i + 1 && text[end - 1] == c ? end - 1 : end;
            const std::string_view body = text.substr(i + 1, body_end - (i + 1));
            parts.push_back(c == '"' ? unescape_basic(body) : std::string(body));
            i = end;
        } else if (is_bare_key_char(c)) {
            const std::size_t start = i;
            while (i < text.size() && is_bare_key_char(text[i])) {
                ++i;
            }
            parts.emplace_back(text.substr(start, i - start));
        } else {
            break;
        }
        while (i < text.size() && is_blank(text[i])) {
            ++i;
        }
        if (i < text.size() && text[i] == '.') {
            ++i;
            continue;
        }
        break;
    }
    return parts;
}

// Cuts the description at the first colon and space: `Error while parsing key: some cause` becomes
// `invalid key` and, on the next line, `some cause`. A description without the known prefix is
// returned unchanged.
std::string reword_parse_error(std::string_view text, std::size_t offset, std::string_view description)
{
    constexpr std::string_view prefix = "Error while parsing ";
    if (!description.starts_with(prefix)) {
        return std::string(description);
    }
    const std::string_view rest = description.substr(prefix.size());
    const std::size_t colon = rest.find(": ");
    if (colon == std::string_view::npos) {
        return "invalid " + std::string(rest);
    }
    const std::string_view what = rest.substr(0, colon);
    std::string_view cause = rest.substr(colon + 2);
    // The cause is replaced as a whole here; the key's path comes from the text and not from
    // toml++'s wording.
    if (cause.starts_with("cannot redefine existing ")) {
        return "invalid " + std::string(what) + "\n" + duplicate_message(text, offset, what);
    }
    return "invalid " + std::string(what) + "\n" + std::string(cause);
}

} // namespace tanviro::config_detail
