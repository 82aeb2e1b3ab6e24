// The Vietnamese labels of the exam task codes.
#include "corpus/types.h"

#include <array>
#include <utility>

namespace tanviro::corpus::types {

namespace {

// The explicit size must follow the list: an entry beyond 19 fails to compile, while a removed one
// leaves an empty pair at the end that the lookup would still visit. Codes are distinct but labels
// are not: reading_qa, reading_mcq and reading_cloze share one, so a label can't be mapped back to
// its code.
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kLabels = {{
    {"vocab_reading_mcq", "Cách đọc chữ Hán (漢字読み)"},
    {"kanji_writing_mcq", "Cách viết chữ Hán (漢字表記)"},
    {"vocab_cloze_mcq", "Điền từ vào câu (文脈規定)"},
    {"vocab_choice_vi2ja", "Từ vựng theo nghĩa (言い換え)"},
    {"grammar_cloze_mcq", "Điền ngữ pháp (文法形式)"},
    {"grammar_cloze_written", "Điền ngữ pháp — tự luận (文法記述)"},
    {"grammar_order_written", "Sắp xếp ngữ pháp ★"},
    {"grammar_meaning_mcq", "Ý nghĩa ngữ pháp"},
    {"grammar_n4_diagnostic", "Ngữ pháp chẩn đoán (N4)"},
    {"sentence_ordering", "Sắp xếp câu (文の組み立て)"},
    {"reading_qa", "Đọc hiểu văn bản (読解)"},
    {"reading_mcq", "Đọc hiểu văn bản (読解)"},
    {"reading_cloze", "Đọc hiểu văn bản (読解)"},
    {"reading_order", "Đọc hiểu — sắp xếp câu"},
    {"reading_title", "Đọc hiểu — chọn tiêu đề"},
    {"reading_connective", "Đọc hiểu — từ nối (接続詞)"},
    {"listening_mcq", "Nghe hiểu (聴解)"},
    {"listening_speaker", "Nghe hiểu (聴解)"},
    {"spoken_form_mcq", "Khẩu ngữ & Giao tiếp"},
}};

} // namespace

// The returned view points at a string literal, so it stays valid after the question is gone.
std::string_view ExamQuestion::task_label() const
{
    for (const auto &[code, label] : kLabels) {
        // The match is exact and case-sensitive.
        if (code == task)
            return label;
    }
    return "Trắc nghiệm JLPT";
}

} // namespace tanviro::corpus::types
