/*
 * Loads a tab-separated table of vocabulary and lesson numbers and answers which lesson a word
 * belongs to. load_seed_map decides from the plan whether a table is wanted, load reads the bytes
 * and checks their encoding, and parse fills two indexes, one by vocabulary id and one by level
 * and expression. lookup tries the id first, then the pair. A bad row or file ends the load with a
 * SeedMap error, so no half-filled map is returned.
 */
#include "curriculum/seed.h"

#include "config/config.h"
#include "curriculum/utf8_chars.h"
#include "text/text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace tanviro::curriculum {
namespace {

BuildError seed_error(std::string text)
{
    return BuildError{BuildError::Kind::SeedMap, std::move(text), ItemType::vocab};
}

// Empty cells are kept so that column positions hold: "a", two tabs and "b" give three cells, and
// an empty line gives one. The cells are views into the caller's text.
std::vector<std::string_view> split_tabs(std::string_view line)
{
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

// Splitting at the newline leaves the carriage return of a CRLF file on the last cell.
std::string_view strip_carriage_returns(std::string_view line)
{
    while (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

// If a name occurs twice in the header, the leftmost column wins.
std::optional<std::size_t> column_of(const std::vector<std::string_view> &header, std::string_view name)
{
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (trim_white_space(header[i]) == name) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace

namespace seed {

// The whole text must be one decimal number, so callers trim it first. from_chars accepts a minus
// but no plus, so the sign is taken off and only a minus is put back. "+007" gives 7, and a number
// too large for 64 bits gives none.
std::optional<std::int64_t> parse_integer(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Runs after one sign has been removed, so it refuses a lone sign as well as "+-5".
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // Read with the sign so that the most negative value fits.
    std::string signed_text = negative ? "-" : "";
    signed_text.append(text);
    std::int64_t value = 0;
    const auto result = std::from_chars(signed_text.data(), signed_text.data() + signed_text.size(), value);
    if (result.ec != std::errc() || result.ptr != signed_text.data() + signed_text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace seed

Outcome<LessonMap> LessonMap::parse(std::string_view text)
{
    if (text.empty()) {
        return seed_error("tệp rỗng");
    }
    // A byte order mark would otherwise become part of the first header name.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // The last line counts with or without its newline, and a final newline adds no empty line.
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            if (start < text.size()) {
                lines.push_back(text.substr(start));
            }
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Text that held only a byte order mark has no lines; the empty header then fails as a missing
    // column.
    const std::vector<std::string_view> header =
        split_tabs(strip_carriage_returns(lines.empty() ? "" : lines[0]));

    static constexpr std::array<std::string_view, 4> required = {"vocab_id", "expression", "owner_level",
                                                                 "minna_lesson"};
    // Positions follow the order of required: id, expression, level, lesson. The file itself may
    // order its columns freely.
    std::array<std::size_t, 4> at{};
    for (std::size_t i = 0; i < required.size(); ++i) {
        const auto found = column_of(header, required[i]);
        if (!found) {
            return seed_error("thiếu cột `" + std::string(required[i]) + "`");
        }
        at[i] = *found;
    }
    // This column is optional, so it does not raise the number of cells a row must have. With the
    // required columns at 0, 1, 2 and 5, needed is 6.
    const std::optional<std::size_t> join_at = column_of(header, "join_method");
    const std::size_t needed = *std::max_element(at.begin(), at.end()) + 1;

    LessonMap map;
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::string_view line = strip_carriage_returns(lines[index]);
        if (is_blank(line)) {
            continue;
        }
        const std::string line_no = decimal(static_cast<std::uint64_t>(index + 1));
        const std::vector<std::string_view> cells = split_tabs(line);
        if (cells.size() < needed) {
            return seed_error("dòng " + line_no + " chỉ có " +
                              decimal(static_cast<std::uint64_t>(cells.size())) + " cột, cần ít nhất " +
                              decimal(static_cast<std::uint64_t>(needed)));
        }
        const auto id = seed::parse_integer(trim_white_space(cells[at[0]]));
        if (!id) {
            return seed_error("dòng " + line_no + ": vocab_id `" + std::string(cells[at[0]]) +
                              "` không phải số");
        }
        const auto lesson = seed::parse_integer(trim_white_space(cells[at[3]]));
        if (!lesson) {
            return seed_error("dòng " + line_no + ": minna_lesson `" + std::string(cells[at[3]]) +
                              "` không phải số");
        }
        // A row may end before the join column; its value is then empty.
        SeedEntry entry{
            std::string(trim_white_space(cells[at[1]])), std::string(trim_white_space(cells[at[2]])),
            join_at && *join_at < cells.size() ? std::string(trim_white_space(cells[*join_at])) : "",
            *lesson};
        // Copies level and expression, because entry itself is moved into by_id below.
        auto pair = std::make_pair(entry.owner_level, entry.expression);
        const auto known = map.by_level_expression.find(pair);
        if (known == map.by_level_expression.end()) {
            map.by_level_expression.emplace(std::move(pair), *lesson);
        } else if (*lesson < known->second) {
            // Several ids may share a level and expression. The smallest lesson is kept, so the
            // result does not hang on row order: 12 followed by 7 leaves 7, and so does 7 followed
            // by 12.
            known->second = *lesson;
        }
        // A repeated id replaces the earlier row in this index, while what that row gave to the
        // pair index remains.
        map.by_id[*id] = std::move(entry);
    }
    return map;
}

Outcome<LessonMap> LessonMap::load(const std::filesystem::path &path)
{
    // Built before the file is opened, so that no path formatting comes between a failure and the
    // reading of errno.
    const std::string shown = path_expansion::display(path);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return seed_error(shown + ": " + std::strerror(errno));
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    // Copying from an empty file sets the fail bit on the string stream, not on file, so emptiness
    // is not taken for a read error here.
    if (file.bad()) {
        return seed_error(shown + ": " + std::strerror(errno));
    }
    const std::string text = bytes.str();
    // Only load checks the encoding; parse takes its text as it comes.
    if (!is_valid_utf8(text)) {
        return seed_error(shown + ": tệp không phải văn bản UTF-8 hợp lệ");
    }
    return parse(text);
}

// An id counts only if level and expression agree as well, so an id that now stands for another
// word falls through to the pair. The flag is true for a match by id and false for one by pair,
// where the lesson may come from a row with a different id.
std::optional<SeedHit> LessonMap::lookup(std::string_view level, std::int64_t vocab_id,
                                         std::string_view expression) const
{
    const auto by_own_id = by_id.find(vocab_id);
    if (by_own_id != by_id.end() && by_own_id->second.expression == expression &&
        by_own_id->second.owner_level == level) {
        return SeedHit{by_own_id->second.lesson, true};
    }
    const auto by_pair = by_level_expression.find({std::string(level), std::string(expression)});
    if (by_pair != by_level_expression.end()) {
        return SeedHit{by_pair->second, false};
    }
    return std::nullopt;
}

// Counts ids rather than file rows: a repeated id counts once, under the level of its last row.
std::uint64_t LessonMap::rows_for_level(std::string_view level) const
{
    return static_cast<std::uint64_t>(std::count_if(
        by_id.begin(), by_id.end(), [&](const auto &entry) { return entry.second.owner_level == level; }));
}

namespace seed {

// Success may still hold no map, when the plan asks for another kind of seed. Callers therefore
// check the outcome first and the optional inside it second.
Outcome<std::optional<LessonMap>> load_seed_map(const Config &config, const std::filesystem::path &base,
                                                const LevelCurriculum &plan)
{
    if (plan.vocab.seed != "lesson_map_file") {
        return std::optional<LessonMap>();
    }
    if (!plan.vocab.seed_file) {
        return seed_error("seed = \"lesson_map_file\" nhưng thiếu seed_file");
    }
    Outcome<LessonMap> loaded = LessonMap::load(config.expand_path(base, *plan.vocab.seed_file));
    if (!loaded) {
        return loaded.error();
    }
    return std::optional<LessonMap>(std::move(loaded.value()));
}

} // namespace seed
} // namespace tanviro::curriculum
