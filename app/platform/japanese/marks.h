#pragma once

#include <QString>

namespace tanviro {

// `text` as MeCab is handed it: each mark that its IPA dictionary knows only in
// its full-width form written so, one UTF-16 unit for one, so that every word
// keeps its place. ASCII marks (! ? ( ) : . , % ~ …) become their full-width
// forms (！ ？ （ ） ： ． ， ％ ～) and the half-width 。、「」・ (｡ ､ ｢ ｣ ･) their
// own; without it MeCab takes such a mark for an unknown noun of doing and cuts
// the words before it otherwise. A mark between two ASCII letters or digits
// belongs to the number or word it stands in and stays (2.5, 3,000, 10:30,
// Wi-Fi), but for a plus, which sums them (1+1 as 1＋1). Pure; any thread.
QString withFullWidthMarks(const QString &text);

// Whether `word` is made of marks alone: characters of the punctuation and
// symbol classes (！ 「 ～ ♪ ♡ … ☆, emoji), with the joiners and variation
// selectors that join an emoji's characters. Pure; any thread.
bool isMarksOnly(QStringView word);

} // namespace tanviro
