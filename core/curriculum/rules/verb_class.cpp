// The verb class axis: a fixed rule guesses godan or ichidan from the written form and reading.
#include "curriculum/rules/assembly.h"
#include "curriculum/rules/axes.h"
#include "curriculum/rules/kana.h"

#include <algorithm>
#include <array>
#include <map>

namespace tanviro::curriculum::rules::axes {

namespace {

// These texts are the keys of the per-branch tally as well as the wording in exception notes and
// the report, so two branches with equal text would be counted as one.
constexpr std::string_view BRANCH_NOT_ERU = "không đọc đuôi -eru/-iru ⇒ nhóm 1";
constexpr std::string_view BRANCH_ONE_KANA = "-eru/-iru, okurigana = 1 kana ⇒ nhóm 1";
constexpr std::string_view BRANCH_TWO_KANA = "-eru/-iru, okurigana ≥ 2 kana ⇒ nhóm 2";
constexpr std::string_view BRANCH_ALL_KANA = "-eru/-iru, viết thuần kana ⇒ nhóm 2";

struct Prediction
{
    std::string_view branch;
    VerbClass predicted;
};

// Depends on the row alone, with nothing learned from the data. 食べる has two kana after the kanji
// and comes out as ichidan, 走る has one and comes out as godan. 見る also has one, so it is guessed
// godan and ends up among the ichidan exceptions.
Prediction predict(const RuleVocabRow &row)
{
    if (!kana::ends_eru_iru(row.reading)) {
        return {BRANCH_NOT_ERU, VerbClass::godan};
    }
    const auto okurigana = row.okurigana_len();
    if (!okurigana) {
        return {BRANCH_ALL_KANA, VerbClass::ichidan};
    }
    return *okurigana < 2 ? Prediction{BRANCH_ONE_KANA, VerbClass::godan}
                          : Prediction{BRANCH_TWO_KANA, VerbClass::ichidan};
}

} // namespace

std::string_view text_of(VerbClass verb_class)
{
    // Indexed by the enum's numeric value, so the order here must match VerbClass; the labels
    // below and the class array in build_verb_class rely on the same numbering.
    static constexpr std::string_view texts[] = {"godan", "ichidan", "suru"};
    return texts[static_cast<std::size_t>(verb_class)];
}

std::string_view label_vi(VerbClass verb_class)
{
    static constexpr std::string_view labels[] = {
        "Động từ nhóm 1 (godan, 五段)", "Động từ nhóm 2 (ichidan, 一段)", "Động từ する (danh từ + する)"};
    return labels[static_cast<std::size_t>(verb_class)];
}

// The first tag that names a class decides, so tag order matters: "vs" before "v5r" gives suru.
// Other tags are passed over, and a row with no class tag gets no class.
std::optional<VerbClass> actual_class(const RuleVocabRow &row)
{
    for (const auto &tag : row.pos) {
        if (tag == "v1") {
            return VerbClass::ichidan;
        }
        // The prefix test takes in subtypes such as "v5k".
        if (tag == "v5" || (tag.size() >= 3 && tag.starts_with("v5"))) {
            return VerbClass::godan;
        }
        if (tag == "vs" || tag == "vs-i" || tag == "vs-s") {
            return VerbClass::suru;
        }
    }
    return std::nullopt;
}

AxisResult build_verb_class(const RuleInput &input, const ShipGate &gate, const std::string &corpus_rev)
{
    // Holds pointers into input.vocab, while class_of runs parallel to it by index. Rows without a
    // class enter neither the measurement nor a group.
    std::array<VocabRows, 3> classes;
    std::vector<std::optional<VerbClass>> class_of(input.vocab.size());
    for (std::size_t i = 0; i < input.vocab.size(); ++i) {
        class_of[i] = actual_class(input.vocab[i]);
        if (class_of[i]) {
            classes[static_cast<std::size_t>(*class_of[i])].push_back(&input.vocab[i]);
        }
    }

    // Each pair is hits first, then trials.
    std::map<std::string_view, std::pair<std::uint64_t, std::uint64_t>> branches;
    std::uint64_t hits = 0;
    std::uint64_t n = 0;
    for (std::size_t i = 0; i < input.vocab.size(); ++i) {
        // The suru class is read straight from the tag, so there is nothing to predict, and n
        // counts just the godan and ichidan rows.
        if (!class_of[i] || *class_of[i] == VerbClass::suru) {
            continue;
        }
        const auto prediction = predict(input.vocab[i]);
        const bool hit = prediction.predicted == *class_of[i];
        auto &branch = branches[prediction.branch];
        ++branch.second;
        branch.first += hit ? 1 : 0;
        hits += hit ? 1 : 0;
        ++n;
    }
    // The control is the hit rate of naming the larger class every time: 70 godan and 30 ichidan
    // words give 0.70. If the rule then hits 85, lift is 1.21 and the error cut is 0.15 / 0.30 =
    // 50%. Indexes 0 and 1 are godan and ichidan.
    const auto larger = std::max(classes[0].size(), classes[1].size());
    const Measured measured{"luôn đoán lớp đông nhất", corpus_rev, ratio(hits, n), n, ratio(larger, n)};
    // One verdict covers both predicted classes, since they share one measurement.
    const auto gate_reason = gate.check(measured);

    AxisAssembler assembler(RuleAxis::verb_class);
    for (const auto verb_class : {VerbClass::godan, VerbClass::ichidan, VerbClass::suru}) {
        const auto &rows = classes[static_cast<std::size_t>(verb_class)];
        // A class with fewer than three words gets no group, yet its godan or ichidan rows have
        // already counted in the measurement and the branch tallies.
        if (rows.size() < 3) {
            continue;
        }
        VocabRows followers;
        VocabRows exception_rows;
        Claim claim;
        if (verb_class == VerbClass::suru) {
            followers = rows;
            claim = Claim::grouping_only(
                "nhóm được định nghĩa bằng chính tag `vs` của kho, nên không có gì để dự "
                "đoán — đây là một tập hợp, không phải quy tắc");
        } else {
            // Calling predict again gives the same answers as in the tally, so the exceptions are
            // exactly the misses counted there for this class.
            for (const auto *row : rows) {
                (predict(*row).predicted == verb_class ? followers : exception_rows).push_back(row);
            }
            // A refusal changes only the claim; the group still goes to the assembler with its
            // members and exceptions.
            claim = gate_reason
                        ? Claim::grouping_only("quy tắc không qua cổng xuất bản: " + *gate_reason)
                        : Claim::predicts("đoán được nhóm chia của động từ từ MẶT CHỮ và CÁCH ĐỌC, không cần "
                                          "tra từ điển",
                                          measured);
        }
        // Sorted before the notes are built, so each note stays with its word; ties keep the input
        // order.
        std::stable_sort(exception_rows.begin(), exception_rows.end(),
                         [](const auto *a, const auto *b) { return vocab_member_less(*a, *b); });
        std::vector<RuleException> exceptions;
        for (const auto *row : exception_rows) {
            // The note names the branch that led to the wrong guess, then the class the word
            // really has.
            exceptions.push_back({vocab_ref(*row), std::string(predict(*row).branch) + " — nhưng từ này là " +
                                                       std::string(label_vi(verb_class))});
        }
        const std::string label(label_vi(verb_class));
        // The lambda holds label by reference, so it must not be kept beyond this loop pass.
        assembler.add(std::string(text_of(verb_class)), order_vocab_members(followers), std::move(exceptions),
                      std::move(claim), [&label](std::size_t m, std::size_t e) {
                          return label + " · " + std::to_string(m + e) + " từ";
                      });
    }

    std::vector<std::string> notes{
        "quy tắc TẤT ĐỊNH: không tham số nào ước lượng từ dữ liệu, nên LOO trùng với độ "
        "chính xác thay-thế (bỏ một dòng ra không đổi được luật)"};
    // A branch exists here only if some row reached it, so the divisor is at least 1. The lines
    // come out in byte order of the branch texts.
    for (const auto &[branch, counts] : branches) {
        notes.push_back(
            "  nhánh " + std::string(branch) + ": " + std::to_string(counts.first) + "/" +
            std::to_string(counts.second) + " = " +
            fixed(static_cast<double>(counts.first) * 100.0 / static_cast<double>(counts.second), 2) + "%");
    }
    auto report = assembler.report(status_of(gate_reason), std::move(notes), measured);
    return {assembler.take_groups(), std::move(report)};
}

} // namespace tanviro::curriculum::rules::axes
