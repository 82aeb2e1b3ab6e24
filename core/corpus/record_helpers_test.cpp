/*
 * Checks the record helpers on small hand-built records, mostly through tables of input and
 * expected result. Records start out default-constructed or nearly so, and a test sets just the
 * fields its helper reads, often changing one and asking again to reach the next fallback. Vocab
 * helpers are checked both directly and through CorpusRef, so that the two must agree. No corpus
 * data is loaded and the tests share no state, so they can run in any order.
 */
#include "corpus/segment.h"
#include "corpus/types.h"

#include <gtest/gtest.h>

namespace tanviro::corpus::types {
namespace {

// Builds a vocab with only its glosses and Hán Việt reading set; its levels and folded text keep
// their defaults.
Vocab word(std::vector<std::string> gloss_vi, std::optional<std::string> han_viet = std::nullopt,
           std::vector<std::string> gloss_en = {})
{
    Vocab v;
    v.gloss_vi = std::move(gloss_vi);
    v.han_viet = std::move(han_viet);
    v.gloss_en = std::move(gloss_en);
    return v;
}

TEST(VocabHelpers, RealGlossesAndWhatIsShown)
{
    // Two blank glosses count as none, so the display falls through to the Hán Việt reading.
    const Vocab blank = word({"", "  "}, "NHẬT");
    EXPECT_FALSE(blank.has_real_vi_gloss());
    EXPECT_EQ(blank.real_vi_gloss(), std::nullopt);
    EXPECT_EQ(CorpusRef(blank).display_vi(), "NHẬT");

    // The first gloss is usable alone, but the bracketed list after it voids them both.
    EXPECT_FALSE(word({"ăn", R"(["ăn"])"}).has_real_vi_gloss());

    // One record on which the two gloss lookups differ: real_vi_gloss() skips the blank entry and
    // trims the next, while primary_gloss() returns the blank entry itself.
    const Vocab padded = word({"", " ăn "});
    EXPECT_EQ(padded.real_vi_gloss(), "ăn");
    EXPECT_EQ(padded.primary_gloss(), "");
    EXPECT_EQ(CorpusRef(padded).display_vi(), "ăn");

    // A Hán Việt reading of spaces is passed over for the English gloss, and han_viet() reports it
    // as none.
    const Vocab english = word({}, "   ", {"to eat"});
    EXPECT_EQ(CorpusRef(english).display_vi(), "to eat");
    EXPECT_EQ(CorpusRef(english).han_viet(), std::nullopt);
    EXPECT_EQ(english.primary_gloss(), "to eat");
    EXPECT_EQ(CorpusRef(word({})).display_vi(), "");
    EXPECT_EQ(word({}).primary_gloss(), std::nullopt);
}

TEST(VocabHelpers, OwnerLevelIsTheEasiestEarliest)
{
    // In the last case the unfamiliar level X comes second and must not displace N0.
    const std::pair<std::vector<std::string>, std::optional<std::string>> cases[] = {
        {{"N1", "N4", "N4"}, "N4"}, {{"N3", "N5"}, "N5"}, {{}, std::nullopt}, {{"N0", "X"}, "N0"}};
    for (const auto &[levels, owner] : cases) {
        Vocab v;
        v.levels = levels;
        EXPECT_EQ(v.owner_level(), owner);
        EXPECT_EQ(CorpusRef(v).level(), owner);
    }
    Vocab v;
    v.levels = {"N1", "N4", "N4"};
    // Comparing addresses tells the two equal N4 strings apart, and shows that the result points
    // into the record's own levels rather than at a copy.
    EXPECT_EQ(v.owner_level()->data(), v.levels[1].data()); // the first N4
    EXPECT_TRUE(v.has_level("N4"));
    EXPECT_FALSE(v.has_level("n4"));
}

TEST(RecordHelpers, KanjiAndGrammarRefs)
{
    Kanji k;
    k.level = "N5";
    k.han_viet = {"NHẬT", "NHỰT"};
    k.meanings_en = {"sun"};
    // With no Vietnamese meanings set, all the Hán Việt readings are joined, ahead of the English
    // meaning.
    EXPECT_EQ(CorpusRef(k).display_vi(), "NHẬT, NHỰT");
    EXPECT_EQ(CorpusRef(k).han_viet(), "NHẬT, NHỰT");
    EXPECT_EQ(CorpusRef(k).level(), "N5");
    // Emptying the readings uncovers the last fallback, the English meanings.
    k.han_viet.clear();
    EXPECT_EQ(CorpusRef(k).display_vi(), "sun");
    EXPECT_EQ(CorpusRef(k).han_viet(), std::nullopt);

    Grammar g;
    g.level = "N4";
    g.explanation_vi = "  ";
    g.meaning_en = "may";
    EXPECT_EQ(CorpusRef(g).display_vi(), "may");
    EXPECT_EQ(CorpusRef(g).han_viet(), std::nullopt);
    // Blankness only decides which text is shown; the chosen explanation keeps its outer spaces,
    // unlike a vocab's gloss.
    g.explanation_vi = " được ";
    EXPECT_EQ(CorpusRef(g).display_vi(), " được ");
}

TEST(RecordHelpers, ExampleGlossesAndSentenceIds)
{
    // A blank Vietnamese text beside a padded English one: gloss() must fall back and trim.
    GrammarExample e{"食べる", "  ", " eat ", std::nullopt};
    EXPECT_EQ(e.gloss(), "eat");
    EXPECT_TRUE(e.gloss_is_en());
    e.vi = " ăn ";
    EXPECT_EQ(e.gloss(), "ăn");
    EXPECT_FALSE(e.gloss_is_en());

    // The 64-bit limits are paired with the first value beyond the positive one, since both signs
    // share one accumulation and only the negative side may reach 9223372036854775808. The rest
    // are refused whole: a missing number, wrong case, an inner space, trailing text, or no source
    // at all.
    const std::pair<std::optional<std::string>, std::optional<std::int64_t>> cases[] = {
        {"sentences:42", 42},
        {"sentences:-7", -7},
        {"sentences:+7", 7},
        {"sentences:9223372036854775807", INT64_MAX},
        {"sentences:-9223372036854775808", INT64_MIN},
        {"sentences:9223372036854775808", std::nullopt},
        {"sentences:", std::nullopt},
        {"sentences:-", std::nullopt},
        {"Sentences:42", std::nullopt},
        {"sentences: 42", std::nullopt},
        {"sentences:42x", std::nullopt},
        {"sentences:99999999999999999999", std::nullopt},
        {"book", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto &[src, id] : cases) {
        e.src = src;
        EXPECT_EQ(e.sentence_id(), id) << src.value_or("<none>");
    }
}

TEST(RecordHelpers, TaskLabelsAndSearches)
{
    ExamQuestion q;
    // The last two rows pin the default label: a task differing only in the case of its first
    // letter gets it, as does an empty task.
    const std::pair<const char *, const char *> labels[] = {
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
        {"Vocab_reading_mcq", "Trắc nghiệm JLPT"},
        {"", "Trắc nghiệm JLPT"},
    };
    for (const auto &[task, label] : labels) {
        q.task = task;
        EXPECT_EQ(q.task_label(), label) << task;
    }

    // Nothing has been folded yet, so this is an empty needle in an empty text, which still
    // matches.
    EXPECT_TRUE(q.matches_folded(""));
    EXPECT_TRUE(Vocab{}.matches(""));
    q.folded = "doc kanji";
    EXPECT_TRUE(q.matches_folded("c ka"));
    // The needle is not folded by the search, so a capital letter finds nothing in lower-case
    // text.
    EXPECT_FALSE(q.matches_folded("Doc"));
    ConversationDialogue c;
    c.folded = "mua tao";
    EXPECT_TRUE(c.matches_folded("tao"));
}

TEST(RecordHelpers, TokensKnowTheirKanji)
{
    // The edges of what counts: U+F900 and 㐀 each open an accepted range, while 々 and 𠀋 lie
    // outside them all. The lone byte E6 is the start of a cut-off three-byte sequence and must
    // end in false rather than loop or read on.
    const std::pair<const char *, bool> cases[] = {
        {"日本", true}, {"ひらがな", false}, {"々", false}, {"\xEF\xA4\x80", true}, // U+F900
        {"㐀", true},   {"𠀋", false},       {"", false},   {"\xE6", false},
    };
    for (const auto &[surface, expected] : cases) {
        segment::Token t;
        t.surface = surface;
        EXPECT_EQ(t.has_kanji(), expected) << surface;
    }
}

} // namespace
} // namespace tanviro::corpus::types
