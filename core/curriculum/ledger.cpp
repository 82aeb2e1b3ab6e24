/*
 * Writes a built course as one indented JSON text ending in a newline. export_ledger walks the
 * lessons in their given order, lesson_json turns each into an object with its items and their
 * counts per type, and the build report is added as a nested object. Object keys are sorted by the
 * JSON type itself, so the order of the pairs in the code does not affect the output. The result
 * is all or nothing: text that cannot be encoded replaces the whole document with an empty object.
 */
#include "curriculum/ledger.h"

#include <nlohmann/json.hpp>

#include <array>

namespace tanviro::curriculum::ledger {
namespace {

using Json = nlohmann::json; // std::map objects: keys in byte order

// An absent number is written as null rather than left out, so the set of keys is the same for
// every item and lesson.
Json optional_int(const std::optional<std::int64_t> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

Json item_json(const LessonItem &item)
{
    return Json{{"content_hash", item.content_hash},
                {"corpus_id", optional_int(item.corpus_id)},
                {"disambiguator", item.item.disambiguator},
                {"display_tier", text_of(item.display_tier)},
                {"item_key", item.item.item_key},
                {"item_type", text_of(item.item.item_type)},
                {"role", text_of(item.role)},
                {"slot", item.slot},
                {"tier", text_of(item.tier)}};
}

Json lesson_json(const Lesson &lesson)
{
    // The slots are the numeric values of ItemType: 0 vocab, 1 kanji, 2 grammar. Renumbering the
    // enum would swap the counts below, and a further value would need a larger array.
    std::array<std::uint64_t, 3> counts{};
    Json items = Json::array();
    for (const LessonItem &item : lesson.items) {
        ++counts[static_cast<std::size_t>(item.item.item_type)];
        items.push_back(item_json(item));
    }
    return Json{{"block_no", lesson.block_no},  {"items", std::move(items)},
                {"kind", text_of(lesson.kind)}, {"lesson_no", lesson.lesson_no},
                {"n_grammar", counts[2]},       {"n_kanji", counts[1]},
                {"n_vocab", counts[0]},         {"study_no", optional_int(lesson.study_no)},
                {"title_vi", lesson.title_vi}};
}

Json report_json(const BuildReport &report)
{
    // Starting from an explicit array makes an empty list come out as [] instead of null; the same
    // holds for the other arrays here.
    Json dropped = Json::array();
    for (const auto &[expression, readings] : report.dropped_readings) {
        dropped.push_back(Json{{"expression", expression}, {"readings", readings}});
    }
    // Pools become a list of objects, not an object keyed by type, which keeps the order of the
    // report.
    Json pools = Json::array();
    for (const auto &[type, n] : report.pool_sizes) {
        pools.push_back(Json{{"item_type", text_of(type)}, {"n", n}});
    }
    return Json{{"display_tier_hv_en", report.display_tier_hv_en},
                {"dropped_readings", std::move(dropped)},
                {"empty_seed_lessons", report.empty_seed_lessons},
                {"excluded_homograph", report.excluded_homograph},
                {"excluded_jinmeiyou", report.excluded_jinmeiyou},
                {"grammar_seeded", report.grammar_seeded},
                {"grammar_unseeded", report.grammar_unseeded},
                {"pool_sizes", std::move(pools)},
                {"vocab_seeded", report.vocab_seeded},
                {"vocab_unseeded", report.vocab_unseeded},
                {"warnings_vi", report.warnings_vi}};
}

} // namespace

std::string export_ledger(const BuiltCourse &course)
{
    try {
        Json lessons = Json::array();
        for (const Lesson &lesson : course.lessons) {
            lessons.push_back(lesson_json(lesson));
        }
        // slot_count is taken from course.lessons and not from the local array, which has been
        // moved from by then. lesson_count is copied from the course and need not equal it.
        const Json document{{"build_digest", course.build_digest},
                            {"builder_version", course.builder_version},
                            {"config_hash", course.config_hash},
                            {"corpus_stamp", course.corpus_stamp},
                            {"course_id", course.course_id},
                            {"coverage_note_vi", course.coverage_note_vi},
                            {"lesson_count", course.lesson_count},
                            {"lessons", std::move(lessons)},
                            {"level", course.level},
                            {"report", report_json(course.report)},
                            {"slot_count", course.lessons.size()},
                            {"title_vi", course.title_vi}};
        // Non-ASCII text is written as plain UTF-8, not as escapes. The strict handler throws on
        // invalid UTF-8 instead of replacing bytes, which leads to the fallback below; an
        // exception of another type passes through to the caller.
        return document.dump(2, ' ', false, Json::error_handler_t::strict) + "\n";
    } catch (const Json::type_error &) {
        // Text that is not UTF-8 cannot be written as JSON.
        return "{}\n";
    }
}

} // namespace tanviro::curriculum::ledger
