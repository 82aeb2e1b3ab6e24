// Exam-question selection, the seeded mock exam and the per-task summary.
#include "corpus/corpus.h"
#include "corpus/seeded_draw.h"

#include <algorithm>
#include <unordered_map>

namespace tanviro::corpus {

namespace {

// Null means that no question has this key, which callers treat as an empty selection. Otherwise
// the pointer leads into the map itself, not to a copy.
const Indices *indices_of(const std::unordered_map<std::string, Indices> &map, std::string_view key)
{
    const auto found = map.find(std::string(key));
    return found == map.end() ? nullptr : &found->second;
}

} // namespace

// The result holds pointers into exam_questions, so it must not outlive the corpus or a change to
// that container.
Corpus::ExamRefs Corpus::exam_questions_for(std::optional<std::string_view> level,
                                            std::optional<std::string_view> task) const
{
    ExamRefs refs;
    if (!level && !task) {
        for (const ExamQuestion &q : exam_questions)
            refs.push_back(&q);
        return refs;
    }
    // At least one filter is set here, so *task is read only when it exists. With both set, the
    // level's list is walked and the loop below drops other tasks.
    const Indices *listed =
        level ? indices_of(exam_index_by_level, *level) : indices_of(exam_index_by_task, *task);
    if (listed == nullptr)
        return refs;
    for (const std::size_t i : *listed) {
        if (level && task && exam_questions[i].task != *task)
            continue;
        refs.push_back(&exam_questions[i]);
    }
    return refs;
}

Corpus::ExamRefs Corpus::generate_mock_exam(std::optional<std::string_view> level, std::uint64_t seed,
                                            std::size_t count, std::optional<std::string_view> task) const
{
    const ExamRefs pool = exam_questions_for(level, task);
    ExamRefs drawn;
    // The draw yields positions in the pool, not question ids, so the same seed repeats an exam
    // only while the pool keeps its contents and order.
    for (const std::size_t i : seeded_draw(pool.size(), seed, count))
        drawn.push_back(pool[i]);
    return drawn;
}

std::vector<std::pair<std::string_view, std::size_t>> Corpus::exam_task_summary(std::string_view level) const
{
    std::vector<std::pair<std::string_view, std::size_t>> summary;
    const Indices *listed = indices_of(exam_index_by_level, level);
    if (listed == nullptr)
        return summary;
    // The keys view the questions' own task strings, and so do the returned pairs: they are valid
    // only as long as the corpus keeps those questions.
    std::unordered_map<std::string_view, std::size_t> counts;
    for (const std::size_t i : *listed)
        ++counts[exam_questions[i].task];
    summary.assign(counts.begin(), counts.end());
    // Largest first; equal counts by task text, so the order never depends on hashing.
    std::sort(summary.begin(), summary.end(), [](const auto &a, const auto &b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return summary;
}

} // namespace tanviro::corpus
