/*
 * Turns dictionary words into conjugated verbs and draws the battle's questions from them. Search
 * results or lesson cards become candidates, buildVerbs() keeps those the core library can
 * conjugate, and deal() walks that list to build one round at a time. Apart from the cached form
 * table nothing is remembered here: the caller holds the list position and the random generator,
 * so the same verbs, position and generator state give the same round.
 */
#include "games/conjugation_battle_rules.h"

#include "bridge/core_bridge.h"
#include "games/game_random.h"
#include "games/timed_game_rules.h"
#include "study/card_section_rules.h"
#include "text/search_text.h"

#include <QCoreApplication>

namespace tanviro::games {

namespace {

// Texts are looked up in the "Games" translation context; one without a translation comes back as
// it is written here.
QString battleText(const char *text)
{
    return QCoreApplication::translate("Games", text);
}

// The expression without its last character (a surrogate pair counts as one).
QString verbStem(const QString &expression)
{
    if (expression.isEmpty())
        return {};
    // 書く gives 書, and a one-character word such as 出 gives an empty stem. Cutting only half of a
    // surrogate pair would leave broken text.
    const qsizetype last = expression.size() >= 2 && expression.back().isLowSurrogate() ? 2 : 1;
    return expression.chopped(last);
}

// Equality is sameText(), not ==, so that two options the game takes for the same text cannot both
// be offered. The text added first stays.
void addDistinct(QStringList &texts, const QString &text)
{
    for (const QString &held : texts) {
        if (sameText(held, text))
            return;
    }
    texts.append(text);
}

} // namespace

const QList<BattleForm> &battleForms()
{
    // The labels keep the language of the first call, so a translator has to be installed before
    // it. The keys must match the core library's form names exactly, or deal() never finds the
    // form.
    static const QList<BattleForm> forms{
        {QStringLiteral("te"), battleText("Te form"), battleText("Connect sentences, request (~てください)")},
        {QStringLiteral("ta"), battleText("Ta form"), battleText("Short past (~たことがある)")},
        {QStringLiteral("nai"), battleText("Nai form"), battleText("Short negative (~ないでください)")},
        {QStringLiteral("nakatta"), battleText("Nakatta form"), battleText("Short past negative")},
        {QStringLiteral("potential"), battleText("Potential form"), battleText("Potential (~られる / ~る)")},
        {QStringLiteral("volitional"), battleText("Volitional form"),
         battleText("Volitional (~よう / ~おう)")},
        {QStringLiteral("passive"), battleText("Passive form"), battleText("Passive (~られる / ~れる)")},
        {QStringLiteral("causative"), battleText("Causative form"),
         battleText("Causative (~させる / ~せる)")},
        {QStringLiteral("ba"), battleText("Conditional form"), battleText("If… then… (~えば / ~れば)")},
        {QStringLiteral("tara"), battleText("Tara form"), battleText("After / if (~たら)")},
    };
    return forms;
}

QString groupLabel(const QString &group)
{
    if (group == QLatin1String("ichidan"))
        return battleText("Group 2 verbs (ichidan)");
    if (group == QLatin1String("godan"))
        return battleText("Group 1 verbs (godan)");
    if (group == QLatin1String("suru"))
        return battleText("する (group 3)");
    if (group == QLatin1String("kuru"))
        return battleText("来る (group 3)");
    if (group == QLatin1String("aru"))
        return battleText("ある (special)");
    if (group == QLatin1String("iku"))
        return battleText("行く (exception)");
    return group;
}

QList<BattleCandidate> searchedCandidates(const std::vector<VocabDTO> &words, const QString &glossLang)
{
    QList<BattleCandidate> candidates;
    candidates.reserve(static_cast<qsizetype>(words.size()));
    for (const VocabDTO &word : words)
        candidates.append({word.expression, word.reading, word.displayMeaning(glossLang), word.pos});
    return candidates;
}

QList<BattleCandidate> lessonCandidates(const QList<Card> &deck)
{
    QList<BattleCandidate> candidates;
    for (const Card &card : deck) {
        if (card.kind == CardKind::vocab)
            candidates.append({card.expression, card.reading, card.meaning, card.pos});
    }
    return candidates;
}

QList<BattleVerb> buildVerbs(const QList<BattleCandidate> &candidates)
{
    QList<BattleVerb> verbs;
    for (const BattleCandidate &candidate : candidates) {
        // This check has to come first: the tags are dereferenced just below, which relies on
        // words without tags being turned away here.
        if (!study::hasVerbTag(candidate.pos))
            continue;
        const auto conjugated =
            CoreBridge::conjugate(candidate.expression, candidate.reading, *candidate.pos);
        if (!conjugated.ok() || !conjugated.value() || conjugated.value()->forms.isEmpty())
            continue;
        const ConjugationResult &result = *conjugated.value();
        BattleVerb verb{candidate.expression, candidate.reading, candidate.meaning, result.group, {}};
        for (const ConjugatedForm &form : result.forms)
            verb.forms.insert(form.name, form);
        verbs.append(std::move(verb));
    }
    return verbs;
}

std::optional<BattleRound> deal(const QList<BattleVerb> &verbs, int &verbIndex, QRandomGenerator &random)
{
    // Counting the verbs looked at ends the walk when none can be asked. With an empty list the
    // body never runs, so the modulo by the list's size is never reached.
    for (qsizetype looked = 0; looked < verbs.size(); ++looked) {
        const BattleVerb &verb = verbs.at(verbIndex % verbs.size());
        // The position only grows and is wrapped on reading: with three verbs, position 4 reads
        // the second. It moves before the verb is examined, so a verb that is passed over is not
        // looked at again on the next deal.
        ++verbIndex;
        QList<BattleForm> available;
        for (const BattleForm &form : battleForms()) {
            if (verb.forms.contains(form.key))
                available.append(form);
        }
        if (available.isEmpty())
            continue;
        // drawIndex() needs at least one entry, which the check above ensures.
        const BattleForm &form = available.at(drawIndex(available.size(), random));
        const QString answer = verb.forms.value(form.key).expression;

        // Every form's text but the answer's, in name order (a hash has none of its own).
        QStringList pool;
        // The pool takes every form of the verb, including those never asked, such as "masu".
        // Sorting the names keeps the later shuffle repeatable for a given seed.
        QStringList names = verb.forms.keys();
        names.sort();
        for (const QString &name : names) {
            if (!sameText(verb.forms.value(name).expression, answer))
                addDistinct(pool, verb.forms.value(name).expression);
        }
        const QString stem = verbStem(verb.expression);
        // Made-up texts only fill the pool up to six: with four real ones, て and ない are added and
        // the loop stops. Even from an empty pool the four endings give four different texts, so
        // three remain if one turns out to be the answer.
        for (const char *ending : {"て", "ない", "った", "れる"}) {
            if (pool.size() > 5)
                break;
            addDistinct(pool, stem + QString::fromUtf8(ending));
        }
        // A made-up text can be the real form: 食べる has the stem 食べ, and adding て gives 食べて, its te
        // form. Left in, the answer would be offered twice.
        pool.removeIf([&answer](const QString &text) { return sameText(text, answer); });
        shuffleList(pool, random);
        QStringList options{answer};
        options.append(pool.mid(0, 3));
        // Without this second shuffle the answer would always be in the first row.
        shuffleList(options, random);
        return BattleRound{verb, form.key, form.label, form.hint, answer, options};
    }
    return std::nullopt;
}

// Three in a row take 25, 25 and 38 from 100 and leave 12. The fourth blow is larger than what
// remains, so the caller has to stop at 0.
int bossDamage(int combo)
{
    return combo < 3 ? 25 : 38;
}

} // namespace tanviro::games
