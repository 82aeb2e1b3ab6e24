// libFuzzer entry: any bytes as a configuration text. Build with clang and -DTANVIRO_FUZZ=ON;
// run build-fuzz/core/config/tanviro_config_fuzzer.
#include "config/config_fuzz_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::string failure = tanviro::testing::check_any_text(text);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
