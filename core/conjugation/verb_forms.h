// The form builders of the classes that have no public builder of their own.
#pragma once

#include "conjugation/conjugation.h"

namespace tanviro::conjugate {

// The suru forms: each stem is its text without a final する (the whole text when there is none).
std::vector<ConjugatedForm> conjugate_suru(std::string_view expression, std::string_view reading);

// The kuru forms; a compound such as 持って来る keeps its prefix in the expression and the reading.
std::vector<ConjugatedForm> conjugate_kuru(std::string_view expression, std::string_view reading);

} // namespace tanviro::conjugate
