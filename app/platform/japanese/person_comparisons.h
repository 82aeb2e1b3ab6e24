#pragma once

#include "neighbours.h"

namespace tanviro {

// 方 as a side of a comparison or of a better way: what follows it compares
// it with another side. Each looks at `n`'s words around 方 at `i`. Pure; a
// view is read by one thread at a time.

// 方 at `i` before が and what says it is a better way than another, ending
// its clause or going on with 〜くて or 〜で: an adjective of choosing (学生の方
// がいい), an adjective or a verb of a better way (おいしかった, 似合う), an
// adjective of a thing's quality (新しくて読みやすい), a verb made easy or hard
// (分かりやすかった), or a subject of its own that comes out or grows (やる気が
// 出る); not before a noun or a verb, nor an adjective said of people or of an
// amount (手伝ってくれた方がとても親切でした, 来てくれた方が多くて).
bool betterWay(const Neighbours &n, qsizetype i);

// 方 at `i`, after a kind of people (`kind`) or something one has or lacks
// (`having`) or anything else, before が and a comparison: より in its clause
// (not one that bounds a time), its own が or は and an adjective (アメリカ人の
// 方が背が高い), an adjective of choosing (学生の方がいい), after something one
// has any adjective (砂糖のない方がおいしい), after a nation or a whole group an
// adjective that ends its clause, after a kind of people an adjective of a
// thing's quality or worth (学生の方が安い, 家族の方が大事だ), or a verb that
// compares (長生きする, よく + a verb: 学生の方がよく勉強する); an adjective
// before a noun, one said of people and a verb of visiting compare nothing.
bool beforeComparison(const Neighbours &n, qsizetype i, bool kind, bool having);

// `word` is an adjective of choosing (いい, 好き, まし).
bool preferred(const Neighbours &n, const Morpheme *word);

// The words the rules above look for, by table (personTables of
// person_readings.h).
QList<TableWords> comparisonTables();

} // namespace tanviro
