// The form builders of the classes that have no public builder of their own.
#pragma once

#include "conjugation/conjugation.h"

namespace tanviro::conjugate {

enum class SuruKind {
    regular,        // a noun or word + する: 勉強できる
    one_kanji_stem, // the tag "vs-s" (愛する, 訳する): the potential is stem + せる, 愛せる
};

// The suru forms: each stem is its text without a final する (the whole text when there is none).
std::vector<ConjugatedForm> conjugate_suru(std::string_view expression, std::string_view reading,
                                           SuruKind kind);

enum class IchidanKind {
    regular,
    kureru, // the tag "v1-s" (くれる): the imperative is the bare stem, くれ
};

// The ichidan forms; empty when the word or the reading does not end in る.
std::optional<std::vector<ConjugatedForm>> conjugate_ichidan(std::string_view expression,
                                                             std::string_view reading, IchidanKind kind);

// The kuru forms; a compound such as 持って来る keeps its prefix in the expression and the reading.
std::vector<ConjugatedForm> conjugate_kuru(std::string_view expression, std::string_view reading);

} // namespace tanviro::conjugate
