// The [curriculum] section: four course-wide keys, every other key a level plan. The level plans
// are read after the whole section, without positions: their errors point at the section.
#include "config/section_readers.h"

#include <array>

namespace tanviro::config_detail {

namespace {

// Declared ahead because level_fields names these readers, while their bodies stand below it.
GrammarPlan read_grammar_plan(const toml::node &node, const ReadContext &context);
VocabPlan read_vocab_plan(const toml::node &node, const ReadContext &context);
KanjiPlan read_kanji_plan(const toml::node &node, const ReadContext &context);

// Pairs each member with the reader of its value; a member left out here is not filled by
// read_grammar_plan.
const std::array grammar_fields{
    TANVIRO_FIELD(GrammarPlan, seed, read_text),       TANVIRO_FIELD(GrammarPlan, seed_file, read_text),
    TANVIRO_FIELD(GrammarPlan, seed_range, read_pair), TANVIRO_FIELD(GrammarPlan, seed_offset, read_i64),
    TANVIRO_FIELD(GrammarPlan, order, read_text_list),
};

// The seeding keys match those of grammar_fields; the two second-pass keys belong to vocabulary
// alone.
const std::array vocab_fields{
    TANVIRO_FIELD(VocabPlan, seed, read_text),
    TANVIRO_FIELD(VocabPlan, seed_file, read_text),
    TANVIRO_FIELD(VocabPlan, seed_range, read_pair),
    TANVIRO_FIELD(VocabPlan, seed_offset, read_i64),
    TANVIRO_FIELD(VocabPlan, second_pass_from_lesson, read_i64),
    TANVIRO_FIELD(VocabPlan, order, read_text_list),
    TANVIRO_FIELD(VocabPlan, second_pass_order, read_text_list),
};

const std::array kanji_fields{
    TANVIRO_FIELD(KanjiPlan, difficulty_steps, read_i64),
    TANVIRO_FIELD(KanjiPlan, order, read_text_list),
};

// The last three entries nest: the value of grammar, vocab or kanji goes to a plan reader, which
// runs read_record again with its own field table.
const std::array level_fields{
    TANVIRO_FIELD(LevelCurriculum, model_note, read_text),
    TANVIRO_FIELD(LevelCurriculum, title_vi, read_text),
    TANVIRO_FIELD(LevelCurriculum, lesson_count, read_i64),
    TANVIRO_FIELD(LevelCurriculum, review_every, read_i64),
    TANVIRO_FIELD(LevelCurriculum, final_review, read_bool),
    TANVIRO_FIELD(LevelCurriculum, spiral_ratio, read_f64),
    TANVIRO_FIELD(LevelCurriculum, bridge_ratio, read_f64),
    TANVIRO_FIELD(LevelCurriculum, bridge_lessons, read_i64),
    TANVIRO_FIELD(LevelCurriculum, kanji_start_lesson, read_i64),
    TANVIRO_FIELD(LevelCurriculum, exclude_jinmeiyou, read_bool),
    TANVIRO_FIELD(LevelCurriculum, expect_vocab_per_lesson, read_i64),
    TANVIRO_FIELD(LevelCurriculum, expect_kanji_per_lesson, read_i64),
    TANVIRO_FIELD(LevelCurriculum, expect_grammar_per_lesson, read_i64),
    TANVIRO_FIELD(LevelCurriculum, tier_a, read_i64),
    TANVIRO_FIELD(LevelCurriculum, tier_b, read_i64),
    TANVIRO_FIELD(LevelCurriculum, grammar, read_grammar_plan),
    TANVIRO_FIELD(LevelCurriculum, vocab, read_vocab_plan),
    TANVIRO_FIELD(LevelCurriculum, kanji, read_kanji_plan),
};

// The three plan readers differ only in record type, field table and type name. A new nested plan
// needs one of each, plus an entry in level_fields.
GrammarPlan read_grammar_plan(const toml::node &node, const ReadContext &context)
{
    return read_record<GrammarPlan>(node, context, grammar_fields, "struct GrammarPlan", true);
}

VocabPlan read_vocab_plan(const toml::node &node, const ReadContext &context)
{
    return read_record<VocabPlan>(node, context, vocab_fields, "struct VocabPlan", true);
}

KanjiPlan read_kanji_plan(const toml::node &node, const ReadContext &context)
{
    return read_record<KanjiPlan>(node, context, kanji_fields, "struct KanjiPlan", true);
}

// read_curriculum picks its branch by index, so the order here must match the order of its
// branches. A course-wide key added to only one of the two places would not reach its member.
constexpr std::array<std::string_view, 4> section_keys{"ownership", "review_scope", "budget_tolerance",
                                                       "on_corpus_change"};

} // namespace

Curriculum read_curriculum(const toml::node &node, const ReadContext &context)
{
    const auto *table = node.as_table();
    // The table is dereferenced right after this check, so fail_type must not return.
    if (table == nullptr) {
        fail_type(node, "struct Curriculum", context);
    }
    Curriculum curriculum;
    // Because levels wait here until the loop ends, a bad course-wide key is reported ahead of a
    // bad level, even when the level stands first in the file.
    std::vector<Entry> set_aside;
    for (const auto &entry : entries_in_file_order(*table)) {
        const toml::key *key = entry.first;
        const toml::node *value = entry.second;
        const std::string_view name = key->str();
        if (name == section_keys[0]) {
            // The value is read inside the callback, so a failure in read_text arises within
            // read_entry, which has the key and the node at hand.
            read_entry(*key, *value, context, [&] { curriculum.ownership = read_text(*value, context); });
        } else if (name == section_keys[1]) {
            read_entry(*key, *value, context, [&] { curriculum.review_scope = read_text(*value, context); });
        } else if (name == section_keys[2]) {
            read_entry(*key, *value, context,
                       [&] { curriculum.budget_tolerance = read_f64(*value, context); });
        } else if (name == section_keys[3]) {
            read_entry(*key, *value, context,
                       [&] { curriculum.on_corpus_change = read_text(*value, context); });
        } else {
            // No level name is refused here: N6 or a misspelt course-wide key is set aside like
            // N1. Whether the name is a real level is left to validation.
            set_aside.push_back(entry);
        }
    }
    const ReadContext plain = context.without_positions();
    for (const auto &[key, value] : set_aside) {
        // TOML allows a key only once in a table, so this creates a level and does not overwrite
        // an earlier one.
        curriculum.levels[std::string(key->str())] =
            read_record<LevelCurriculum>(*value, plain, level_fields, "struct LevelCurriculum", true);
    }
    return curriculum;
}

} // namespace tanviro::config_detail
