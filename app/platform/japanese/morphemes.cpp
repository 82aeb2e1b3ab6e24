#include "morphemes.h"

#include "context_readings.h"
#include "marks.h"
#include "number_reading.h"
#include "time_readings.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <mecab.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

Q_LOGGING_CATEGORY(lcJapanese, "com.kestrio.tanviro.japanese")

namespace tanviro {
namespace {

std::mutex taggerLock;

// A tagger over the dictionary in `folder` and its own settings (its dicrc)
// alone: no configuration of the system's (its mecabrc, the mecab-dictionary
// alternative, MECABRC, ~/.mecabrc) names another. None where it cannot be
// opened, and the log says why.
mecab_t *openTagger(const QString &folder)
{
    if (!QFileInfo(folder + QStringLiteral("/sys.dic")).isFile()) {
        qCWarning(lcJapanese,
                  "The IPA dictionary (the package mecab-ipadic-utf8) is missing from %s: Japanese text "
                  "is shown and spoken without its readings.",
                  qUtf8Printable(folder));
        return nullptr;
    }
    QByteArray settings = (folder + QStringLiteral("/dicrc")).toUtf8();
    QByteArray dictionary = folder.toUtf8();
    std::array<char *, 5> arguments = {const_cast<char *>("mecab"), const_cast<char *>("-r"), settings.data(),
                                       const_cast<char *>("-d"), dictionary.data()};
    mecab_t *opened = mecab_new(int(arguments.size()), arguments.data());
    if (!opened)
        qCWarning(lcJapanese,
                  "MeCab cannot open the IPA dictionary at %s (%s): Japanese text is shown and spoken "
                  "without its readings.",
                  qUtf8Printable(folder), mecab_strerror(nullptr));
    return opened;
}

mecab_t *tagger()
{
    // Made on first use and kept: loading the dictionary is the slow part.
    static mecab_t *const instance = openTagger(QString::fromUtf8(ipaDictionary));
    return instance;
}

// The UTF-16 offsets of UTF-8 byte offsets of a text, asked in increasing
// order (MeCab's words come in the text's order): each counts on from the
// last, so the text is walked once.
class Utf16Offsets
{
public:
    explicit Utf16Offsets(const QByteArray &utf8) : m_utf8(utf8) {}

    // The UTF-16 offset of the character that byte `offset` stands in (of
    // the text's end at its size); `offset` is no less than the last asked.
    qsizetype of(qsizetype offset)
    {
        while (m_byte < m_utf8.size()) {
            const auto lead = static_cast<unsigned char>(m_utf8[m_byte]);
            const qsizetype bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            if (m_byte + bytes > offset)
                break;
            m_byte += bytes;
            m_utf16 += bytes == 4 ? 2 : 1;
        }
        return m_utf16;
    }

private:
    const QByteArray &m_utf8;
    qsizetype m_byte = 0; // the first byte of the character m_utf16 counts to
    qsizetype m_utf16 = 0;
};

// A word's features as the IPA dictionary gives them, apart by commas: four
// of its part of speech, two of its conjugation, then its dictionary form,
// reading and pronunciation (an unknown word has the first seven). Views into
// MeCab's own text, read once a word without a list of strings.
struct Features
{
    explicit Features(std::string_view all)
    {
        while (count < fields.size()) {
            const std::size_t comma = all.find(',');
            fields[count++] = all.substr(0, comma);
            if (comma == std::string_view::npos)
                break;
            all.remove_prefix(comma + 1);
        }
    }

    // The feature at `index` (6 dictionary form, 7 reading, 8 pronunciation);
    // none for "*" or a feature the entry lacks.
    std::optional<QString> at(std::size_t index) const
    {
        if (index >= count || fields[index] == "*")
            return std::nullopt;
        return QString::fromUtf8(fields[index].data(), qsizetype(fields[index].size()));
    }

    // The part of speech: the first four features, "*" left out.
    QString partOfSpeech() const
    {
        std::string joined;
        for (std::size_t i = 0; i < std::min<std::size_t>(count, 4); ++i) {
            if (fields[i] == "*")
                continue;
            if (!joined.empty())
                joined += ',';
            joined += fields[i];
        }
        return QString::fromStdString(joined);
    }

    std::array<std::string_view, 9> fields;
    std::size_t count = 0;
};

// What a dictionary entry says of each word MeCab reads by it.
struct EntryWords
{
    QString partOfSpeech;
    std::optional<QString> dictionaryForm;
    std::optional<QString> reading;
    std::optional<QString> pronunciation;
};

// `partOfSpeech` as a string kept for the process's life, whose copies share
// it with no count of their holders: every word carries one of the few
// parts of speech of the dictionary (a hundred or so), and counting their
// holders word by word costs more than the rest of making a word. Under the
// tagger's lock.
QString kept(const QString &partOfSpeech)
{
    static std::unordered_map<QString, std::u16string> parts;
    auto found = parts.find(partOfSpeech);
    if (found == parts.end())
        found = parts.emplace(partOfSpeech, partOfSpeech.toStdU16String()).first;
    return QString::fromRawData(reinterpret_cast<const QChar *>(found->second.data()),
                                qsizetype(found->second.size()));
}

// The words of the entry whose features MeCab hands at `feature`, made once
// an entry and shared by every word read by it: an entry's features stay
// where the dictionary keeps them while the tagger lives. Under the tagger's
// lock.
const EntryWords &entryWords(const char *feature)
{
    static std::unordered_map<const char *, EntryWords> made;
    if (const auto found = made.find(feature); found != made.end())
        return found->second;
    // A bound on what a long run keeps: the entries of everyday text are a
    // few thousand.
    if (made.size() >= 50'000)
        made.clear();
    const Features features(feature);
    return made
        .emplace(feature,
                 EntryWords{kept(features.partOfSpeech()), features.at(6), features.at(7), features.at(8)})
        .first->second;
}

// MeCab's words of `handed`, a text whose marks are already as its dictionary
// writes them (withFullWidthMarks). A word MeCab does not know that is made of
// marks alone (♪, ～, ♡, an emoji) is a mark, whatever part of speech MeCab
// guesses for it (it takes most for a noun of doing).
std::optional<QList<Morpheme>> taggedWords(const QString &handed)
{
    if (handed.isEmpty())
        return QList<Morpheme>{};
    const QByteArray utf8 = handed.toUtf8();
    std::lock_guard guard(taggerLock);
    mecab_t *mecab = tagger();
    const mecab_node_t *node =
        mecab ? mecab_sparse_tonode2(mecab, utf8.constData(), std::size_t(utf8.size())) : nullptr;
    if (!node)
        return std::nullopt;

    Utf16Offsets offsets(utf8);
    QList<Morpheme> words;
    words.reserve(handed.size());
    for (; node; node = node->next) {
        if (node->stat != MECAB_NOR_NODE && node->stat != MECAB_UNK_NODE)
            continue;
        const qsizetype begin = node->surface - utf8.constData();
        const qsizetype end = begin + node->length;
        if (begin < 0 || end > utf8.size() || end <= begin)
            continue;
        const EntryWords &entry = entryWords(node->feature ? node->feature : "");
        const qsizetype location = offsets.of(begin);
        const qsizetype length = offsets.of(end) - location;
        const bool aMark =
            node->stat == MECAB_UNK_NODE && isMarksOnly(QStringView(handed).mid(location, length));
        Morpheme &word = words.emplaceBack();
        word.location = location;
        word.length = length;
        word.partOfSpeech = aMark ? QStringLiteral("記号,一般") : entry.partOfSpeech;
        word.dictionaryForm = entry.dictionaryForm;
        word.reading = entry.reading;
        word.pronunciation = entry.pronunciation;
    }
    return words;
}

// `words` read from `handed` (withFullWidthMarks of `text`) with each mark
// as it is written in `text`: a word MeCab was handed in another form keeps
// its surface as written wherever its dictionary form, reading or
// pronunciation is the form it was handed (! keeps ! where ！ reads ！), so a
// mark shows no reading of its own; a symbol whose handed form is a word
// reads as that word (+ たす, $ どる).
QList<Morpheme> withMarksAsWritten(const QString &text, const QString &handed, QList<Morpheme> words)
{
    if (text == handed)
        return words;
    for (Morpheme &word : words) {
        const QStringView written = QStringView(text).mid(word.location, word.length);
        const QStringView read = QStringView(handed).mid(word.location, word.length);
        if (std::equal(written.begin(), written.end(), read.begin()))
            continue;
        for (std::optional<QString> *form : {&word.dictionaryForm, &word.reading, &word.pronunciation}) {
            if (*form && **form == read)
                *form = written.toString();
        }
    }
    return words;
}

} // namespace

std::optional<QList<Morpheme>> mecabMorphemes(const QString &text)
{
    const QString handed = withFullWidthMarks(text);
    const std::optional<QList<Morpheme>> words = taggedWords(handed);
    if (!words)
        return std::nullopt;
    return withMarksAsWritten(text, handed, *words);
}

std::optional<QList<Morpheme>> readMorphemes(const QString &text)
{
    // The rules read the text as MeCab was handed it, so that they meet its
    // marks as they meet full-width ones; every word keeps its place.
    const QString handed = withFullWidthMarks(text);
    std::optional<QList<Morpheme>> words = taggedWords(handed);
    if (!words)
        return std::nullopt;
    // Each stage takes the list the one before hands it, alone, so that a
    // word it reads otherwise is written in place, no copy of the list made.
    return withMarksAsWritten(
        text, handed,
        readInContext(handed,
                      joinNumbersAndCounters(
                          handed, splitInContext(handed, splitTimesAndWeekdays(handed, std::move(*words))))));
}

bool opensDictionary(const QString &folder)
{
    mecab_t *opened = openTagger(folder);
    if (opened)
        mecab_destroy(opened);
    return opened != nullptr;
}

} // namespace tanviro
