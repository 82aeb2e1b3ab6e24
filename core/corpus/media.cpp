// Media files beside the content database, found by fixed path rules, and the word
// pictures of the image manifest.
#include "corpus/corpus.h"
#include "corpus/side_file.h"
#include "text/text.h"

#include <cstdio>
#include <system_error>

namespace tanviro::corpus {

namespace {

namespace fs = std::filesystem;
using Path = std::optional<fs::path>;

// The overload with an error code gives false for a missing or unreadable path, where the other
// one could throw.
bool names_regular_file(const fs::path &path)
{
    std::error_code error;
    return fs::is_regular_file(path, error); // follows symbolic links
}

// The last step of each audio and drawing lookup. The file was there at the moment of the call; a
// caller that opens it later must still expect a failure.
Path if_file(fs::path path)
{
    if (names_regular_file(path))
        return path;
    return std::nullopt;
}

// A text that becomes part of a file or folder name must stay inside its folder.
bool is_safe_piece(std::string_view piece)
{
    // The explicit length 3 puts the NUL character into the set. Built from the literal alone, the
    // view would end before it. The dot names are refused only as whole pieces, so a dot within a
    // longer name is allowed.
    return piece != "." && piece != ".." &&
           piece.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string n(std::uint64_t value)
{
    return std::to_string(value);
}

// One shared empty list, which lets images_for return a reference even when there is nothing to
// refer to.
const std::vector<VocabImage> &no_images()
{
    static const std::vector<VocabImage> none;
    return none;
}

// The folder above `path`, ignoring trailing separators; none for a root or an empty
// path, the empty path (the working folder) for a single relative name.
Path parent_of(const Path &path)
{
    if (!path)
        return std::nullopt;
    // A path such as "/m/audio/" has an empty file name, and its parent_path is merely "/m/audio".
    // The loop drops the separator first so that the result is "/m". The test for the root ends
    // the loop there, since the parent of a root is the root itself.
    fs::path p = *path;
    while (!p.empty() && !p.has_filename() && p != p.root_path())
        p = p.parent_path();
    if (p.empty() || p == p.root_path())
        return std::nullopt;
    return p.parent_path();
}

// The folder holding the vocabulary audio folder and the other audio folders.
Path media_root(const Path &audio_dir)
{
    return parent_of(audio_dir);
}

// Parent-relative audio: media root / folder / name.
Path media_file(const Path &audio_dir, std::string_view folder, std::string_view id,
                const std::string &suffix)
{
    // Only the id is checked, because the folders and suffixes come from the callers below as
    // fixed words and numbers.
    if (!is_safe_piece(id))
        return std::nullopt;
    const Path root = media_root(audio_dir);
    if (!root)
        return std::nullopt;
    // The suffix is joined to the id as text before it becomes a path. With audio in "/m/audio",
    // folder "dokkai", id "r1" and suffix "_q2.mp3" give "/m/dokkai/r1_q2.mp3".
    return if_file(*root / folder / (std::string(id) + suffix));
}

} // namespace

// Looks inside the audio folder itself, not beside it. The voice only chooses which of two fixed
// folders is tried first and never enters the path, so it needs no check. The other folder is the
// fallback in both directions.
Path Corpus::audio_path(std::int64_t vocab_id, std::string_view voice) const
{
    if (!audio_dir)
        return std::nullopt;
    // An unknown voice, or one in another case such as "Keita", counts as nanami.
    const bool keita = voice == "keita" || voice == "kokoro_kumo";
    const std::string name = std::to_string(vocab_id) + ".mp3";
    if (auto found = if_file(*audio_dir / (keita ? "keita" : "nanami") / name))
        return found;
    return if_file(*audio_dir / (keita ? "nanami" : "keita") / name);
}

// Here the voice is itself a folder name, so it is checked like an id. The order is the .mp3 of
// the voice, its .wav, then the .mp3 of a fallback voice.
Path Corpus::pattern_audio_path(std::int64_t pattern_id, std::string_view voice) const
{
    const Path root = media_root(audio_dir);
    if (!root || !is_safe_piece(voice))
        return std::nullopt;
    const fs::path folder = *root / "patterns";
    const std::string id = std::to_string(pattern_id);
    if (auto found = if_file(folder / voice / (id + ".mp3")))
        return found;
    if (auto found = if_file(folder / voice / (id + ".wav")))
        return found;
    // Only kokoro_kumo falls back to keita; other voices fall back to nanami. For keita or nanami
    // there is no fallback to a .wav file.
    return if_file(folder / (voice == "kokoro_kumo" ? "keita" : "nanami") / (id + ".mp3"));
}

// Only the first character counts, named by its code point in lowercase hexadecimal without
// padding: "日本" begins with U+65E5 and gives k_65e5.mp3. Empty or undecodable text gives none.
Path Corpus::kanji_audio_path(std::string_view text) const
{
    const Path root = media_root(audio_dir);
    if (!root || text.empty())
        return std::nullopt;
    const tanviro::Utf8Char first = tanviro::decode_utf8(text);
    if (first.length == 0)
        return std::nullopt;
    // The longest name has eight hexadecimal digits, 15 bytes with the closing NUL, so it fits.
    char name[32];
    std::snprintf(name, sizeof name, "k_%x.mp3", static_cast<unsigned>(first.code_point));
    return if_file(*root / "kanji" / name);
}

Path Corpus::kanji_svg_path(std::string_view code) const
{
    if (!is_safe_piece(code))
        return std::nullopt;
    fs::path folder;
    // An assets root decides alone: if the drawing is missing there, the folder near the audio is
    // not tried.
    if (assets_root) {
        folder = *assets_root / "kanji";
    } else {
        // Two levels above the audio folder: "/d/media/audio" leads to "/d/kanji".
        const Path above = parent_of(media_root(audio_dir));
        if (!above)
            return std::nullopt;
        folder = *above / "kanji";
    }
    return if_file(folder / (std::string(code) + ".svg"));
}

// A missing drawing and one that read_side_file refuses look the same to the caller, as the error
// is dropped.
std::optional<std::string> Corpus::kanji_svg_content(std::string_view code) const
{
    const Path path = kanji_svg_path(code);
    if (!path)
        return std::nullopt;
    auto text = read_side_file(*path);
    if (!text)
        return std::nullopt;
    return std::move(*text);
}

// Scans the text line by line instead of parsing XML. It takes at most one stroke from a line, and
// only where `d` is the first attribute after "<path ". The strokes keep the order of the file.
std::optional<std::vector<std::string>> Corpus::kanji_stroke_paths(std::string_view code) const
{
    const auto svg = kanji_svg_content(code);
    if (!svg)
        return std::nullopt;
    constexpr std::string_view kOpen = "<path d=\"";
    std::vector<std::string> strokes;
    std::string_view rest = *svg;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // The last line may lack a line break. The rest then becomes empty, which ends the loop
        // after that line is handled.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const auto start = line.find(kOpen);
        if (start == std::string_view::npos)
            continue;
        const std::string_view value = line.substr(start + kOpen.size());
        // The value runs to the next quote, so a path holding "M1 2" yields just that text. An
        // unclosed or empty value is skipped and the scan goes on.
        const auto close = value.find('"');
        if (close != std::string_view::npos && close > 0)
            strokes.emplace_back(value.substr(0, close));
    }
    // A drawing without a usable stroke gives none, so a caller that gets a list can rely on at
    // least one element.
    if (strokes.empty())
        return std::nullopt;
    return strokes;
}

Path Corpus::dokkai_audio_path(std::string_view passage_id) const
{
    return media_file(audio_dir, "dokkai", passage_id, ".mp3");
}

// The number goes into the name as given, without a range check; one that has no file gives none.
Path Corpus::dokkai_question_audio_path(std::string_view passage_id, std::uint64_t question) const
{
    return media_file(audio_dir, "dokkai", passage_id, "_q" + n(question) + ".mp3");
}

Path Corpus::dokkai_option_audio_path(std::string_view passage_id, std::uint64_t question,
                                      std::uint64_t option) const
{
    return media_file(audio_dir, "dokkai", passage_id, "_q" + n(question) + "_opt" + n(option) + ".mp3");
}

Path Corpus::choukai_audio_path(std::string_view item_id) const
{
    return media_file(audio_dir, "choukai", item_id, ".mp3");
}

// Options may start at zero: option 0 of "l1" is choukai/l1_opt0.mp3.
Path Corpus::choukai_option_audio_path(std::string_view item_id, std::uint64_t option) const
{
    return media_file(audio_dir, "choukai", item_id, "_opt" + n(option) + ".mp3");
}

Path Corpus::grammar_example_audio_path(std::string_view grammar_id, std::uint64_t example) const
{
    return media_file(audio_dir, "grammar", grammar_id, "_" + n(example) + ".mp3");
}

// Shares its folder with the single turns below. A turn adds only digits after the underscore, so
// the two names cannot clash for the same conversation.
Path Corpus::conversation_full_audio_path(std::string_view conversation_id) const
{
    return media_file(audio_dir, "conversations", conversation_id, "_full.mp3");
}

Path Corpus::conversation_turn_audio_path(std::string_view conversation_id, std::uint64_t turn) const
{
    return media_file(audio_dir, "conversations", conversation_id, "_" + n(turn) + ".mp3");
}

// The first key that has an entry wins, and the lists of both keys are not merged. The reference
// points into the corpus or to the shared empty list, so it must not outlive the corpus.
const std::vector<VocabImage> &Corpus::images_for(std::string_view key, std::string_view second_key) const
{
    if (images.empty())
        return no_images();
    if (const auto found = images.find(std::string(key)); found != images.end())
        return found->second;
    if (const auto found = images.find(std::string(second_key)); found != images.end())
        return found->second;
    return no_images();
}

// Counts pictures per word, so a file listed under two words counts twice.
std::size_t Corpus::images_count() const
{
    std::size_t total = 0;
    for (const auto &[key, pictures] : images)
        total += pictures.size();
    return total;
}

} // namespace tanviro::corpus
