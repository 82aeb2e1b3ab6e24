#include "neighbours.h"

#include <gtest/gtest.h>

// The word classes the reading rules share, through the real MeCab: a word
// is of a class by one of its parts, its parts of speech, or an ending of the
// class that is not one of the words ending so that are not of it.

using namespace tanviro;

namespace {

// Whether the first `word` of `text` is of the class `of` (the word MeCab
// reads ending where `word` ends).
bool ofClass(const QString &text, const QString &word, const WordClass &of)
{
    const QList<Morpheme> words = mecabMorphemes(text).value_or(QList<Morpheme>());
    const Neighbours n(text, words);
    const qsizetype end = text.indexOf(word) + word.size();
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i].location + words[i].length == end)
            return n.isOf(i, 0, of);
    }
    ADD_FAILURE() << text.toStdString() << ": no word ends where " << word.toStdString() << " does";
    return false;
}

} // namespace

TEST(WordClassTest, EndingsMakeAWordOfTheirClassButForTheWordsThatAreNotOfIt)
{
    struct Row
    {
        const WordClass &of;
        const char *text;
        const char *word;
        bool is;
    };
    const Row rows[] = {
        // Organisations: by name, by MeCab's organisations and towns, by an ending.
        {organisations, "会社が調査を行った", "会社", true},
        {organisations, "新聞社が調査を行った", "新聞社", true},
        {organisations, "町内会が祭りを行った", "町内会", true},
        {organisations, "横浜市が調査を行った", "市", true},
        {organisations, "パン屋がセールを行った", "屋", true},
        {organisations, "小学校が運動会を行った", "小学校", true},
        {organisations, "部屋が暗かった", "部屋", false},
        {organisations, "子供部屋が暗かった", "部屋", false},
        {organisations, "友達が来た", "友達", false},
        // Places and the places one goes to.
        {places, "東京駅に行った", "東京駅", true},
        {places, "郵便局に行った", "局", true},
        {places, "京都に行った", "京都", true},
        {places, "角のところで待つ", "ところ", true},
        {places, "部屋に入った", "部屋", true},
        {destinations, "部屋に入った", "部屋", false},
        {destinations, "パン屋に行った", "屋", true},
        {destinations, "実家に行った", "実家", true},
        {destinations, "人口が増えた", "人口", false},
        // Ways passed, by an ending too.
        {waysPassed, "川沿いを歩いた", "沿い", true},
        {waysPassed, "坂道を歩いた", "坂道", true},
        {waysPassed, "ここを右に行って", "ここ", true},
        {waysPassed, "会議を先に", "会議", false},
        // People: by a part or a name.
        {people, "田中さんが来た", "さん", true},
        {people, "お客様が来た", "お客様", true},
        {people, "本が来た", "本", false},
        {peopleOneKnows, "兄が行った", "兄", true},
        {peopleOneKnows, "お客さんが行った", "お客", false},
        {kindOfPeople, "ご家族の方", "家族", true},
        {kindOfPeople, "先生の方から", "先生", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(ofClass(QString::fromUtf8(row.text), QString::fromUtf8(row.word), row.of), row.is)
            << row.of.name << ": " << row.text << " [" << row.word << "]";
}
