/*
 * Converts the study records from and to JSON by means of field tables. For each record a function
 * in the unnamed namespace builds a tuple of JSON keys and member pointers; fromJson passes it to
 * wire::decodeObject and toJson passes it to wire::encodeObject. The tables are the one place
 * where key names are written, and they are built anew on each call, so there is no shared state
 * and no order of calls to keep.
 */
#include "records/language_study.h"

namespace tanviro {

namespace {

auto tokenFields()
{
    using R = AnnotatedTokenDTO;
    using wire::field;
    // Whether a key may be missing is not said here but follows from the member's type. reading is
    // a std::optional and may be absent; is_kanji is a plain bool, so JSON without it is rejected
    // even though the struct gives it a default.
    return std::tuple{field("surface", &R::surface),    field("reading", &R::reading),
                      field("root_form", &R::rootForm), field("han_viet", &R::hanViet),
                      field("level", &R::level),        field("meaning_vi", &R::meaningVi),
                      field("is_kanji", &R::isKanji)};
}

auto collocationFields()
{
    using R = CollocationDTO;
    using wire::field;
    // lesson_no is required like id: a collocation without it fails to decode and does not end up
    // in lesson 0.
    return std::tuple{field("id", &R::id),
                      field("vocab_expr", &R::vocabExpr),
                      field("expression", &R::expression),
                      field("reading", &R::reading),
                      field("meaning_vi", &R::meaningVi),
                      field("context_note", &R::contextNote),
                      field("level", &R::level),
                      field("lesson_no", &R::lessonNo)};
}

auto wordPairFields()
{
    using R = WordPairDTO;
    using wire::field;
    // The target and partner members have matching types, so swapping two of their pointers would
    // still compile. It would even survive a round trip, because both directions use this table;
    // check each key against its member when editing.
    return std::tuple{field("id", &R::id),
                      field("pair_type", &R::pairType),
                      field("type_label", &R::typeLabel),
                      field("target_word", &R::targetWord),
                      field("target_reading", &R::targetReading),
                      field("target_meaning", &R::targetMeaning),
                      field("partner_word", &R::partnerWord),
                      field("partner_reading", &R::partnerReading),
                      field("partner_meaning", &R::partnerMeaning),
                      field("particle_target", &R::particleTarget),
                      field("particle_partner", &R::particlePartner),
                      field("example_ja", &R::exampleJa),
                      field("example_vi", &R::exampleVi),
                      field("note", &R::note),
                      field("level", &R::level),
                      field("lesson_no", &R::lessonNo)};
}

auto hanvietRuleFields()
{
    using R = HanvietRuleDTO;
    using wire::field;
    // accuracy is taken as sent and not worked out from hits and total: a rule with 3 hits of 4
    // and no accuracy keeps it absent.
    return std::tuple{field("name", &R::name),          field("accuracy", &R::accuracy),
                      field("hits", &R::hits),          field("total", &R::total),
                      field("hv_onsets", &R::hvOnsets), field("hv_rimes", &R::hvRimes)};
}

auto senseExampleFields()
{
    using R = GrammarSenseExampleDTO;
    using wire::field;
    // cloze_distractors has to be present but may be an empty list. The cloze entries are read
    // independently, with no comparison between the sentence, its answer and the distractors.
    return std::tuple{field("id", &R::id),
                      field("grammar_id", &R::grammarId),
                      field("pattern", &R::pattern),
                      field("level", &R::level),
                      field("sense_no", &R::senseNo),
                      field("sense_tag", &R::senseTag),
                      field("formula", &R::formula),
                      field("sentence_ja", &R::sentenceJa),
                      field("sentence_vi", &R::sentenceVi),
                      field("sentence_en", &R::sentenceEn),
                      field("focus_grammar", &R::focusGrammar),
                      field("cloze_sentence", &R::clozeSentence),
                      field("cloze_answer", &R::clozeAnswer),
                      field("cloze_distractors", &R::clozeDistractors)};
}

auto bottleneckFields()
{
    using R = RootBottleneckDTO;
    using wire::field;
    // The id is text here, unlike the integer ids of collocations, word pairs and sense examples.
    // answer is not matched against options while decoding, so an answer that is none of them is
    // accepted.
    return std::tuple{field("id", &R::id),
                      field("category", &R::category),
                      field("tested_root", &R::testedRoot),
                      field("question", &R::question),
                      field("options", &R::options),
                      field("answer", &R::answer),
                      field("impact_lexicon_size", &R::impactLexiconSize),
                      field("explanation", &R::explanation),
                      field("prescription", &R::prescription)};
}

} // namespace

AnnotatedTokenDTO AnnotatedTokenDTO::fromJson(const nlohmann::json &json)
{
    // The record is returned by value, so when decoding throws, the caller gets no half-filled
    // token.
    return wire::decodeObject<AnnotatedTokenDTO>(json, {}, tokenFields());
}

nlohmann::ordered_json AnnotatedTokenDTO::toJson() const
{
    // Absent optionals are left out instead of being written as null: a token with only its
    // surface and kanji flag gives exactly two keys.
    return wire::encodeObject(*this, {}, tokenFields());
}

CollocationDTO CollocationDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<CollocationDTO>(json, {}, collocationFields());
}

nlohmann::ordered_json CollocationDTO::toJson() const
{
    return wire::encodeObject(*this, {}, collocationFields());
}

WordPairDTO WordPairDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<WordPairDTO>(json, {}, wordPairFields());
}

nlohmann::ordered_json WordPairDTO::toJson() const
{
    return wire::encodeObject(*this, {}, wordPairFields());
}

HanvietRuleDTO HanvietRuleDTO::fromJson(const nlohmann::json &json)
{
    // A whole number is accepted for the floating-point accuracy, so a JSON 1 decodes as well as
    // 1.0.
    return wire::decodeObject<HanvietRuleDTO>(json, {}, hanvietRuleFields());
}

nlohmann::ordered_json HanvietRuleDTO::toJson() const
{
    return wire::encodeObject(*this, {}, hanvietRuleFields());
}

GrammarSenseExampleDTO GrammarSenseExampleDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<GrammarSenseExampleDTO>(json, {}, senseExampleFields());
}

nlohmann::ordered_json GrammarSenseExampleDTO::toJson() const
{
    return wire::encodeObject(*this, {}, senseExampleFields());
}

RootBottleneckDTO RootBottleneckDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<RootBottleneckDTO>(json, {}, bottleneckFields());
}

nlohmann::ordered_json RootBottleneckDTO::toJson() const
{
    return wire::encodeObject(*this, {}, bottleneckFields());
}

} // namespace tanviro
