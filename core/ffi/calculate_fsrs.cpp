// tanviro_calculate_fsrs: one scheduling step, nothing stored, no lock.
#include "tanviro/tanviro.h"

#include "envelope.h"
#include "messages.h"
#include "payloads.h"

#include "fsrs/fsrs.h"

using namespace tanviro;
using namespace tanviro::ffi;

extern "C" TANVIRO_API char *tanviro_calculate_fsrs(uint8_t rating, uint32_t has_memory, float stability,
                                                    float difficulty, float elapsed_days)
{
    return respond([&] {
        // The grade is checked first, so a refused call never reaches the scheduler; 0 and 5 are
        // the nearest refused values.
        if (rating < 1 || rating > 4)
            return FfiResponse::err(messages::kRatingOutOfRange);
        // Left empty when has_memory is 0, which makes the step a first review: stability and
        // difficulty are then not read at all.
        std::optional<Memory> memory;
        if (has_memory != 0)
            memory = Memory{stability, difficulty};
        const NextState next = Fsrs::with_defaults().schedule(memory, rating, elapsed_days);
        return FfiResponse::ok([&](JsonWriter &writer) { write_fsrs_next_state(writer, next); });
    });
}
