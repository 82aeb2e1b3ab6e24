// libFuzzer entry: fuzzer bytes through every JSON reader of the corpus.
// Build with clang and -DTANVIRO_FUZZ=ON; run build-fuzz/core/corpus/tanviro_corpus_json_fuzzer.
#include "json_fuzz_readers.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    if (const auto problem = tanviro::corpus::testing::check_json_readers(text)) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        std::abort();
    }
    return 0;
}
