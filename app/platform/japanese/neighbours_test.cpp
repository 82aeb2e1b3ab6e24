#include "neighbours.h"

#include <gtest/gtest.h>

// The clause of a word through the real MeCab: where it begins and ends; what
// describes a word and what is said of it.

using namespace tanviro;

namespace {

// `ask` of the view of `text` and the index of the first `word` in it; what
// `ask` answers, or `none` where no word stands there.
template <typename Ask, typename Answer>
Answer askOf(const QString &text, const QString &word, Ask ask, Answer none)
{
    const QList<Morpheme> words = mecabMorphemes(text).value_or(QList<Morpheme>());
    const Neighbours n(text, words);
    const qsizetype at = text.indexOf(word);
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i].location == at)
            return ask(n, i);
    }
    return none;
}

// The text of the clause of the first `word` in `text`.
QString clauseOf(const QString &text, const QString &word)
{
    return askOf(
        text, word,
        [](const Neighbours &n, qsizetype i) {
            const auto [begin, end] = n.clause(i);
            return n.span(begin, end).toString();
        },
        QString());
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

// What is said of a word is the predicate its particle hangs on, past a
// comma, an aside, an adverb, the predicate's other words and a predicate
// that describes one of them; a subject or topic of the predicate's own, after
// the word or (for what is not its doer) before it, is told. A predicate of a
// later clause is not said of it.
TEST(ClauseTest, WhatIsSaidOfAWord)
{
    struct Row
    {
        const char *text;
        const char *word;
        const char *predicate; // "" where none
        Part part;
        bool ownSubject;
        bool ownTopic;
    };
    const Row rows[] = {
        {"学生の方に手を振った", "方", "振っ", Part::goal, false, false},
        {"先生は学生の方に手を振った", "方", "振っ", Part::goal, false, true},
        {"子どもの方を（ちらっと）見て笑った", "方", "見", Part::object, false, false},
        {"学生の方が、安いですよ", "方", "安い", Part::doer, false, false},
        {"学生の方が（少し）安いですよ", "方", "安い", Part::doer, false, false},
        {"駅の方で道が混んでいるみたい", "方", "混ん", Part::place, true, false},
        {"会場は地元の方でいっぱいでした", "方", "でし", Part::place, false, true},
        {"隣の方に新しい本を渡した", "方", "渡し", Part::goal, false, false},
        {"数学が苦手な方でもわかる本です", "方", "わかる", Part::doer, false, false},
        {"隣の方と練習してください", "方", "し", Part::partner, false, false},
        {"学生の方が来て、先生が話した", "方", "来", Part::doer, false, false},
        {"学生の方の本", "方", "", Part::none, false, false},
    };
    for (const Row &row : rows) {
        const auto [said, predicate] = askOf(
            QString::fromUtf8(row.text), QString::fromUtf8(row.word),
            [](const Neighbours &n, qsizetype i) {
                const SaidOf said = saidOf(n, i);
                return std::pair(said, said.predicate < 0 ? QString() : n.surface(said.predicate).toString());
            },
            std::pair(SaidOf(), QString()));
        EXPECT_EQ(predicate, QString::fromUtf8(row.predicate)) << row.text;
        EXPECT_EQ(said.part, row.part) << row.text;
        EXPECT_EQ(said.ownSubject, row.ownSubject) << row.text;
        EXPECT_EQ(said.ownTopic, row.ownTopic) << row.text;
    }
}

// What describes a word is what the words of its own phrase before it name by
// the word classes.
TEST(ClauseTest, WhatDescribesAWord)
{
    const std::pair<const char *, Describer> rows[] = {
        {"学生の方が来た", Describer::person},
        {"地元の方でいっぱいでした", Describer::peoplesPlace},
        {"ベトナムの方ですか", Describer::peoplesPlace},
        {"隣の方と練習してください", Describer::peoplesPlace},
        {"駅の方で道が混んでいる", Describer::place},
        {"季節のケーキの方をご紹介します", Describer::thing},
        {"シールのない方は捨ててください", Describer::thing},
        {"白い方と一緒に洗わないで", Describer::quality},
        {"背の高い方は後ろへ", Describer::action},
        {"たくさんの方がいい", Describer::amount},
        {"予約の方は受付へ", Describer::action},
        {"この方は先生です", Describer::nothing},
    };
    for (const auto &[text, kind] : rows)
        EXPECT_EQ(askOf(
                      QString::fromUtf8(text), QStringLiteral("方"),
                      [](const Neighbours &n, qsizetype i) { return describedBy(n, i).kind; },
                      Describer::nothing),
                  kind)
            << text;
}
