// The configuration written back out as TOML, in the order of the records, with no comments.
#include "config/toml_writer.h"

#include "config/number_text.h"

#include <cstdio>

namespace tanviro {

namespace config_detail {

namespace {

// Quotes a text as a TOML basic string. Quotes, backslashes and control characters are escaped, so
// a value with a newline stays on one line of the output; other bytes, UTF-8 included, are copied
// unchanged.
std::string basic_string(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        // Where plain `char` is signed, bytes of multi-byte characters are negative and would pass
        // the `< 0x20` test; the unsigned copy keeps Vietnamese and Japanese text from being
        // escaped byte by byte.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            // TOML allows a raw tab in a basic string but no other control character, nor 0x7f.
            if ((byte < 0x20 && c != '\t') || byte == 0x7f) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// An empty key counts as not bare, because TOML can only write it as a pair of quotes.
bool is_bare_key(std::string_view key)
{
    if (key.empty()) {
        return false;
    }
    for (const char c : key) {
        const bool bare = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '_' || c == '-';
        if (!bare) {
            return false;
        }
    }
    return true;
}

// Gives the form a key needs in a header: `N5` stays as it is, while `N 5` comes out in double
// quotes.
std::string key_text(std::string_view key)
{
    return is_bare_key(key) ? std::string(key) : basic_string(key);
}

// Appends TOML text in the order of the calls. A key belongs to the last header written, so a
// table's own values have to be written before its subtables. Keys and headers go out unquoted: a
// caller with a key that may not be bare must pass it through `key_text` first.
class Writer
{
public:
    explicit Writer(bool arrays_on_one_line) : one_line_(arrays_on_one_line) {}

    void table(std::string_view header) { out_ += "\n[" + std::string(header) + "]\n"; }
    // The shared end of the typed writers below. `text` must already be valid TOML, with strings
    // quoted and escaped.
    void value(std::string_view key, const std::string &text)
    {
        out_ += std::string(key) + " = " + text + "\n";
    }
    void text(std::string_view key, std::string_view value_text) { value(key, basic_string(value_text)); }
    void integer(std::string_view key, std::int64_t n) { value(key, std::to_string(n)); }
    void real(std::string_view key, double x) { value(key, toml_float(x)); }
    void boolean(std::string_view key, bool b) { value(key, b ? "true" : "false"); }

    // Elements must already be TOML text. On one line the result is `["a", "b"]`; otherwise two or
    // more elements get a line each, with a comma after the last one too, which TOML permits in
    // arrays. Arrays of zero or one element stay on one line in both modes.
    void array(std::string_view key, const std::vector<std::string> &elements)
    {
        if (one_line_ || elements.size() < 2) {
            std::string line = "[";
            for (std::size_t i = 0; i < elements.size(); ++i) {
                line += (i > 0 ? ", " : "") + elements[i];
            }
            value(key, line + "]");
            return;
        }
        std::string lines = "[\n";
        for (const auto &element : elements) {
            lines += "    " + element + ",\n";
        }
        value(key, lines + "]");
    }
    void texts(std::string_view key, const std::vector<std::string> &values)
    {
        std::vector<std::string> elements;
        for (const auto &v : values) {
            elements.push_back(basic_string(v));
        }
        array(key, elements);
    }
    // Written as an array of two integers, so with the multi-line layout it is spread over several
    // lines like other arrays.
    void pair(std::string_view key, const SeedRange &range)
    {
        array(key, {std::to_string(range.first), std::to_string(range.second)});
    }

    // Hands out the buffer itself so that the callers can move it out; they do so as their last
    // step, as nothing should be written after that.
    std::string &text() { return out_; }

private:
    bool one_line_;
    std::string out_;
};

// Must run before `write_plans`, or these values would land under the last plan's header. The
// names, order and format here also feed the level's stamp, so a change to them changes the hash
// of levels whose settings stayed the same.
void write_level_scalars(Writer &w, const LevelCurriculum &l)
{
    w.text("model_note", l.model_note);
    w.text("title_vi", l.title_vi);
    w.integer("lesson_count", l.lesson_count);
    w.integer("review_every", l.review_every);
    w.boolean("final_review", l.final_review);
    w.real("spiral_ratio", l.spiral_ratio);
    w.real("bridge_ratio", l.bridge_ratio);
    w.integer("bridge_lessons", l.bridge_lessons);
    w.integer("kanji_start_lesson", l.kanji_start_lesson);
    w.boolean("exclude_jinmeiyou", l.exclude_jinmeiyou);
    w.integer("expect_vocab_per_lesson", l.expect_vocab_per_lesson);
    w.integer("expect_kanji_per_lesson", l.expect_kanji_per_lesson);
    w.integer("expect_grammar_per_lesson", l.expect_grammar_per_lesson);
    w.integer("tier_a", l.tier_a);
    w.integer("tier_b", l.tier_b);
}

// `prefix` places the three tables: an empty one gives `[grammar]`, and `curriculum.N5.` gives
// `[curriculum.N5.grammar]`. It must be empty or end in a dot. Optional settings that are unset
// are left out, since TOML has no null value.
void write_plans(Writer &w, const LevelCurriculum &l, const std::string &prefix)
{
    w.table(prefix + "grammar");
    w.text("seed", l.grammar.seed);
    if (l.grammar.seed_file) {
        w.text("seed_file", *l.grammar.seed_file);
    }
    if (l.grammar.seed_range) {
        w.pair("seed_range", *l.grammar.seed_range);
    }
    w.integer("seed_offset", l.grammar.seed_offset);
    w.texts("order", l.grammar.order);

    w.table(prefix + "vocab");
    w.text("seed", l.vocab.seed);
    if (l.vocab.seed_file) {
        w.text("seed_file", *l.vocab.seed_file);
    }
    if (l.vocab.seed_range) {
        w.pair("seed_range", *l.vocab.seed_range);
    }
    w.integer("seed_offset", l.vocab.seed_offset);
    // Both second-pass keys are written independently, so a plan that has only one of them is
    // written back with just that one, for the level checks to report.
    if (l.vocab.second_pass_from_lesson) {
        w.integer("second_pass_from_lesson", *l.vocab.second_pass_from_lesson);
    }
    w.texts("order", l.vocab.order);
    if (l.vocab.second_pass_order) {
        w.texts("second_pass_order", *l.vocab.second_pass_order);
    }

    w.table(prefix + "kanji");
    if (l.kanji.difficulty_steps) {
        w.integer("difficulty_steps", *l.kanji.difficulty_steps);
    }
    w.texts("order", l.kanji.order);
}

} // namespace

// The level's name is not part of this text, which is why `Config::level_config_hash` adds it
// separately. Even a change to `title_vi` or `model_note` alters the document, and with it the
// stamp.
std::string level_document(const LevelCurriculum &level)
{
    Writer w(true);
    write_level_scalars(w, level);
    write_plans(w, level, "");
    // `text()` returns a reference to a member, which would be copied on return without the move.
    return std::move(w.text());
}

} // namespace config_detail

// Uses the multi-line array layout, unlike the text behind the stamp, so the two forms of one
// level differ in more than their headers.
std::string Config::to_toml() const
{
    config_detail::Writer w(false);
    // Has to come before the first header, or it would be read back as a key of that table.
    w.integer("schema_version", schema_version);

    w.table("paths");
    w.text("corpus_root", paths.corpus_root);
    w.text("vault_db", paths.vault_db);
    w.text("corpus_db", paths.corpus_db);
    w.text("audio_dir", paths.audio_dir);
    w.text("hanviet_rules", paths.hanviet_rules);
    w.text("image_manifest", paths.image_manifest);
    w.text("assets_root", paths.assets_root);
    w.text("ledger_export", paths.ledger_export);

    w.table("ui");
    w.real("window_width", ui.window_width);
    w.real("window_height", ui.window_height);
    w.real("min_window_width", ui.min_window_width);
    w.real("min_window_height", ui.min_window_height);
    w.text("start_screen", ui.start_screen);
    w.boolean("auto_play_audio", ui.auto_play_audio);
    w.integer("sentence_examples", ui.sentence_examples);
    w.boolean("annotate_japanese", ui.annotate_japanese);
    w.boolean("annotate_furigana", ui.annotate_furigana);
    w.boolean("annotate_level_tag", ui.annotate_level_tag);
    w.text("theme_mode", ui.theme_mode);

    w.table("fsrs");
    w.real("request_retention", fsrs.request_retention);
    w.real("maximum_interval_days", fsrs.maximum_interval_days);
    // Left out when unset, so that reading the text back also finds no weights instead of an empty
    // list.
    if (fsrs.weights) {
        std::vector<std::string> weights;
        for (const double weight : *fsrs.weights) {
            weights.push_back(config_detail::toml_float(weight));
        }
        w.array("weights", weights);
    }

    w.table("review");
    w.integer("daily_new_limit", review.daily_new_limit);
    w.integer("daily_review_limit", review.daily_review_limit);
    w.boolean("allow_early_review", review.allow_early_review);
    w.integer("early_review_cap", review.early_review_cap);
    w.boolean("interleave", review.interleave);
    w.integer("interleave_run", review.interleave_run);

    w.table("passive");
    const PassiveDefaults &p = passive;
    w.boolean("enabled", p.enabled);
    w.integer("interval_minutes", p.interval_minutes);
    w.integer("daily_card_limit", p.daily_card_limit);
    w.text("card_position", p.card_position);
    w.boolean("auto_play_sound", p.auto_play_sound);
    w.boolean("skip_when_app_focused", p.skip_when_app_focused);
    w.integer("focus_start_hour", p.focus_start_hour);
    w.integer("focus_end_hour", p.focus_end_hour);
    w.text("new_word_source", p.new_word_source);
    w.integer("auto_advance_seconds", p.auto_advance_seconds);
    w.integer("cluster_size", p.cluster_size);
    w.boolean("quiz_enabled", p.quiz_enabled);
    w.integer("quiz_options", p.quiz_options);
    w.text("quiz_distractor_scope", p.quiz_distractor_scope);
    w.boolean("written_form_drill", p.written_form_drill);
    w.boolean("show_kanji_in_vocab", p.show_kanji_in_vocab);
    w.boolean("save_kanji_with_vocab", p.save_kanji_with_vocab);
    w.text("combine_grammar_scope", p.combine_grammar_scope);
    w.integer("phase1_hours", p.phase1_hours);
    w.integer("phase2_hours", p.phase2_hours);

    // The four values of this table come before the loop over the levels, whose headers would
    // otherwise claim them.
    w.table("curriculum");
    w.text("ownership", curriculum.ownership);
    w.text("review_scope", curriculum.review_scope);
    w.real("budget_tolerance", curriculum.budget_tolerance);
    w.text("on_corpus_change", curriculum.on_corpus_change);
    for (const auto &[name, level] : curriculum.levels) {
        // A level name that is not a bare key ("N 5") is quoted, or the text would not read back.
        const std::string header = "curriculum." + config_detail::key_text(name);
        w.table(header);
        config_detail::write_level_scalars(w, level);
        // The header already holds the quoted name, so a level `N 5` gives `[curriculum."N
        // 5".grammar]`.
        config_detail::write_plans(w, level, header + ".");
    }
    return std::move(w.text());
}

} // namespace tanviro
