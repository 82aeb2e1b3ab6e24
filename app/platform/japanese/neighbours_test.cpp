#include "neighbours.h"

#include <gtest/gtest.h>

// The clause of a word through the real MeCab: where it begins and ends.

using namespace tanviro;

namespace {

// The text of the clause of the first `word` in `text`.
QString clauseOf(const QString &text, const QString &word)
{
    const QList<Morpheme> words = mecabMorphemes(text).value_or(QList<Morpheme>());
    const Neighbours n(text, words);
    const qsizetype at = text.indexOf(word);
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i].location == at) {
            const auto [begin, end] = n.clause(i);
            return n.span(begin, end).toString();
        }
    }
    return {};
}

} // namespace

// A clause ends with its predicate and the predicate's endings (a verb, an
// adjective, the copula, an adjectival noun and な, a noun of a state and の
// before a noun) and a comma after them; a comma after a noun, a の between
// two other nouns, an adjective in its adverb form and a verb MeCab cut where
// the text holds a noun go on with it.
TEST(ClauseTest, AClauseEndsWithItsPredicate)
{
    struct Row
    {
        const char *text;
        const char *word;
        const char *clause;
    };
    const Row rows[] = {
        {"学校が休みの日に行った公園はきれいだった", "行っ", "日に行った"},
        {"学校が休みの日に行った公園はきれいだった", "公園", "公園はきれいだった"},
        {"学校が休みの日に行った公園はきれいだった", "学校", "学校が休みの"},
        {"町が静かな夜に行った散歩は楽しかった", "夜", "夜に行った"},
        {"市が駅前の広場で行った夏祭り", "市", "市が駅前の広場で行った"},
        {"発表の準備を夜遅くまで行った。", "準備", "発表の準備を夜遅くまで行った"},
        {"駅まで歩いて、電車に乗りました。", "電車", "電車に乗りました"},
        {"駅まで歩いて、電車に乗りました。", "駅", "駅まで歩いて、"},
        {"京都、大阪、奈良に行ってみたい", "大阪", "京都、大阪、奈良に行ってみたい"},
        {"この方は京都から来た石井さんです", "石井", "石井さんです"},
        {"高校生が行ったゴミ拾いがテレビに出た", "拾い", "ゴミ拾いがテレビに出た"},
        {"これは本ではありません", "本", "これは本ではありません"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(clauseOf(QString::fromUtf8(row.text), QString::fromUtf8(row.word)),
                  QString::fromUtf8(row.clause))
            << row.text << " [" << row.word << "]";
}
