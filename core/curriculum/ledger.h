// The course ledger: a built course as a pretty JSON document, keys in byte order, for audit and
// backup. Writing the file is the caller's business.
#pragma once

#include "curriculum/model.h"

#include <string>

namespace tanviro::curriculum::ledger {

// The document with two-space indentation and a final line feed; "{}\n" should the writer fail.
std::string export_ledger(const BuiltCourse &course);

} // namespace tanviro::curriculum::ledger
