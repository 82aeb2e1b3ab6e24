// tanviro_conjugate: a verb's class and forms; pure, no lock.
#include "tanviro/tanviro.h"

#include "c_arguments.h"
#include "envelope.h"
#include "messages.h"
#include "payloads.h"
#include "pos_tags_json.h"

#include "conjugation/conjugation.h"

using namespace tanviro;
using namespace tanviro::ffi;

extern "C" TANVIRO_API char *tanviro_conjugate(const char *expression, const char *reading,
                                               const char *pos_json)
{
    return respond([&] {
        const auto expression_text = text_argument(expression);
        const auto reading_text = text_argument(reading);
        // Tested before the tags are looked at, so a call with both faults gets this message. The
        // caller cannot tell from it which of the two texts was absent.
        if (!expression_text || !reading_text)
            return FfiResponse::err(messages::kExpressionOrReadingNull);
        const auto pos_text = text_argument(pos_json);
        if (!pos_text)
            return FfiResponse::err(messages::kInvalidPosJson);
        // A missing tag text and one that is not a flat array of strings end in the same message.
        const auto tags = parse_pos_tags_json(*pos_text);
        if (!tags)
            return FfiResponse::err(messages::kInvalidPosJson);

        // No result means the word is not conjugated as a verb. That is a success with null data,
        // so callers can tell it from a bad argument.
        const auto result = conjugate::conjugate_verb(*expression_text, *reading_text, *tags);
        if (!result)
            return FfiResponse::ok_null();
        return FfiResponse::ok([&](JsonWriter &writer) { write_conjugation_result(writer, *result); });
    });
}
