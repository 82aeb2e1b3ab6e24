// JSON payloads of the scheduling and conjugation answers.
#pragma once

#include "json_writer.h"

#include "conjugation/conjugation.h"
#include "fsrs/fsrs.h"

namespace tanviro::ffi {

// {"stability":f32,"difficulty":f32,"interval_days":u32,"fsrs_state":u8}
void write_fsrs_next_state(JsonWriter &writer, const NextState &state);

// {"group":"...","forms":[{"name":"...","expression":"...","reading":"..."},...]}
void write_conjugation_result(JsonWriter &writer, const ConjugationResult &result);

} // namespace tanviro::ffi
