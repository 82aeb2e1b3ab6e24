#pragma once

// Splits a Japanese text into annotated tokens with MeCab's IPA dictionary:
// every word MeCab finds is a token with MeCab's reading of it in hiragana (a
// word in katakana: the word itself) and its dictionary form as root form; a
// word whose dictionary form is one of the annotator's entries takes that
// entry's Sino-Vietnamese reading, meaning and level. What MeCab passes over
// (white space) stays in the text as tokens of its own, so the surfaces always
// join to the text. Plain value; any thread.

#include "records/language_study.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace tanviro::service {

class Annotator
{
public:
    // The longest text worth annotating, in code points; longer ones are refused.
    static constexpr qsizetype maxCodePoints = 20000;

    // What an entry tells about the words of its dictionary form.
    struct Facts
    {
        std::optional<QString> hanViet;
        std::optional<QString> level;
        std::optional<QString> meaningVi;
    };

    // The first entry of a dictionary form wins.
    void add(const QString &dictionaryForm, Facts facts);

    std::vector<AnnotatedTokenDTO> annotate(const QString &text) const;

private:
    QHash<QString, Facts> m_entries;
};

// The number of code points in `text` (a surrogate pair counts once).
qsizetype codePointCount(QStringView text);

} // namespace tanviro::service
