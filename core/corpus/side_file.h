// Reading a JSON side file whole. Internal to the corpus.
#pragma once

#include "corpus/error.h"
#include "corpus/loader.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tanviro::corpus {

// The file's bytes, which must be valid UTF-8; any failure (a folder, no permission, a
// read error, invalid UTF-8) is Io with the system's text.
Result<std::string> read_side_file(const std::filesystem::path &path);

// The decoding halves of the side-file loaders, on the file's text (Json errors only).
Result<std::vector<types::HvRule>> decode_hv_rules(std::string_view text);
Result<loader::ImageMap> decode_images(std::string_view text, const std::filesystem::path &assets_root);

} // namespace tanviro::corpus
