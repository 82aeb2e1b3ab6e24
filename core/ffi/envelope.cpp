/*
 * Builds the envelopes that have no payload and turns finished JSON into C text. The out-of-memory
 * answer is one static array, recognised by its address, so the release function can tell it from
 * malloc'd text.
 */
#include "envelope.h"

#include <cstdlib>
#include <cstring>

namespace tanviro::ffi {

namespace {

// Not const, because the exported functions return char *.
char g_out_of_memory_answer[] = R"({"success":false,"data":null,"error":"Out of memory"})";

} // namespace

FfiResponse FfiResponse::ok_null()
{
    return ok([](JsonWriter &writer) { writer.null(); });
}

FfiResponse FfiResponse::err(std::string_view message)
{
    JsonWriter writer;
    writer.begin_object();
    writer.key("success");
    writer.boolean(false);
    writer.key("data");
    writer.null();
    writer.key("error");
    writer.string(message);
    writer.end_object();
    return FfiResponse(writer.take());
}

char *string_to_c_char(std::string_view bytes)
{
    // A C reader would stop at the first NUL and see cut-off JSON, so the whole text is dropped
    // instead: "ab\0cd" becomes "".
    if (bytes.find('\0') != std::string_view::npos)
        bytes = {};
    auto *text = static_cast<char *>(std::malloc(bytes.size() + 1));
    if (text == nullptr)
        return nullptr;
    // An emptied view has a null data pointer, which memcpy must not be given.
    if (!bytes.empty())
        std::memcpy(text, bytes.data(), bytes.size());
    text[bytes.size()] = '\0';
    return text;
}

char *out_of_memory_answer()
{
    return g_out_of_memory_answer;
}

bool is_out_of_memory_answer(const char *text)
{
    // Compares addresses, not contents: a malloc'd text with the same wording is still freed.
    return text == g_out_of_memory_answer;
}

} // namespace tanviro::ffi
