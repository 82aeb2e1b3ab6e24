// Small fixtures of the dictionary and its tools' tests: service records as
// the service sends them and a speech engine that records.
#pragma once

#include "records/dictionary.h"
#include "records/language_study.h"
#include "study/card_speaker.h"

#include <QByteArray>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace tanviro::testing {

// The gloss is derived from the expression, so 猫 means "nghĩa 猫" and a test can write down the
// expected meaning without setting it. Parts of speech are absent by default, which is distinct
// from an empty list.
inline VocabDTO dictWord(qint64 id, const QString &expression, const QString &reading,
                         std::optional<QStringList> pos = std::nullopt,
                         QStringList levels = {QStringLiteral("N5")})
{
    VocabDTO word;
    word.id = id;
    word.expression = expression;
    word.reading = reading;
    word.glossVi = {QStringLiteral("nghĩa ") + expression};
    word.levels = std::move(levels);
    word.pos = std::move(pos);
    return word;
}

// The level is fixed at N5; without readings the list is empty, not absent.
inline KanjiDTO dictKanji(const QString &ch, QStringList hanViet = {})
{
    KanjiDTO kanji;
    kanji.ch = ch;
    kanji.level = QStringLiteral("N5");
    kanji.hanViet = std::move(hanViet);
    kanji.meaningsVi = {QStringLiteral("nghĩa ") + ch};
    return kanji;
}

// The Vietnamese and English texts differ on purpose of comparison: a test can tell from the
// result which language was picked.
inline GrammarDTO dictGrammar(qint64 id, const QString &pattern)
{
    GrammarDTO point;
    point.id = id;
    point.level = QStringLiteral("N4");
    point.pattern = pattern;
    point.explanationVi = QStringLiteral("giải thích ") + pattern;
    point.meaningEn = QStringLiteral("meaning of ") + pattern;
    return point;
}

// The reading stays unset; a test that needs one assigns it afterwards.
inline CollocationDTO dictCollocation(qint64 id, const QString &expression)
{
    CollocationDTO collocation;
    collocation.id = id;
    collocation.expression = expression;
    collocation.meaningVi = QStringLiteral("cụm ") + expression;
    return collocation;
}

template <typename Record> QByteArray listJson(const std::vector<Record> &records)
{
    // Starting from an explicit array makes an empty list dump as "[]"; a default json value would
    // dump as "null".
    nlohmann::json array = nlohmann::json::array();
    for (const Record &record : records)
        array.push_back(nlohmann::json(record.toJson()));
    return QByteArray::fromStdString(array.dump());
}

// Records what the screens ask the speech engine for.
struct DictionarySpeaker final : CardSpeaker
{
    // Each call appends to both lists, so the text and the rate at one index belong to the same
    // call.
    void speak(const QString &text, float rate) override
    {
        spoken.append(text);
        rates.append(rate);
    }
    // Sequences leave no trace in `spoken` or `rates`.
    void speakSequence(const QStringList &, float, bool) override {}
    void stop() override { ++stops; }
    // The callback is dropped and so never runs: code under test that waits for the end of a
    // sequence gets no such event from this speaker.
    void installOnSequenceEnd(std::function<void()>) override {}

    QStringList spoken;
    QList<float> rates;
    int stops = 0;
};

} // namespace tanviro::testing
