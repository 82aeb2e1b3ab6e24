// libFuzzer entry: every text argument of the ten functions from fuzzer bytes.
// Build with clang and -DTANVIRO_FUZZ=ON; run build/.../tanviro_c_interface_fuzzer.
#include "c_interface_fuzz_call.h"

#include "tanviro/tanviro.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string &sandbox()
{
    static const std::string folder = [] {
        std::string pattern = "/tmp/tanviro-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        // A vault to work on from the first input on.
        tanviro_free_string(tanviro_init_db((pattern + "/v-start").c_str()));
        return pattern;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto call = tanviro::testing::decode_fuzz_call({data, size});
    if (const auto problem = tanviro::testing::run_fuzz_call(call, sandbox())) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        std::abort();
    }
    return 0;
}
