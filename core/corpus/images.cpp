// The image manifest and the category order of pictures.
#include "corpus/json_plain.h"
#include "corpus/json_record.h"
#include "corpus/loader.h"
#include "corpus/side_file.h"

#include <algorithm>
#include <array>

#include <unordered_set>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

constexpr std::array<Field, 1> kManifestFields = {{{"words", Type::Object, true, false}}};
constexpr json::Shape kManifest{kManifestFields, 1};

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

using Listed = std::unordered_map<std::string, std::vector<Picture>>;

// The manifest in its plain shape: {"words": {word: {"images": [picture, ...]}, ...}} with each
// picture {"path": text, "category": text} (the category may be left out) or [path] or
// [path, category], no escapes and no other members; none for anything else.
std::optional<Listed> plain_manifest(std::string_view text)
{
    json::PlainReader reader(text);
    Listed listed;
    const auto picture = [&](std::vector<Picture> &pictures) {
        Picture added;
        if (reader.next_is('{')) {
            bool path = false;
            bool category = false;
            const bool plain = reader.object([&](std::string_view key) {
                bool &seen = key == "path" ? path : category;
                if ((key != "path" && key != "category") || seen)
                    return false;
                const auto value = reader.string();
                if (value)
                    (key == "path" ? added.path : added.category) = *value;
                seen = true;
                return value.has_value();
            });
            if (!plain || !path)
                return false;
        } else if (!reader.one_or_two(added.path, [&] {
                       const auto category = reader.string();
                       if (category)
                           added.category = *category;
                       return category.has_value();
                   })) {
            return false;
        }
        pictures.push_back(std::move(added));
        return true;
    };
    const auto entry = [&](std::string_view word) {
        std::vector<Picture> pictures;
        bool images = false;
        const bool plain = reader.object([&](std::string_view key) {
            if (key != "images" || images)
                return false;
            images = true;
            return reader.array([&] { return picture(pictures); });
        });
        if (plain)
            listed[std::string(word)] = std::move(pictures); // a word given twice keeps its later entry
        return plain;
    };
    bool words = false;
    const bool plain = reader.object([&](std::string_view key) {
        if (key != "words" || words)
            return false;
        words = true;
        return reader.object(entry);
    });
    if (!plain || !words || !reader.at_end())
        return std::nullopt;
    return listed;
}

// Every word's pictures as listed, or the failure of the first bad record.
Result<Listed> read_manifest(std::string_view text)
{
    if (auto plain = plain_manifest(text))
        return std::move(*plain);
    const json::ParseResult parsed = json::parse(text);
    if (!parsed.document)
        return Error::json(parsed.failure.message);
    const json::Document &document = *parsed.document;
    json::Failure failure;
    const auto file = json::read_record(document, document.root, kManifest, failure);
    if (!file)
        return Error::json(failure.message);
    // Decode every entry first: one bad record fails the file, wherever it is. A key given
    // twice keeps its later entry.
    Listed listed;
    for (const json::Member &word : (*file)[0]->members) {
        auto pictures = read_entry(document, word.value, failure);
        if (!pictures)
            return Error::json(failure.message);
        listed[word.key] = std::move(*pictures);
    }
    return listed;
}

// Tells which listed pictures are regular files, following symbolic links. The folders that the
// pictures name are listed once each from the assets root: an entry the listing shows as a regular
// file is one, a name the listing lacks is none, and links, entries of unknown type and paths that
// are not a plain relative path are asked of the system one by one.
class PictureFiles
{
public:
    explicit PictureFiles(const std::filesystem::path &assets_root)
        : m_root(::open(assets_root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {}
    ~PictureFiles()
    {
        if (m_root >= 0)
            ::close(m_root);
    }
    PictureFiles(const PictureFiles &) = delete;
    PictureFiles &operator=(const PictureFiles &) = delete;

    bool is_regular_file(const std::string &listed, const std::filesystem::path &full)
    {
        if (m_root < 0 || !is_plain(listed)) {
            std::error_code error;
            return std::filesystem::is_regular_file(full, error);
        }
        const std::size_t slash = listed.rfind('/');
        if (slash == std::string::npos) {
            m_folder.clear();
            m_name.assign(listed);
        } else {
            m_folder.assign(listed, 0, slash);
            m_name.assign(listed, slash + 1);
        }
        const Folder &entries = folder_named(m_folder);
        if (!entries.listed || entries.other.contains(m_name))
            return regular_from_root(listed);
        return entries.regular.contains(m_name);
    }

private:
    struct Folder
    {
        bool listed = false;
        std::unordered_set<std::string> regular; // regular files
        std::unordered_set<std::string> other;   // links and entries of unknown type
    };

    // A relative path of plain names: no empty, "." or ".." part, no leading or trailing "/".
    static bool is_plain(std::string_view path)
    {
        if (path.empty() || path.front() == '/' || path.back() == '/')
            return false;
        std::size_t start = 0;
        while (true) {
            const std::size_t end = path.find('/', start);
            const std::string_view part = path.substr(start, end - start);
            if (part.empty() || part == "." || part == "..")
                return false;
            if (end == std::string_view::npos)
                return true;
            start = end + 1;
        }
    }

    bool regular_from_root(const std::string &path) const
    {
        struct stat status;
        return ::fstatat(m_root, path.c_str(), &status, 0) == 0 && S_ISREG(status.st_mode);
    }

    const Folder &folder_named(const std::string &name)
    {
        const auto found = m_folders.find(name);
        if (found != m_folders.end())
            return found->second;
        Folder &folder = m_folders[name];
        const int fd =
            ::openat(m_root, name.empty() ? "." : name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return folder;
        // A folder that can be read but not searched holds nothing a picture could be read from.
        struct stat status;
        if (::fstatat(fd, ".", &status, 0) != 0) {
            ::close(fd);
            return folder;
        }
        DIR *listing = ::fdopendir(fd);
        if (listing == nullptr) {
            ::close(fd);
            return folder;
        }
        while (const dirent *entry = ::readdir(listing)) {
            if (entry->d_type == DT_REG)
                folder.regular.emplace(entry->d_name);
            else if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)
                folder.other.emplace(entry->d_name);
        }
        ::closedir(listing);
        folder.listed = true;
        return folder;
    }

    int m_root;
    std::unordered_map<std::string, Folder> m_folders;
    // The folder and the name of the picture being looked up, kept so that each lookup reuses them.
    std::string m_folder;
    std::string m_name;
};

} // namespace

Result<loader::ImageMap> decode_images(std::string_view text, const std::filesystem::path &assets_root)
{
    TANVIRO_CORPUS_TRY(listed, read_manifest(text));
    PictureFiles files(assets_root);
    const auto by_rank = [](const types::VocabImage &a, const types::VocabImage &b) {
        return a.rank() < b.rank();
    };
    loader::ImageMap images;
    images.reserve(listed.size());
    for (auto &[key, pictures] : listed) {
        std::vector<types::VocabImage> kept;
        kept.reserve(pictures.size());
        for (Picture &picture : pictures) {
            // A NUL would cut the path short at the file system and test another file.
            if (picture.path.find('\0') != std::string::npos)
                continue;
            std::filesystem::path full = assets_root / picture.path;
            if (files.is_regular_file(picture.path, full))
                kept.push_back(types::VocabImage{std::move(full), std::move(picture.category)});
        }
        if (kept.empty())
            continue;
        // Most words list their pictures in order already; a stable sort would still take a buffer.
        if (!std::is_sorted(kept.begin(), kept.end(), by_rank))
            std::stable_sort(kept.begin(), kept.end(), by_rank);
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
