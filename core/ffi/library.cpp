// tanviro_free_string: releases the texts the other exported functions return.
// Each of those lives in its own file of this folder and wraps its outcome in
// the JSON envelope (envelope.h).
#include "tanviro/tanviro.h"

#include "envelope.h"

#include <cstdlib>

extern "C" TANVIRO_API void tanviro_free_string(char *s)
{
    if (s == nullptr || tanviro::ffi::is_out_of_memory_answer(s))
        return;
    std::free(s);
}
