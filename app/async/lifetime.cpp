#include "async/lifetime.h"

namespace tanviro {

Lifetime::Lifetime() : m_token(std::make_unique<QObject>()) {}

Lifetime::~Lifetime()
{
    end();
}

void Lifetime::end()
{
    // reset() clears the pointer before deleting: a coroutine resumed from the
    // token's destroyed() already finds the life ended, and a wait it ties to
    // the life then ends at once.
    m_token.reset();
}

} // namespace tanviro
