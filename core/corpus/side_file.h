// Reading a JSON side file whole. Internal to the corpus.
#pragma once

#include "corpus/error.h"

#include <filesystem>
#include <string>

namespace tanviro::corpus {

// The file's bytes, which must be valid UTF-8; any failure (a folder, no permission, a
// read error, invalid UTF-8) is Io with the system's text.
Result<std::string> read_side_file(const std::filesystem::path &path);

} // namespace tanviro::corpus
