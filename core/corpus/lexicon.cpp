#include "corpus/segment.h"

namespace tanviro::corpus::segment {

Lexicon Lexicon::build(const std::vector<types::Vocab> &)
{
    return Lexicon{};
}

} // namespace tanviro::corpus::segment
