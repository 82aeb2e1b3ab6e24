/*
 * Scores how well a group's members predict each other's meanings and puts rows into repeatable
 * orders. English meanings become word lists, the lists become votes, and the votes are summed
 * into hits and trials for the axes to compare with a control. Ties are settled by label, text or
 * code point, so equal input gives equal output. The row lists hold plain pointers, so the rows
 * must outlive each call.
 */
#include "curriculum/rules/measure.h"

#include "config/config.h"

#include <algorithm>
#include <limits>
#include <set>

namespace tanviro::curriculum::rules::axes {

namespace {

bool is_stop_word(std::string_view word)
{
    static constexpr std::string_view stop[] = {"a",  "of", "to",  "in",  "on",  "as",
                                                "be", "or", "the", "and", "for", "with"};
    return std::find(std::begin(stop), std::end(stop), word) != std::end(stop);
}

bool is_word_byte(char c)
{
    // Bytes of a multi-byte UTF-8 character fall outside these ranges and so end a word: "café"
    // yields "caf".
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

ItemRef kanji_ref(const RuleKanjiRow &row)
{
    return ItemRef{ItemType::kanji, row.glyph, {}};
}

ItemRef vocab_ref(const RuleVocabRow &row)
{
    return ItemRef{ItemType::vocab, row.expression, row.reading};
}

std::vector<std::string> meaning_words(const RuleKanjiRow &row)
{
    std::vector<std::string> words;
    for (const auto &meaning : row.meanings_en) {
        std::size_t i = 0;
        while (i < meaning.size()) {
            if (!is_word_byte(meaning[i])) {
                ++i;
                continue;
            }
            std::string word;
            while (i < meaning.size() && is_word_byte(meaning[i])) {
                const char c = meaning[i++];
                word += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            }
            // Checked after lower-casing, since the stop list is lower case. The linear search
            // keeps first-seen order, which a set would lose.
            if (!is_stop_word(word) && std::find(words.begin(), words.end(), word) == words.end()) {
                words.push_back(std::move(word));
            }
        }
    }
    return words;
}

std::optional<std::string> majority(const std::map<std::string, std::uint64_t> &counts)
{
    const std::pair<const std::string, std::uint64_t> *best = nullptr;
    for (const auto &entry : counts) {
        // The map runs in ascending key order, so a strict comparison leaves a tie with the
        // smallest key: river 2 and water 2 give river.
        if (best == nullptr || entry.second > best->second) {
            best = &entry;
        }
    }
    return best ? std::optional<std::string>(best->first) : std::nullopt;
}

// labels[i] belongs to group[i], so labels needs at least as many entries as the group. A label
// repeated within one row would vote twice; meaning_words avoids that by listing each word once.
std::pair<std::uint64_t, std::uint64_t> loo_vote(const KanjiRows &group,
                                                 const std::vector<std::vector<std::string>> &labels)
{
    if (group.size() < 2) {
        return {0, 0};
    }
    // The votes of the whole group and of each glyph: a held-out row's votes are the group's minus
    // those of its own glyph, so each guess costs one walk over the group's distinct labels.
    std::map<std::string, std::uint64_t> total;
    // The keys are views of the rows' glyph strings. Rows that share a glyph share one entry,
    // which lets a held-out row shed the votes of its homographs too.
    std::map<std::string_view, std::map<std::string, std::uint64_t>> by_glyph;
    for (std::size_t i = 0; i < group.size(); ++i) {
        auto &own = by_glyph[group[i]->glyph];
        for (const auto &label : labels[i]) {
            ++total[label];
            ++own[label];
        }
    }
    std::uint64_t hits = 0;
    std::uint64_t trials = 0;
    for (std::size_t held = 0; held < group.size(); ++held) {
        const auto &own = by_glyph[group[held]->glyph];
        const std::string *guess = nullptr;
        std::uint64_t best = 0;
        for (const auto &[label, count] : total) {
            const auto mine = own.find(label);
            // Can't wrap below zero, as each vote in own was also added to total. For 河 (river,
            // water), 湖 (lake, water) and 池 (pond, water), holding out 河 leaves water 3 - 1 = 2
            // and river 1 - 1 = 0, so the guess is water and it hits.
            const auto votes = count - (mine == own.end() ? 0 : mine->second);
            // best starts at 0, so a label that only this glyph carries can't become the guess.
            if (votes > best) {
                best = votes;
                guess = &label;
            }
        }
        if (guess == nullptr) {
            continue;
        }
        // Counted before the guess is checked. A row with no labels of its own is still a trial,
        // and a miss, when the others offer a guess.
        ++trials;
        const auto &labels_held = labels[held];
        hits += std::find(labels_held.begin(), labels_held.end(), *guess) != labels_held.end() ? 1 : 0;
    }
    return {hits, trials};
}

std::pair<std::uint64_t, std::uint64_t> loo_meaning(const std::vector<KanjiRows> &groups)
{
    std::uint64_t hits = 0;
    std::uint64_t trials = 0;
    for (const auto &group : groups) {
        std::vector<std::vector<std::string>> words;
        words.reserve(group.size());
        for (const auto *row : group) {
            words.push_back(meaning_words(*row));
        }
        const auto [group_hits, group_trials] = loo_vote(group, words);
        // Hits and trials are pooled, not averaged per group, so larger groups weigh more.
        hits += group_hits;
        trials += group_trials;
    }
    return {hits, trials};
}

std::vector<std::string> shuffled(const std::vector<std::string> &texts)
{
    std::vector<std::pair<std::string, std::string>> stamped;
    stamped.reserve(texts.size());
    for (const auto &text : texts) {
        stamped.emplace_back(fnv1a64_hex(text), text);
    }
    // Pairs compare by hash, then by text, so the result depends on which texts are given and not
    // on their order.
    std::sort(stamped.begin(), stamped.end());
    std::vector<std::string> out;
    out.reserve(texts.size());
    for (auto &entry : stamped) {
        out.push_back(std::move(entry.second));
    }
    return out;
}

std::size_t distinct_item_count(const std::vector<RuleGroup> &groups)
{
    // The reading is not part of the key, so 海 read うみ and 海 read かい count as one vocabulary item.
    std::set<std::pair<ItemType, std::string>> seen;
    for (const auto &group : groups) {
        for (const auto &member : group.members) {
            seen.emplace(member.item_type, member.item_key);
        }
        for (const auto &exception : group.exceptions) {
            seen.emplace(exception.item.item_type, exception.item.item_key);
        }
    }
    return seen.size();
}

std::vector<ItemRef> order_kanji_members(const KanjiRows &rows)
{
    if (rows.empty()) {
        return {};
    }
    // A missing rank counts as the largest number, which puts unranked characters behind ranked
    // ones.
    constexpr auto absent = std::numeric_limits<std::int64_t>::max();
    const RuleKanjiRow *anchor = rows.front();
    for (const auto *row : rows) {
        const auto rank = row->freq.value_or(absent);
        const auto best = anchor->freq.value_or(absent);
        // Between equal ranks the smaller first code point wins: 一 U+4E00 beats 丙 U+4E19. If both
        // match, the earlier row stays.
        if (rank < best || (rank == best && first_code_point(row->glyph) < first_code_point(anchor->glyph))) {
            anchor = row;
        }
    }
    KanjiRows rest;
    for (const auto *row : rows) {
        // Compares glyphs, not pointers, so further rows of the anchor's character go as well.
        // Repeats among the other characters remain here.
        if (row->glyph != anchor->glyph) {
            rest.push_back(row);
        }
    }
    // Only the rest follows the member order. That order looks at level first, so the anchor may
    // lead although it would sort later by level.
    std::stable_sort(rest.begin(), rest.end(),
                     [](const auto *a, const auto *b) { return kanji_member_less(*a, *b); });
    std::vector<ItemRef> out;
    out.reserve(rest.size() + 1);
    out.push_back(kanji_ref(*anchor));
    for (const auto *row : rest) {
        out.push_back(kanji_ref(*row));
    }
    return out;
}

std::vector<ItemRef> order_vocab_members(const VocabRows &rows)
{
    // Sorts a copy of the pointers and leaves the caller's list as it was.
    VocabRows sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto *a, const auto *b) { return vocab_member_less(*a, *b); });
    std::vector<ItemRef> out;
    out.reserve(sorted.size());
    for (const auto *row : sorted) {
        out.push_back(vocab_ref(*row));
    }
    return out;
}

} // namespace tanviro::curriculum::rules::axes
