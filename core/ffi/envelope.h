// The JSON envelope every exported function answers with, and the hand-over of
// its text to the C caller.
//
// An answer is {"success":true,"data":<payload>,"error":null} or
// {"success":false,"data":null,"error":"<message>"}, compact, keys always in
// this order. The returned C text is allocated with malloc and released by
// tanviro_free_string.
#pragma once

#include "json_writer.h"

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace tanviro::ffi {

class FfiResponse
{
public:
    // Success whose payload is written by `write_data(JsonWriter&)`.
    template <typename WriteData> static FfiResponse ok(WriteData &&write_data)
    {
        JsonWriter writer;
        writer.begin_object();
        writer.key("success");
        writer.boolean(true);
        writer.key("data");
        std::forward<WriteData>(write_data)(writer);
        writer.key("error");
        writer.null();
        writer.end_object();
        return FfiResponse(writer.take());
    }
    // Success with no payload to give (data null).
    static FfiResponse ok_null();
    static FfiResponse err(std::string_view message);

    const std::string &json() const { return m_json; }

private:
    explicit FfiResponse(std::string json) : m_json(std::move(json)) {}
    std::string m_json;
};

// Copies `bytes` into a new malloc'd NUL-terminated text. Bytes holding a NUL
// give the empty text. Returns nullptr only when memory is exhausted.
char *string_to_c_char(std::string_view bytes);

// The answer handed out when not even an error envelope can be allocated. It
// is static: tanviro_free_string recognises it and does not free it.
char *out_of_memory_answer();
bool is_out_of_memory_answer(const char *text);

// Runs `body` (returning an FfiResponse) and turns its outcome into the C
// text. No exception leaves this function: a fault the envelope cannot carry
// becomes an error envelope, and exhausted memory the static answer above.
template <typename Body> char *respond(Body &&body) noexcept
{
    try {
        const FfiResponse response = std::forward<Body>(body)();
        if (char *text = string_to_c_char(response.json()))
            return text;
    } catch (const std::exception &fault) {
        try {
            if (char *text =
                    string_to_c_char(FfiResponse::err(std::string("Internal error: ") + fault.what()).json()))
                return text;
        } catch (...) {
        }
    } catch (...) {
        try {
            if (char *text = string_to_c_char(FfiResponse::err("Internal error").json()))
                return text;
        } catch (...) {
        }
    }
    return out_of_memory_answer();
}

} // namespace tanviro::ffi
