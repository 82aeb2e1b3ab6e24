#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tanviro {

// One built-in pronunciation exercise: the written form, the reading the
// learner must say, its romanisation and gloss, its accent label and a tip.
struct PracticeItem
{
    int id = 0;
    QString category;
    QString kanji;
    QString kana;
    QString romaji;
    QString meaning;
    QString pitch; // "Heiban [0]", "Atamadaka [1] (H-L)", ...
    QString tip;

    // The accent number inside the last "[...]" of `pitch`; none when there is
    // no such pair or it does not hold a plain integer.
    std::optional<int> pitchNumber() const;

    friend bool operator==(const PracticeItem &, const PracticeItem &) = default;
};

// The read-only list of pronunciation exercises and their filter categories.
namespace PracticeBank {

// "All", "Geminate (っ)", "Long vowel (ー)", "Pitch Accent", "Dialogue",
// "Manual entry" (localised, except "Pitch Accent").
const QStringList &categories();

// The thirteen exercises, ids 1 to 13 in order.
const QList<PracticeItem> &items();

// The accent number inside the last bracket pair of an accent label.
std::optional<int> pitchNumberOf(const QString &pitchLabel);

} // namespace PracticeBank
} // namespace tanviro
