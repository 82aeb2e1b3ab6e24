#pragma once

// The conjugation reference's rules: the verb classes offered by hand, the
// forms listed and their order, the group captions, the choice of the
// service's hit to conjugate and the failure line. Pure; any thread.

#include "bridge/bridge_records.h"
#include "records/dictionary.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace tanviro::conjugation {

inline constexpr qint64 hitLimit = 12;

struct PosChoice
{
    const char *code;
    const char *label; // a translation key of the "Conjugation" context
};
// The 16 classes of the manual picker, in picker order.
const QList<PosChoice> &posChoices();

// Whether the typed text can be a verb of the picker's class `code`: it ends
// as verbs of that class end (る, く, ぐ, す, つ, ぬ, ぶ, む, う; 行く or いく;
// る after a kana of the あ row; する, after one kanji for the one-kanji class;
// 来る or くる), and for an ichidan verb a kana before る is of the い or え
// row. A code not offered fits nothing.
bool fitsClass(const QString &typed, const QString &code);

struct FormEntry
{
    const char *key; // the core library's form name
    const char *label;
    const char *hint;
};
// The 15 forms listed, in order.
const QList<FormEntry> &formOrder();

// One listed form of a result.
struct FormRow
{
    QString label;
    QString hint;
    QString expression;
    QString reading; // empty when empty or equal to the expression
    QString spoken;  // the reading, or the expression when the reading is empty
    friend bool operator==(const FormRow &, const FormRow &) = default;
};
// The result's forms that formOrder lists, in its order; others are left out.
QList<FormRow> formRows(const ConjugationResult &result);

// A group's caption: one of six known groups, else the group text itself.
QString groupLabel(const QString &group);

// The hit to conjugate: the first whose expression or reading equals the
// typed text (under canonical equivalence), else the first with a verb
// tag, else none.
std::optional<std::size_t> chooseHit(const std::vector<VocabDTO> &hits, const QString &typed);

// The line shown when nothing could be conjugated.
QString failureText(const QString &typed);

} // namespace tanviro::conjugation
