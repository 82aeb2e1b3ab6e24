// The image manifest and the category order of pictures.
#include "corpus/json_record.h"
#include "corpus/loader.h"
#include "corpus/side_file.h"

#include <algorithm>
#include <array>

namespace tanviro::corpus {

namespace types {

std::uint8_t VocabImage::rank() const
{
    if (category == "illustration")
        return 0;
    if (category == "real_photo")
        return 1;
    if (category == "ai_illustration")
        return 2;
    return 3;
}

} // namespace types

namespace {

using json::Field;
using json::Type;

constexpr std::array<Field, 1> kFileFields = {{{"words", Type::Object, true, false}}};
constexpr json::Shape kFile{kFileFields, 1};

constexpr std::array<Field, 1> kEntryFields = {{{"images", Type::Array, false, false}}};
constexpr json::Shape kEntry{kEntryFields, 0};

constexpr std::array<Field, 2> kImgFields = {{
    {"path", Type::String, true, false},
    {"category", Type::String, false, false},
}};
constexpr json::Shape kImg{kImgFields, 1};

struct Picture
{
    std::string path;
    std::string category;
};

// A word's pictures as listed, or a failure.
std::optional<std::vector<Picture>> read_entry(const json::Document &document, const json::Value &entry,
                                               json::Failure &failure)
{
    const auto f = json::read_record(document, entry, kEntry, failure);
    if (!f)
        return std::nullopt;
    std::vector<Picture> pictures;
    if ((*f)[0] == nullptr)
        return pictures;
    for (const json::Value &element : (*f)[0]->items) {
        const auto img = json::read_record(document, element, kImg, failure);
        if (!img)
            return std::nullopt;
        pictures.push_back(Picture{(*img)[0]->string, (*img)[1] ? (*img)[1]->string : std::string()});
    }
    return pictures;
}

bool names_regular_file(const std::filesystem::path &path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error); // follows symbolic links
}

} // namespace

Result<loader::ImageMap> decode_images(std::string_view text, const std::filesystem::path &assets_root)
{
    const json::ParseResult parsed = json::parse(text);
    if (!parsed.document)
        return Error::json(parsed.failure.message);
    const json::Document &document = *parsed.document;
    json::Failure failure;
    const auto file = json::read_record(document, document.root, kFile, failure);
    if (!file)
        return Error::json(failure.message);
    // Decode every entry first: one bad record fails the file, wherever it is. A key given
    // twice keeps its later entry.
    std::unordered_map<std::string, std::vector<Picture>> listed;
    for (const json::Member &word : (*file)[0]->members) {
        auto pictures = read_entry(document, word.value, failure);
        if (!pictures)
            return Error::json(failure.message);
        listed[word.key] = std::move(*pictures);
    }
    loader::ImageMap images;
    for (auto &[key, pictures] : listed) {
        std::vector<types::VocabImage> kept;
        for (Picture &picture : pictures) {
            // A NUL would cut the path short at the file system and test another file.
            if (picture.path.find('\0') != std::string::npos)
                continue;
            std::filesystem::path full = assets_root / picture.path;
            if (names_regular_file(full))
                kept.push_back(types::VocabImage{std::move(full), std::move(picture.category)});
        }
        if (kept.empty())
            continue;
        std::stable_sort(
            kept.begin(), kept.end(),
            [](const types::VocabImage &a, const types::VocabImage &b) { return a.rank() < b.rank(); });
        images.emplace(key, std::move(kept));
    }
    return images;
}

Result<loader::ImageMap> loader::load_images(const std::filesystem::path &manifest,
                                             const std::filesystem::path &assets_root)
{
    TANVIRO_CORPUS_TRY(text, read_side_file(manifest));
    return decode_images(text, assets_root);
}

} // namespace tanviro::corpus
