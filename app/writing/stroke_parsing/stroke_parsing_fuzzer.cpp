// libFuzzer entry: the stroke-file and path readers over fuzzer bytes.
// Build with clang and -DTANVIRO_FUZZ=ON; run build/.../tanviro_stroke_parsing_fuzzer.
#include "stroke_parsing_fuzz_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    if (const auto problem = tanviro::strokes::testing::check_readers(input)) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        std::abort();
    }
    return 0;
}
