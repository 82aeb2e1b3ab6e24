// The course build: plan checks, pools, orders, assignments, lessons, report, stamp and checks.
#include "curriculum/build.h"
#include "curriculum/utf8_chars.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tanviro::curriculum::build {
namespace {

// Runs the whole build for one level: the plan is checked, pools are drawn from the input, each
// pool is sorted by its keys and assigned to lessons, and the assigned positions become study
// items. The lesson sequence is then walked to fill study, bridge, block review and final review
// lessons. A report gathers counts and warnings along the way and ends up inside the course. The
// course is stamped and checked last, and a failure at one of the checked steps returns its error
// instead of a course.
BuildError shape(std::string text)
{
    return BuildError{BuildError::Kind::InvalidShape, std::move(text), {}};
}

// Returns the first rule the plan breaks, or nothing. The build relies on these bounds: lesson
// numbers become vector indexes, and lesson_count and bridge_lessons are cast to unsigned, where a
// negative value would turn into a huge one.
std::optional<BuildError> check_shape(const LevelCurriculum &plan)
{
    if (plan.lesson_count < 1) {
        return shape("lesson_count = " + decimal(plan.lesson_count) + " (phải ≥ 1)");
    }
    if (plan.review_every < 1) {
        return shape("review_every = " + decimal(plan.review_every) + " (phải ≥ 1)");
    }
    // Needs lesson_count to be at least 1, checked above. The bound also ensures that kanji have
    // at least one target lesson.
    if (plan.kanji_start_lesson < 1 || plan.kanji_start_lesson > plan.lesson_count) {
        return shape("kanji_start_lesson = " + decimal(plan.kanji_start_lesson) +
                     " nằm ngoài 1..=" + decimal(plan.lesson_count));
    }
    // Both ends are allowed, and NaN is refused.
    const auto ratio_ok = [](double r) { return !std::isnan(r) && r >= 0.0 && r <= 1.0; };
    if (!ratio_ok(plan.spiral_ratio) || !ratio_ok(plan.bridge_ratio)) {
        return shape("spiral_ratio và bridge_ratio phải nằm trong 0..=1");
    }
    if (plan.tier_a < 0 || plan.tier_b < 0) {
        return shape("tier_a và tier_b không được âm");
    }
    if (plan.bridge_lessons < 0) {
        return shape("bridge_lessons không được âm");
    }
    // Each lesson is a slot in memory: an absurd plan is refused rather than allocated.
    if (plan.lesson_count > kMaxLessons) {
        return shape("lesson_count = " + decimal(plan.lesson_count) + " (phải trong 1..=400)");
    }
    if (plan.bridge_lessons > kMaxLessons) {
        return shape("bridge_lessons = " + decimal(plan.bridge_lessons) + " (phải trong 0..=400)");
    }
    return std::nullopt;
}

// Both ends are included; the list is empty when first is greater than last.
std::vector<std::int64_t> lessons_from(std::int64_t first, std::int64_t last)
{
    std::vector<std::int64_t> lessons;
    for (std::int64_t s = first; s <= last; ++s) {
        lessons.push_back(s);
    }
    return lessons;
}

std::string lower_case(std::string text)
{
    for (char &c : text) {
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF, which a plain char can hold.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string joined_numbers(const std::vector<std::int64_t> &numbers)
{
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        text += (i > 0 ? ", " : "") + decimal(numbers[i]);
    }
    return text;
}

} // namespace

// Grammar is assigned before vocabulary because the vocabulary keys may use the lesson in which a
// word appears in a grammar example. The orders and assignments hold positions within a pool, not
// input rows, so reaching a row takes two lookups, as in input.vocab[vocab.pool[at]].
Outcome<BuiltCourse> build_course(const CourseInput &input, const BuildContext &context)
{
    const LevelCurriculum &plan = context.plan;
    const std::string &level = context.level;
    if (auto fault = check_shape(plan)) {
        return *fault;
    }

    BuildReport report;
    VocabPool vocab = vocab_pool(input, level, context.freq);
    const KanjiPool kanji = kanji_pool(input, level, plan.exclude_jinmeiyou);
    const Positions grammar = grammar_pool(input, level);
    report.pool_sizes = {{ItemType::vocab, vocab.pool.size()},
                         {ItemType::kanji, kanji.pool.size()},
                         {ItemType::grammar, grammar.size()}};
    report.excluded_homograph = vocab.excluded_homograph;
    report.excluded_jinmeiyou = kanji.excluded_jinmeiyou;
    report.dropped_readings = std::move(vocab.dropped_readings);
    // Only a level with nothing at all is refused; one or two empty pools still build.
    if (vocab.pool.empty() && kanji.pool.empty() && grammar.empty()) {
        return BuildError{BuildError::Kind::EmptyPool, {}, ItemType::vocab};
    }

    const std::vector<Slot> slots = lesson_sequence(plan);
    const auto n_slots = static_cast<std::uint64_t>(plan.lesson_count);
    const std::vector<std::int64_t> targets = lessons_from(1, plan.lesson_count);
    // With 50 lessons and a kanji start of 10, kanji are spread over the 41 lessons from 10 to 50.
    const std::vector<std::int64_t> kanji_targets = lessons_from(plan.kanji_start_lesson, plan.lesson_count);

    // Grammar.
    const auto grammar_rows = grammar_keys(grammar, input, plan);
    if (!grammar_rows) {
        return grammar_rows.error();
    }
    const Positions grammar_order = keys::order_by_keys(*grammar_rows);
    Assignment grammar_assignment;
    if (plan.grammar.seed == "corpus_lesson") {
        std::vector<std::optional<std::int64_t>> seeds;
        // Seeds are pushed in pool order, one per grammar point even when there is no lesson,
        // because assign_seeded looks them up by pool position.
        for (const std::uint64_t at : grammar) {
            seeds.push_back(map_lesson(input.grammar[at].lesson, plan.grammar.seed_range,
                                       plan.grammar.seed_offset, plan.lesson_count));
        }
        grammar_assignment = assign_seeded(grammar_order, seeds, targets, n_slots);
    } else {
        grammar_assignment = assign_budget(grammar_order, targets, n_slots);
    }
    report.grammar_seeded = grammar_assignment.seeded;
    report.grammar_unseeded = grammar_assignment.unseeded;

    // Vocabulary.
    const std::vector<std::int64_t> word_grammar_lessons =
        grammar_lessons(input, vocab.pool, grammar, grammar_assignment, plan.vocab.order);
    const bool seeded_vocab = plan.vocab.seed == "lesson_map_file";
    VocabSeeds seeds;
    // Without a lesson map every word still needs an entry, here an empty one, since the keys take
    // one seed per pool position.
    seeds.seeds.resize(vocab.pool.size());
    if (seeded_vocab) {
        // A plan that asks for the map but has none is an error; it does not fall back to even
        // shares.
        if (!context.seed_map) {
            return BuildError{BuildError::Kind::MissingLessonSource, "seed_lesson_map", ItemType::vocab};
        }
        seeds = vocab_seeds(input, vocab.pool, *context.seed_map, level, plan);
    }
    const auto vocab_rows = vocab_keys(input.vocab, vocab.pool, context.freq, seeds.seeds,
                                       word_grammar_lessons, plan.vocab.order);
    if (!vocab_rows) {
        return vocab_rows.error();
    }
    const Positions vocab_order = keys::order_by_keys(*vocab_rows);
    Assignment vocab_assignment;
    // Seeding takes precedence: when the plan also sets a second pass, the second pass is not
    // used.
    if (seeded_vocab) {
        vocab_assignment = assign_seeded(vocab_order, seeds.seeds, targets, n_slots);
    } else if (plan.vocab.second_pass_from_lesson) {
        // A second pass without an order of its own uses the first order again.
        const auto second_rows =
            vocab_keys(input.vocab, vocab.pool, context.freq, seeds.seeds, word_grammar_lessons,
                       plan.vocab.second_pass_order.value_or(plan.vocab.order));
        if (!second_rows) {
            return second_rows.error();
        }
        vocab_assignment =
            assign_two_pass(vocab_order, *second_rows, targets, *plan.vocab.second_pass_from_lesson, n_slots);
    } else {
        vocab_assignment = assign_budget(vocab_order, targets, n_slots);
    }
    report.vocab_seeded = vocab_assignment.seeded;
    report.vocab_unseeded = vocab_assignment.unseeded;

    // Kanji.
    const auto kanji_rows = kanji_keys(kanji.pool, vocab.pool, input, plan);
    if (!kanji_rows) {
        return kanji_rows.error();
    }
    // Targets start at the kanji start lesson, but the result still has an entry for every lesson,
    // so earlier lessons simply find theirs empty.
    const Assignment kanji_assignment =
        assign_budget(keys::order_by_keys(*kanji_rows), kanji_targets, n_slots);

    report.empty_seed_lessons = grammar_assignment.empty_seed_lessons;
    // Only seeded assignments fill these lists. A lesson that neither seeded grammar nor seeded
    // vocabulary reached is named once: 3, 7 and 3, 5 become 3, 5, 7. The sort has to come first
    // because unique removes only neighbouring repeats.
    report.empty_seed_lessons.insert(report.empty_seed_lessons.end(),
                                     vocab_assignment.empty_seed_lessons.begin(),
                                     vocab_assignment.empty_seed_lessons.end());
    std::sort(report.empty_seed_lessons.begin(), report.empty_seed_lessons.end());
    report.empty_seed_lessons.erase(
        std::unique(report.empty_seed_lessons.begin(), report.empty_seed_lessons.end()),
        report.empty_seed_lessons.end());

    // Study items.
    StudyItems study_items;
    // Every lesson gets an entry in the map, even when no item was assigned to it.
    for (std::int64_t s = 1; s <= plan.lesson_count; ++s) {
        const auto entry = static_cast<std::size_t>(s - 1);
        std::vector<LessonItem> items;
        // Sorted again by the first keys, because a seeded assignment appends its fillers after
        // the seeded words and a second pass leaves late lessons in another order.
        for (const std::uint64_t at : keys::order_subset(vocab_assignment.per_lesson[entry], *vocab_rows)) {
            items.push_back(vocab_item(input.vocab[vocab.pool[at]], 0, Role::new_item));
        }
        const Positions lesson_kanji = keys::order_subset(kanji_assignment.per_lesson[entry], *kanji_rows);
        // The tier depends on the place within this lesson's sorted kanji, not within the whole
        // pool, so each lesson starts again from the first tier.
        for (std::size_t p = 0; p < lesson_kanji.size(); ++p) {
            const KanjiRow &row = input.kanji[kanji.pool[lesson_kanji[p]]];
            LessonItem item;
            item.item = ItemRef{ItemType::kanji, row.character, ""};
            item.content_hash = hash_content(ItemType::kanji, row.character, "", row.content);
            item.display_tier = row.has_vi_meaning ? DisplayTier::vi : DisplayTier::hv_en;
            item.tier = kanji_tier(p, plan.tier_a, plan.tier_b);
            items.push_back(std::move(item));
        }
        for (const std::uint64_t at :
             keys::order_subset(grammar_assignment.per_lesson[entry], *grammar_rows)) {
            const GrammarRow &row = input.grammar[grammar[at]];
            LessonItem item;
            item.corpus_id = row.id;
            item.item = ItemRef{ItemType::grammar, row.pattern, ""};
            item.content_hash = hash_content(ItemType::grammar, row.pattern, "", row.content);
            item.display_tier = row.has_vi_explanation ? DisplayTier::vi : DisplayTier::hv_en;
            items.push_back(std::move(item));
        }
        // Slots run on across the three types: five words, two kanji and one grammar point take
        // slots 0–4, 5–6 and 7.
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i].slot = static_cast<std::uint32_t>(i);
        }
        study_items.emplace(s, std::move(items));
    }

    // Bridge candidates and their warnings.
    const std::vector<LessonItem> candidates =
        bridge_candidates(input, level, context.freq, context.prev_course ? &*context.prev_course : nullptr);
    if (plan.bridge_lessons > 0 && candidates.empty()) {
        report.warnings_vi.push_back("Cấu hình xin " + decimal(plan.bridge_lessons) +
                                     " buổi ôn nền nhưng không có cấp nào dưới " + level +
                                     " để ôn — các buổi này bị bỏ.");
    }
    // Given only when the plan asks for bridging and the rows of the level below supplied
    // candidates.
    if (!context.prev_course && (plan.bridge_lessons > 0 || plan.bridge_ratio > 0) && !candidates.empty()) {
        report.warnings_vi.push_back(
            "Chưa có khoá học của cấp dưới trong vault; phần bắc cầu được lấy thẳng từ "
            "pool của cấp đó.");
    }

    // Lessons in slot order.
    const std::vector<Positions> bridge_groups =
        deal(candidates.size(), static_cast<std::uint64_t>(plan.bridge_lessons),
             lesson_average(study_items, lessons_from(1, std::min(plan.review_every, plan.lesson_count))));
    const std::string below = prev_level_name(level).value_or("cấp dưới");
    const ReviewPlan review_plan{plan.review_every, plan.lesson_count, plan.spiral_ratio, plan.bridge_ratio};
    std::vector<Lesson> lessons;
    // Counts the bridge lessons met so far, so that the n-th one takes the n-th group.
    std::size_t bridge_index = 0;
    bool first_review_done = false;
    for (const Slot &slot : slots) {
        if (slot.kind == LessonKind::study) {
            lessons.push_back(study_lesson(slot, study_items));
            continue;
        }
        Lesson lesson;
        lesson.lesson_no = slot.lesson_no;
        lesson.block_no = slot.block_no;
        lesson.kind = slot.kind;
        // Tested before the block number, so a final review is never taken for a bridge lesson,
        // whatever block it carries.
        if (slot.kind == LessonKind::final_review) {
            lesson.items = final_review_items(study_items, plan.lesson_count);
            lesson.title_vi = "Tổng kết " + level + " · " +
                              decimal(static_cast<std::uint64_t>(lesson.items.size())) + " mục";
        } else if (slot.block_no == 0) {
            std::vector<LessonItem> items;
            // A bridge slot beyond the dealt groups yields a lesson without items rather than a
            // read past the end.
            if (bridge_index < bridge_groups.size()) {
                for (const std::uint64_t at : bridge_groups[bridge_index]) {
                    // Copied, not moved, because the block reviews draw on the same candidates
                    // later.
                    items.push_back(candidates[at]);
                }
            }
            ++bridge_index;
            // Items from a previous course still carry their old slots and the new_item role; both
            // are set afresh here.
            lesson.items = renumber(std::move(items), Role::bridge);
            lesson.title_vi =
                "Ôn nền " + below + " · " + decimal(static_cast<std::uint64_t>(lesson.items.size())) + " mục";
        } else {
            lesson.items =
                block_review_items(slot.block_no, !first_review_done, study_items, candidates, review_plan);
            // Set only by block reviews, so bridge lessons ahead of them do not use up the
            // first-review case.
            first_review_done = true;
            lesson.title_vi = "Ôn tập khối " + decimal(slot.block_no) + " · " +
                              decimal(static_cast<std::uint64_t>(lesson.items.size())) + " mục";
        }
        lessons.push_back(std::move(lesson));
    }

    for (const Lesson &lesson : lessons) {
        // Reviews repeat items from the study lessons, so counting them too would inflate the
        // number.
        if (lesson.kind == LessonKind::study) {
            report.display_tier_hv_en += static_cast<std::uint64_t>(
                std::count_if(lesson.items.begin(), lesson.items.end(), [](const LessonItem &item) {
                    return item.display_tier == DisplayTier::hv_en;
                }));
        }
    }
    // Both seed counts stay at zero unless the vocabulary was seeded from the lesson map.
    if (seeds.rescued > 0) {
        report.warnings_vi.push_back(
            decimal(seeds.rescued) +
            " dòng của bản đồ số bài không nối được theo vocab_id (dòng đồng tự đã gộp, "
            "hoặc kho đã đánh số lại) và được cứu bằng cách tra theo dạng viết.");
    }
    if (seeds.out_of_range > 0) {
        report.warnings_vi.push_back(
            decimal(seeds.out_of_range) +
            " dòng mang số bài nằm ngoài khoảng nhận của cấp này; chúng rơi về phần chưa "
            "gán.");
    }
    if (!report.empty_seed_lessons.empty()) {
        report.warnings_vi.push_back("Sách không có dòng nào cho bài " +
                                     joined_numbers(report.empty_seed_lessons) +
                                     "; các bài này được lấp từ phần chưa gán.");
    }

    BuiltCourse course;
    // Level "N4" gives the id "jlpt-n4".
    course.course_id = "jlpt-" + lower_case(level);
    course.level = level;
    course.title_vi = plan.title_vi.empty() ? level : plan.title_vi;
    course.lesson_count = plan.lesson_count;
    course.config_hash = context.config_hash;
    course.corpus_stamp = input.corpus_stamp();
    course.builder_version = 1;
    // Has to read the report before it is moved into the course below.
    course.coverage_note_vi = coverage_note(report);
    course.lessons = std::move(lessons);
    course.report = std::move(report);
    // Computed once the other fields are set, lessons and report included; a field changed after
    // this point could leave the digest out of step with the course.
    course.build_digest = digest(course);
    // The pool sizes are passed in because the course itself is checked against them. Moving the
    // dropped readings out earlier left vocab.pool intact, so its size still holds.
    if (auto fault = check_invariants(course, vocab.pool.size(), kanji.pool.size(), grammar.size())) {
        return *fault;
    }
    return course;
}

} // namespace tanviro::curriculum::build
