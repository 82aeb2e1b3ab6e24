// The rule-group builder over generated inputs of 2000 and 20000 kanji and words, with one
// component group of 400 kanji (leave-one-out grows with the square of a group's size), and the
// install of the larger rule set into a vault file.
#include "curriculum/rules/build.h"
#include "data/vault.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace tanviro;
using namespace tanviro::curriculum::rules;

// Encodes with the three-byte UTF-8 form only, so cp must lie between U+0800 and U+FFFF. U+4E00
// gives E4 B8 80: the top 4 bits hold 4, the middle 6 hold 0x38 and the low 6 hold 0.
std::string utf8(char32_t cp)
{
    std::string out;
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
    return out;
}

// size must be at least 20, because spread below is size / 20 and is used as a divisor. Values
// depend only on the index and size, so equal sizes give equal input.
RuleInput generated_input(std::size_t size)
{
    static const char *syllables[] = {"カ", "キ", "ク", "ケ", "コ", "サ", "シ", "ス", "セ", "ソ",
                                      "タ", "チ", "ツ", "テ", "ト", "ハ", "ヒ", "フ", "ヘ", "ホ"};
    static const char *tails[] = {"イ", "ン", "ウ", "ク", "ツ"};
    static const char *words[] = {"water", "fire",  "tree",  "sun", "moon", "gold", "earth", "person",
                                  "hand",  "heart", "mouth", "eye", "road", "rain", "stone", "grass"};
    RuleInput input;
    input.kanji.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        RuleKanjiRow row;
        row.glyph = utf8(static_cast<char32_t>(0x4E00 + i));
        row.level = "N" + std::to_string(5 - i % 5);
        // 7 shares no factor with 2003 or 20003, so at both benchmarked sizes no two kanji get the
        // same freq.
        row.freq = static_cast<std::int64_t>(i * 7 % (size + 3));
        row.strokes = static_cast<std::int64_t>(1 + i % 24);
        // 20 syllables and 5 tails make 100 readings, repeating every 100 kanji. Index 23 takes ケ
        // and ン, giving ケン.
        row.on_readings = {std::string(syllables[i % 20]) + tails[(i / 20) % 5]};
        row.han_viet = {"âm" + std::to_string(i % (size / 4 + 1))};
        // Components of about 20 kanji each, and one of the first 400.
        const std::size_t spread = size / 20;
        const std::string component = i < 400 ? "氵" : utf8(static_cast<char32_t>(0x3400 + i % spread));
        // The second component starts past the first one's range, so the two never coincide. At
        // size 2000 the offsets are 0 to 99 and 100 to 199, and runs of 7 neighbours share the
        // second.
        row.radicals = {component + " (part)",
                        utf8(static_cast<char32_t>(0x3400 + spread + (i / 7) % spread))};
        row.meanings_en = {words[i % 16], std::string(words[(i / 16) % 16]) + " side"};
        input.kanji.push_back(std::move(row));
    }
    input.vocab.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        const auto &a = input.kanji[i % size];
        // This can point ahead of i, as word 0 pairs kanji 0 with kanji 7, so the kanji loop has
        // to finish first.
        const auto &b = input.kanji[(i * 31 + 7) % size];
        RuleVocabRow word;
        if (i % 4 == 3) {
            word.expression = a.glyph + "べる";
            word.reading = "たべる";
            word.pos = {i % 8 == 3 ? "v1" : "v5r"};
        } else {
            word.expression = a.glyph + b.glyph;
            // Word 0 joins both readings into カイスイ, while word 1 becomes キイほん whatever its second
            // kanji is.
            word.reading = a.on_readings[0] + (i % 3 == 0 ? b.on_readings[0] : "ほん");
            word.pos = {i % 10 == 0 ? "vs" : "n"};
        }
        word.level = a.level;
        word.common = i % 2 == 0;
        input.vocab.push_back(std::move(word));
    }
    return input;
}

const ShipGate GATE{0.5, 1.2, 0.2, 8};

void BM_BuildRuleGroups(benchmark::State &state)
{
    const auto input = generated_input(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto set = build_rule_groups(input, GATE);
        benchmark::DoNotOptimize(set);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildRuleGroups)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_InstallRuleGroups(benchmark::State &state)
{
    const auto set = build_rule_groups(generated_input(20000), GATE);
    std::string pattern = (std::filesystem::temp_directory_path() / "tanviro-rules-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on pattern is the real directory name, used
    // for the vault and for the removal.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    {
        // The vault lives in this inner block so that it is destroyed before its directory is
        // removed.
        auto vault = Vault::open(pattern + "/vault.sqlite");
        if (!vault)
            throw std::runtime_error(vault.error().message());
        std::size_t items = 0;
        for (auto _ : state) {
            // Each pass installs the same set into the same vault, so passes after the first meet
            // the result of an earlier install.
            auto report = vault->install_rule_groups(set);
            if (!report) {
                // SkipWithError does not leave the loop itself; without the break, the failed
                // report would be read below.
                state.SkipWithError(report.error().message().c_str());
                break;
            }
            items = report->items_written;
        }
        state.counters["groups"] = static_cast<double>(set.groups.size());
        state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * items));
    }
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}
BENCHMARK(BM_InstallRuleGroups)->Unit(benchmark::kMillisecond);

} // namespace
