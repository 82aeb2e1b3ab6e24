// MeCab (IPA dictionary) as a second opinion on segmentation and pattern matching. It is
// only a test's reference: the library never uses it.
#include "corpus/pattern.h"
#include "corpus/segment.h"
#include "corpus_test_support.h"
#include "text/text.h"

#include <mecab.h>

#include <set>

namespace tanviro::corpus::testing {
namespace {

// Offsets are bytes and `end` is exclusive, so they compare directly with the start of a segment
// token and the size of its surface.
struct Morpheme
{
    std::size_t start;
    std::size_t end;
    std::string base;
    std::string reading; // hiragana
};

// Katakana from U+30A1 to U+30F6 lie 0x60 above their hiragana: カ, U+30AB, becomes か, U+304B.
// Other characters, such as the long vowel mark ー at U+30FC, stay as they are.
std::string katakana_to_hiragana(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const tanviro::Utf8Char decoded = tanviro::decode_utf8(text.substr(i));
        // A byte that does not decode is copied unchanged and stepped over alone. Without this the
        // loop would not advance.
        if (decoded.length == 0) {
            out += text[i++];
            continue;
        }
        const char32_t c = decoded.code_point;
        tanviro::append_utf8(out, c >= 0x30A1 && c <= 0x30F6 ? c - 0x60 : c);
        i += decoded.length;
    }
    return out;
}

// Splits at each comma and keeps empty fields, so positions stay meaningful: "a,,b" gives "a", ""
// and "b". An empty text gives one empty field.
std::vector<std::string> fields(std::string_view feature)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const auto comma = feature.find(',', start);
        // After the last comma `comma` is npos, and npos minus `start` is still at least the
        // length that remains, so substr takes the rest of the text.
        out.emplace_back(feature.substr(start, comma - start));
        if (comma == std::string_view::npos)
            return out;
        start = comma + 1;
    }
}

// The morphemes of the text with byte offsets, from MeCab with the IPA dictionary.
std::vector<Morpheme> mecab_morphemes(const std::string &text)
{
    // Each call makes its own tagger and destroys it before returning. The nodes belong to the
    // tagger, so their strings are copied into the morphemes first.
    mecab_t *mecab = mecab_new2("-d /var/lib/mecab/dic/ipadic-utf8");
    if (mecab == nullptr)
        throw std::runtime_error("MeCab with the IPA dictionary is not installed");
    std::vector<Morpheme> out;
    for (const mecab_node_t *node = mecab_sparse_tonode(mecab, text.c_str()); node != nullptr;
         node = node->next) {
        // The nodes for the beginning and end of the sentence carry no text and would add empty
        // morphemes.
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
            continue;
        // The surface points into the buffer of `text`, so the difference of the pointers is the
        // byte offset. `text` must therefore stay unchanged during the walk.
        const auto start = static_cast<std::size_t>(node->surface - text.c_str());
        const auto f = fields(node->feature);
        // In the IPA dictionary field 6 is the base form and field 7 the reading in katakana. An
        // entry with fewer fields gets empty strings instead of a read past the end.
        out.push_back(Morpheme{start, start + node->length, f.size() > 6 ? f[6] : "",
                               katakana_to_hiragana(f.size() > 7 ? f[7] : "")});
    }
    mecab_destroy(mecab);
    return out;
}

// Collects both ends of each morpheme. Where one ends as the next begins the set holds that offset
// once, so three adjoining morphemes give four boundaries.
std::set<std::size_t> boundaries(const std::vector<Morpheme> &morphemes)
{
    std::set<std::size_t> at;
    for (const Morpheme &m : morphemes) {
        at.insert(m.start);
        at.insert(m.end);
    }
    return at;
}

TEST(MecabAgreement, SegmentationBoundariesLemmasAndReadings)
{
    tanviro::testing::SqlFixture files;
    const Corpus corpus =
        CorpusTest::opened_for_test(files.database("seg.sqlite", {testdata("segmentation.sql")}));
    for (const std::string text : {"私は毎朝パンを食べました。", "友達と映画を見に行きました。"}) {
        const auto morphemes = mecab_morphemes(text);
        const auto cuts = boundaries(morphemes);
        // Only the start of our tokens is checked against the cuts of MeCab. A token may span
        // several morphemes, so cuts inside it are no disagreement.
        for (const segment::Token &t : corpus.segment(text)) {
            EXPECT_TRUE(cuts.contains(t.start)) << text << ": " << t.surface;
            if (t.kind != segment::TokenKind::Derived)
                continue;
            std::string reading;
            const Morpheme *first = nullptr;
            for (const Morpheme &m : morphemes) {
                // Takes the morphemes lying wholly within the token. The readings are joined, but
                // the base form comes from the first alone: for 食べました that is 食べる from 食べ, while
                // まし and た add only to the reading.
                if (m.start >= t.start && m.end <= t.start + t.surface.size()) {
                    first = first != nullptr ? first : &m;
                    reading += m.reading;
                }
            }
            ASSERT_NE(first, nullptr) << t.surface;
            EXPECT_EQ(t.lemma, first->base) << t.surface;
            EXPECT_EQ(t.reading, reading) << t.surface;
        }
    }
    // Where we depart by design: 毎日 and 日本 are not in the vocabulary, so 日 and 本 stand apart
    // where MeCab reads 日本.
    const auto cuts = boundaries(mecab_morphemes("毎日本を読みます。"));
    // Offset 6 is the start of 本, after two characters of three bytes each. It is no boundary for
    // MeCab but the start of our third token.
    EXPECT_FALSE(cuts.contains(6));
    EXPECT_EQ(corpus.segment("毎日本を読みます。")[2].start, 6u);
}

TEST(MecabAgreement, PatternPartsAreWholeMorphemes)
{
    // The set is filled by hand, so its parts must agree: the first characters ば and な lead to
    // entries 0 and 1, which stand for the patterns at the same positions.
    pattern::PatternSet set;
    set.patterns = {"～ば～ほど", "～ながら"};
    set.gaps = {pattern::kNoGap, pattern::kNoGap};
    set.entries = {{{"ば", "ほど"}, "ば", 0}, {{"ながら"}, "ながら", 1}};
    set.by_first_char = {{U'ば', {0}}, {U'な', {1}}};

    const std::string sentence = "読めば読むほど面白い。";
    ASSERT_EQ(set.first_match(sentence), 0u);
    const auto cuts = boundaries(mecab_morphemes(sentence));
    // In bytes ば covers 6 to 9 and ほど covers 15 to 21. Searching for ほど from ば onwards keeps the
    // two parts in pattern order.
    const auto ba = sentence.find("ば");
    const auto hodo = sentence.find("ほど", ba);
    for (const std::size_t at : {ba, ba + 3, hodo, hodo + 6})
        EXPECT_TRUE(cuts.contains(at)) << at;

    // By design the matcher finds ながら inside the one word ながらく.
    const std::string inside = "ながらく待ちました。";
    EXPECT_EQ(set.first_match(inside), 1u);
    // Offset 9 is where ながら ends and く begins, three characters of three bytes into the sentence.
    EXPECT_FALSE(boundaries(mecab_morphemes(inside)).contains(9));
}

} // namespace
} // namespace tanviro::corpus::testing
