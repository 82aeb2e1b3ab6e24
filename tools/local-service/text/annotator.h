#pragma once

// Splits a Japanese text into annotated tokens over a small dictionary: at
// each place the longest dictionary entry that the text continues with
// becomes one token with that entry's facts; a run of kana that starts no
// entry is one token; any other character (kanji, punctuation, Latin, a
// space) is a token of its own. Plain value; any thread.

#include "records/language_study.h"

#include <QHash>
#include <QString>

#include <vector>

namespace tanviro::service {

class Annotator
{
public:
    // Adds an entry for `surface` with the facts of `token` (its surface and
    // is_kanji are set when it matches). The first entry of a surface wins.
    void add(const QString &surface, AnnotatedTokenDTO token);

    std::vector<AnnotatedTokenDTO> annotate(const QString &text) const;

private:
    // The longest entry the text continues with at `at`, as its length in
    // UTF-16 units; 0 when none.
    qsizetype matchAt(const QString &text, qsizetype at) const;

    QHash<QString, AnnotatedTokenDTO> m_entries;
    qsizetype m_longest = 0;
};

} // namespace tanviro::service
