// Japanese verb conjugation: from a verb in dictionary form (written expression and kana reading) and
// its JMdict part-of-speech tags, the verb's class and a fixed list of conjugated forms.
//
// Pure functions: no state, no allocation beyond the returned forms; any thread may call them.
// Nothing here reports an error: a word this component does not conjugate yields an empty optional.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tanviro {

enum class VerbClass : std::uint8_t {
    ichidan = 0,
    godan = 1,
    suru = 2,
    kuru = 3,
    aru = 4,
    iku = 5,
};

// "ichidan", "godan", "suru", "kuru", "aru" or "iku".
std::string_view verb_class_name(VerbClass group);

struct ConjugatedForm
{
    std::string name; // "masu", "masen", ... "imperative"
    std::string expression;
    std::string reading;

    friend bool operator==(const ConjugatedForm &, const ConjugatedForm &) = default;
};

struct ConjugationResult
{
    VerbClass group = VerbClass::ichidan;
    std::vector<ConjugatedForm> forms;
};

// One row of a suffix table: a form's name and the text appended to both stems.
struct FormSuffix
{
    std::string_view name;
    std::string_view suffix;
};

namespace conjugate {

// Classifies the verb and builds its forms: 15 forms in the order masu, masen, mashita, masendeshita,
// te, ta, tara, nai, nakatta, potential, volitional, passive, causative, ba, imperative (the aru class
// has its own 11). Empty when the word is not a verb handled here.
std::optional<ConjugationResult> conjugate_verb(std::string_view expression, std::string_view reading,
                                                std::span<const std::string> tags);

// The forms of a godan verb; `tag` is the tag that chose the class ("v5k-s", "v5u-s" and "v5aru" have
// irregular forms). Empty when the final kana is not a godan ending or the stems cannot be formed.
std::optional<std::vector<ConjugatedForm>> conjugate_godan(std::string_view expression,
                                                           std::string_view reading, std::string_view tag);

// The forms of an ichidan verb; empty when the word or the reading does not end in る.
std::optional<std::vector<ConjugatedForm>> conjugate_ichidan(std::string_view expression,
                                                             std::string_view reading);

// The 11 forms of ある; no forms when the word or the reading does not end in る.
std::vector<ConjugatedForm> conjugate_aru(std::string_view expression, std::string_view reading);

// One form per table row: each stem followed by the row's suffix.
std::vector<ConjugatedForm> push_forms(std::string_view expression_stem, std::string_view reading_stem,
                                       std::span<const FormSuffix> table);

} // namespace conjugate

namespace segment {

struct Stripped
{
    std::string_view word;
    std::string_view reading;
};

// When both the word and the reading end with `character` (a Unicode scalar value) and neither is
// that character alone, the two without it; otherwise empty.
std::optional<Stripped> strip_last(std::string_view word, std::string_view reading, char32_t character);

} // namespace segment

} // namespace tanviro
