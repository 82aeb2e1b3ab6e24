/*
 * Converts exam task summaries and exam questions from and to JSON. Each record has one function
 * that pairs JSON keys with member pointers, and its fromJson and toJson hand that same tuple to
 * the wire helpers, so reading and writing use the same keys.
 */
#include "records/exam.h"

namespace tanviro {

namespace {

auto taskSummaryFields()
{
    using R = ExamTaskSummaryDTO;
    using wire::field;
    return std::tuple{field("task", &R::task), field("task_label", &R::taskLabel), field("count", &R::count)};
}

// A member added to ExamQuestionDTO needs an entry here as well. Without one it is neither read
// nor written, yet the defaulted operator== compares it, so a round trip would no longer give an
// equal record.
auto questionFields()
{
    using R = ExamQuestionDTO;
    using wire::field;
    return std::tuple{field("id", &R::id),
                      field("level", &R::level),
                      field("task", &R::task),
                      field("task_label", &R::taskLabel),
                      field("question_title", &R::questionTitle),
                      field("context_text", &R::contextText),
                      field("question", &R::question),
                      field("options", &R::options),
                      field("correct_answer", &R::correctAnswer),
                      field("explanation_vi", &R::explanationVi),
                      field("key_ref", &R::keyRef)};
}

} // namespace

ExamTaskSummaryDTO ExamTaskSummaryDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<ExamTaskSummaryDTO>(json, {}, taskSummaryFields());
}

nlohmann::ordered_json ExamTaskSummaryDTO::toJson() const
{
    return wire::encodeObject(*this, {}, taskSummaryFields());
}

ExamQuestionDTO ExamQuestionDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<ExamQuestionDTO>(json, {}, questionFields());
}

nlohmann::ordered_json ExamQuestionDTO::toJson() const
{
    return wire::encodeObject(*this, {}, questionFields());
}

} // namespace tanviro
