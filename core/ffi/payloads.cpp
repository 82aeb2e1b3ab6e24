/*
 * Writes the scheduling and conjugation results as JSON objects into a writer the caller owns.
 * Each function adds one complete value, so it can serve as the payload of an envelope. The order
 * of the calls is the order of the keys, which callers see.
 */
#include "payloads.h"

namespace tanviro::ffi {

void write_fsrs_next_state(JsonWriter &writer, const NextState &state)
{
    writer.begin_object();
    writer.key("stability");
    // Written at float width: widened to double, 2.3065 would gain digits the scheduler never
    // meant.
    writer.float32(state.stability);
    writer.key("difficulty");
    writer.float32(state.difficulty);
    writer.key("interval_days");
    writer.unsigned_integer(state.interval_days);
    writer.key("fsrs_state");
    writer.unsigned_integer(state.fsrs_state);
    writer.end_object();
}

void write_conjugation_result(JsonWriter &writer, const ConjugationResult &result)
{
    writer.begin_object();
    writer.key("group");
    writer.string(verb_class_name(result.group));
    writer.key("forms");
    writer.begin_array();
    // Commas between forms come from the writer, and an empty list leaves [].
    for (const ConjugatedForm &form : result.forms) {
        writer.begin_object();
        writer.key("name");
        writer.string(form.name);
        writer.key("expression");
        writer.string(form.expression);
        writer.key("reading");
        writer.string(form.reading);
        writer.end_object();
    }
    writer.end_array();
    writer.end_object();
}

} // namespace tanviro::ffi
