/*
 * Merges five tables of homograph rules into one index by dictionary form, so a word is tested
 * only against its own entries. The first entry whose part of speech, MeCab reading and sentence
 * test all hold replaces the start of the reading.
 */
#include "homograph_readings.h"

#include "amount_homographs.h"
#include "compound_readings.h"
#include "place_homographs.h"
#include "time_homographs.h"
#include "verb_homographs.h"

#include <array>
#include <span>

namespace tanviro {
namespace {

// Every kind's entries. All the entries of one word stand in one kind, in
// the order they are tried.
std::array<std::span<const Homograph>, 5> homographKinds()
{
    return {verbHomographs(), amountHomographs(), placeHomographs(), timeHomographs(), compoundHomographs()};
}

} // namespace

std::optional<WordReading> homographReading(const Neighbours &n, qsizetype i)
{
    // Built once, on the first call, and shared by later calls from any thread.
    static const KeyedEntries<Homograph> homographs(homographKinds(), &Homograph::dictionaryForm);
    const Morpheme &word = n.word(i);
    if (!word.dictionaryForm || !word.reading)
        return std::nullopt;
    const std::span<const Homograph *const> entries = homographs.of(*word.dictionaryForm);
    if (entries.empty())
        return std::nullopt;
    const QString mecab = hiragana(*word.reading);
    for (const Homograph *h : entries) {
        // Both texts match as prefixes, so 名詞 also takes 名詞,接尾. Only the matched start is swapped:
        // with こうむ to かぶ, こうむっ keeps its っ and becomes かぶっ.
        if (word.partOfSpeech.startsWith(QStringView(h->partOfSpeech)) &&
            mecab.startsWith(QStringView(h->mecab)) && h->applies(n, i))
            return WordReading(kanaText(h->reading) + mecab.mid(qsizetype(h->mecab.size())), h->sign,
                               h->meant.empty() ? std::nullopt : std::optional(kanaText(h->meant)));
    }
    return std::nullopt;
}

QList<TableWords> homographTables()
{
    QList<TableWords> tables = {
        {QStringLiteral("homographs"), Meets::word, wordsOf(homographKinds(), &Homograph::dictionaryForm)}};
    // The compound entries are listed only through the row above.
    tables += verbHomographTables();
    tables += amountHomographTables();
    tables += placeHomographTables();
    tables += timeHomographTables();
    return tables;
}

} // namespace tanviro
