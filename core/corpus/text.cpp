#include "corpus/text.h"

#include "corpus/json_plain.h"
#include "corpus/json_record.h"
#include "corpus/json_value.h"
#include "text/text.h"

#include <array>
#include <cstring>

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

namespace tanviro::corpus::text {

namespace {

bool in(char32_t c, char32_t first, char32_t last)
{
    return c >= first && c <= last;
}

// The base letter of a lower-case Vietnamese letter with diacritics; others unchanged.
char32_t strip_diacritics(char32_t c)
{
    if (c < 0xE0)
        return c;
    if (in(c, 0xE0, 0xE3) || c == 0x103 || in(c, 0x1EA1, 0x1EB7))
        return U'a';
    if (in(c, 0xE8, 0xEA) || in(c, 0x1EB9, 0x1EC7))
        return U'e';
    if (in(c, 0xEC, 0xED) || c == 0x129 || in(c, 0x1EC9, 0x1ECB))
        return U'i';
    if (in(c, 0xF2, 0xF5) || c == 0x1A1 || in(c, 0x1ECD, 0x1EE3))
        return U'o';
    if (in(c, 0xF9, 0xFA) || c == 0x169 || c == 0x1B0 || in(c, 0x1EE5, 0x1EF1))
        return U'u';
    if (c == 0xFD || in(c, 0x1EF3, 0x1EF9))
        return U'y';
    if (c == 0x111)
        return U'd';
    return c;
}

// Full, locale-independent lower-casing of well-formed UTF-8 into UTF-16.
std::optional<std::u16string> to_lower_utf16(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return std::nullopt;
    std::u16string source(static_cast<std::size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8(source.data(), length, nullptr, text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    std::u16string lower(source.size() + 8, u'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        status = U_ZERO_ERROR;
        // "" is the root locale: no Turkish or Lithuanian special cases.
        const int32_t written = u_strToLower(lower.data(), static_cast<int32_t>(lower.size()), source.data(),
                                             length, "", &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            lower.assign(static_cast<std::size_t>(written), u'\0');
            continue;
        }
        if (U_FAILURE(status))
            return std::nullopt;
        lower.resize(static_cast<std::size_t>(written));
        return lower;
    }
    return std::nullopt;
}

// A character lower-cased with its simple mapping, then stripped.
char32_t fold_character(char32_t c)
{
    // Kana and the CJK ideographs have no case.
    if (!in(c, 0x3000, 0x9FFF))
        c = static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
    return strip_diacritics(c);
}

// The folds of the Latin letters up to U+024F and of the Latin Extended Additional block (where
// the Vietnamese letters with two diacritics lie), worked out once.
struct LatinFolds
{
    static constexpr char32_t kExtendedFirst = 0x1E00;
    static constexpr char32_t kExtendedEnd = 0x1F00;
    std::array<char32_t, 0x250> basic{};
    std::array<char32_t, kExtendedEnd - kExtendedFirst> extended{};

    LatinFolds()
    {
        for (char32_t c = 0; c < basic.size(); ++c)
            basic[c] = fold_character(c);
        for (char32_t c = kExtendedFirst; c < kExtendedEnd; ++c)
            extended[c - kExtendedFirst] = fold_character(c);
    }

    char32_t operator()(char32_t c) const
    {
        if (c < basic.size())
            return basic[c];
        if (c >= kExtendedFirst && c < kExtendedEnd)
            return extended[c - kExtendedFirst];
        return fold_character(c);
    }
};

// The text lower-cased a character at a time with its simple mapping, then stripped; none when it
// holds a character whose full lower case differs from its simple one (U+0130) or depends on the
// characters around it (U+03A3, the capital sigma), which ask for the whole text at once, or a
// byte that starts no well-formed sequence.
std::optional<std::string> fold_by_character(std::string_view text)
{
    static const LatinFolds latin;
    const auto *in_at = reinterpret_cast<const unsigned char *>(text.data());
    const auto *const in_end = in_at + text.size();
    // Folding seldom lengthens a text (a few letters grow from two bytes to three), so the text's
    // own length is room enough nearly always; the room is checked before each character.
    std::string out(text.size() + 4, '\0');
    const auto make_room = [&](std::size_t written, std::size_t bytes) {
        if (out.size() - written < bytes)
            out.resize(written + bytes + text.size() / 2);
    };
    std::size_t written = 0;
    while (in_at < in_end) {
        make_room(written, 4);
        char *const to = out.data() + written;
        const unsigned char lead = *in_at;
        if (lead < 0x80) {
            // A run of ASCII, lower-cased as it is copied.
            const auto *run_end = in_at + 1;
            while (run_end < in_end && *run_end < 0x80)
                ++run_end;
            const auto run = static_cast<std::size_t>(run_end - in_at);
            make_room(written, run);
            char *const copy = out.data() + written;
            for (std::size_t i = 0; i < run; ++i) {
                const unsigned char byte = in_at[i];
                copy[i] = static_cast<char>(static_cast<unsigned>(byte - 'A') < 26u ? byte | 0x20 : byte);
            }
            written += run;
            in_at = run_end;
            continue;
        }
        const Utf8Char decoded =
            decode_utf8(std::string_view(reinterpret_cast<const char *>(in_at), in_end - in_at));
        if (decoded.length == 0)
            return std::nullopt;
        const char32_t c = decoded.code_point;
        // Kana and the CJK ideographs stay as they are.
        if (in(c, 0x3000, 0x9FFF)) {
            std::memcpy(to, in_at, decoded.length);
            written += decoded.length;
            in_at += decoded.length;
            continue;
        }
        in_at += decoded.length;
        if (c == 0x130 || c == 0x3A3)
            return std::nullopt;
        const char32_t folded = latin(c);
        std::size_t length = 0;
        U8_APPEND_UNSAFE(to, length, folded);
        written += length;
    }
    out.resize(written);
    return out;
}

} // namespace

std::string fold_vi(std::string_view text)
{
    // Nearly every text folds a character at a time; the rest is checked and folded whole.
    if (auto folded = fold_by_character(text))
        return std::move(*folded);
    if (!tanviro::is_valid_utf8(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    const auto lower = to_lower_utf16(text);
    if (!lower)
        return std::string(text);
    for (std::size_t i = 0; i < lower->size(); ++i) {
        char32_t c = (*lower)[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < lower->size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + ((*lower)[i + 1] - 0xDC00);
            ++i;
        }
        append_utf8(out, strip_diacritics(c));
    }
    return out;
}

std::vector<std::string> json_strings(std::optional<std::string_view> value)
{
    if (!value)
        return {};
    const std::string_view trimmed = tanviro::trim_white_space(*value);
    if (trimmed.empty())
        return {};
    if (trimmed.front() == '[') {
        if (auto plain = json::plain_strings(trimmed))
            return std::move(*plain);
    }
    // Only a text starting like a JSON array or string can be one; skip the parser otherwise.
    const bool may_be_json = trimmed.front() == '[' || trimmed.front() == '"';
    const json::ParseResult parsed = may_be_json ? json::parse(trimmed) : json::ParseResult{};
    if (parsed.document) {
        const json::Value &root = parsed.document->root;
        json::Failure ignored;
        if (root.kind == json::Value::Kind::Array &&
            json::check_type(*parsed.document, root, json::Type::StringList, ignored))
            return json::strings_of(root);
        if (root.kind == json::Value::Kind::String) {
            const std::string_view inner = tanviro::trim_white_space(root.string);
            if (inner.empty())
                return {};
            return {std::string(inner)};
        }
    }
    if (trimmed.find("##") == std::string_view::npos)
        return {std::string(trimmed)};
    std::vector<std::string> pieces;
    std::size_t splits = 0;
    for (std::size_t at = trimmed.find("##"); at != std::string_view::npos; at = trimmed.find("##", at + 2))
        ++splits;
    pieces.reserve(splits + 1);
    std::string_view rest = trimmed;
    while (true) {
        const auto split = rest.find("##");
        const std::string_view piece = tanviro::trim_white_space(rest.substr(0, split));
        if (!piece.empty())
            pieces.emplace_back(piece);
        if (split == std::string_view::npos)
            break;
        rest.remove_prefix(split + 2);
    }
    return pieces;
}

bool is_hanviet_bracket_artefact(std::string_view text)
{
    enum class State { BetweenGroups, BeforeItem, AfterItem };
    State state = State::BetweenGroups;
    bool closed_group = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = std::max<std::size_t>(1, tanviro::utf8_sequence_length(text.substr(i)));
        const std::string_view sequence = text.substr(i, length);
        const bool white = tanviro::trim_white_space(sequence).empty();
        const char c = text[i];
        i += length;
        if (white)
            continue;
        switch (state) {
        case State::BetweenGroups:
            if (c != '[')
                return false;
            state = State::BeforeItem;
            break;
        case State::BeforeItem: {
            if (c != '"')
                return false;
            const auto close = text.find('"', i);
            if (close == std::string_view::npos)
                return false;
            i = close + 1;
            state = State::AfterItem;
            break;
        }
        case State::AfterItem:
            if (c == ',') {
                state = State::BeforeItem;
            } else if (c == ']') {
                closed_group = true;
                state = State::BetweenGroups;
            } else {
                return false;
            }
            break;
        }
    }
    return state == State::BetweenGroups && closed_group;
}

} // namespace tanviro::corpus::text
