/*
 * Reads five sections of the configuration, each driven by a table. An entry ties a member of the
 * section's struct to the reader for its kind of value, and the public function hands the table to
 * read_record together with the node and the context. A new setting in one of these sections
 * therefore needs its member and an entry here, or its key is refused as an unknown field. The
 * tables state kinds only: ranges and permitted words do not appear in them.
 */
#include "config/section_readers.h"

#include <array>

namespace tanviro::config_detail {

namespace {

// Paths go through the same read_text as other strings, so nothing in this table joins them to a
// folder or looks at the disk.
const std::array paths_fields{
    TANVIRO_FIELD(Paths, corpus_root, read_text),   TANVIRO_FIELD(Paths, vault_db, read_text),
    TANVIRO_FIELD(Paths, corpus_db, read_text),     TANVIRO_FIELD(Paths, audio_dir, read_text),
    TANVIRO_FIELD(Paths, hanviet_rules, read_text), TANVIRO_FIELD(Paths, image_manifest, read_text),
    TANVIRO_FIELD(Paths, assets_root, read_text),   TANVIRO_FIELD(Paths, ledger_export, read_text),
};

// The order shows in messages: for an unknown key in this section, the list of expected names
// starts with window_width, and a resolution test relies on that. A value such as
// sentence_examples = 0 passes here as an integer and is reported later by the checks, with its
// line.
const std::array ui_fields{
    TANVIRO_FIELD(Ui, window_width, read_f64),       TANVIRO_FIELD(Ui, window_height, read_f64),
    TANVIRO_FIELD(Ui, min_window_width, read_f64),   TANVIRO_FIELD(Ui, min_window_height, read_f64),
    TANVIRO_FIELD(Ui, start_screen, read_text),      TANVIRO_FIELD(Ui, auto_play_audio, read_bool),
    TANVIRO_FIELD(Ui, sentence_examples, read_i64),  TANVIRO_FIELD(Ui, annotate_japanese, read_bool),
    TANVIRO_FIELD(Ui, annotate_furigana, read_bool), TANVIRO_FIELD(Ui, annotate_level_tag, read_bool),
    TANVIRO_FIELD(Ui, theme_mode, read_text),
};

// The array's type is deduced, which requires all entries to have one type even though they fill
// numbers and a list. No length is given for weights here.
const std::array fsrs_fields{
    TANVIRO_FIELD(FsrsCfg, request_retention, read_f64),
    TANVIRO_FIELD(FsrsCfg, maximum_interval_days, read_f64),
    TANVIRO_FIELD(FsrsCfg, weights, read_f64_list),
};

const std::array review_fields{
    TANVIRO_FIELD(Review, daily_new_limit, read_i64),     TANVIRO_FIELD(Review, daily_review_limit, read_i64),
    TANVIRO_FIELD(Review, allow_early_review, read_bool), TANVIRO_FIELD(Review, early_review_cap, read_i64),
    TANVIRO_FIELD(Review, interleave, read_bool),         TANVIRO_FIELD(Review, interleave_run, read_i64),
};

// Settings that take a word, such as card_position, are read as plain text, and the hours as plain
// integers, so this table turns down neither an odd word nor an hour out of range.
const std::array passive_fields{
    TANVIRO_FIELD(PassiveDefaults, enabled, read_bool),
    TANVIRO_FIELD(PassiveDefaults, interval_minutes, read_i64),
    TANVIRO_FIELD(PassiveDefaults, daily_card_limit, read_i64),
    TANVIRO_FIELD(PassiveDefaults, card_position, read_text),
    TANVIRO_FIELD(PassiveDefaults, auto_play_sound, read_bool),
    TANVIRO_FIELD(PassiveDefaults, skip_when_app_focused, read_bool),
    TANVIRO_FIELD(PassiveDefaults, focus_start_hour, read_i64),
    TANVIRO_FIELD(PassiveDefaults, focus_end_hour, read_i64),
    TANVIRO_FIELD(PassiveDefaults, new_word_source, read_text),
    TANVIRO_FIELD(PassiveDefaults, auto_advance_seconds, read_i64),
    TANVIRO_FIELD(PassiveDefaults, cluster_size, read_i64),
    TANVIRO_FIELD(PassiveDefaults, quiz_enabled, read_bool),
    TANVIRO_FIELD(PassiveDefaults, quiz_options, read_i64),
    TANVIRO_FIELD(PassiveDefaults, quiz_distractor_scope, read_text),
    TANVIRO_FIELD(PassiveDefaults, written_form_drill, read_bool),
    TANVIRO_FIELD(PassiveDefaults, show_kanji_in_vocab, read_bool),
    TANVIRO_FIELD(PassiveDefaults, save_kanji_with_vocab, read_bool),
    TANVIRO_FIELD(PassiveDefaults, combine_grammar_scope, read_text),
    TANVIRO_FIELD(PassiveDefaults, phase1_hours, read_i64),
    TANVIRO_FIELD(PassiveDefaults, phase2_hours, read_i64),
};

} // namespace

Paths read_paths(const toml::node &node, const ReadContext &context)
{
    // The type argument must fit the table. The name in quotes is only a string, so renaming the
    // struct leaves it unchanged and it has to be edited by hand; the same goes for the functions
    // below.
    return read_record<Paths>(node, context, paths_fields, "struct Paths");
}

Ui read_ui(const toml::node &node, const ReadContext &context)
{
    return read_record<Ui>(node, context, ui_fields, "struct Ui");
}

FsrsCfg read_fsrs(const toml::node &node, const ReadContext &context)
{
    return read_record<FsrsCfg>(node, context, fsrs_fields, "struct FsrsCfg");
}

Review read_review(const toml::node &node, const ReadContext &context)
{
    return read_record<Review>(node, context, review_fields, "struct Review");
}

PassiveDefaults read_passive(const toml::node &node, const ReadContext &context)
{
    return read_record<PassiveDefaults>(node, context, passive_fields, "struct PassiveDefaults");
}

} // namespace tanviro::config_detail
