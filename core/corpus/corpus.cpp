#include "corpus/corpus.h"
#include "corpus/side_thread.h"

#include <future>

#include <system_error>

namespace tanviro::corpus {

namespace {

namespace fs = std::filesystem;

// Whether the file system gives metadata for the path, following symbolic links.
bool has_metadata(const fs::path &path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return !error && status.type() != fs::file_type::not_found && status.type() != fs::file_type::none;
}

std::optional<fs::path> existing_directory(std::optional<fs::path> path)
{
    std::error_code error;
    if (path && fs::is_directory(*path, error))
        return path;
    return std::nullopt;
}

template <typename Key> void append(std::unordered_map<Key, Indices> &map, const Key &key, std::size_t index)
{
    map[key].push_back(index);
}

// The open's steps between the vocabulary and the pictures: the other dictionary tables, the
// index maps and the rules file.
Result<void> load_dictionary(Corpus &c, sqlite3 *db, const std::optional<fs::path> &hanviet_rules)
{
    TANVIRO_CORPUS_TRY(kanji, loader::load_kanji(db));
    TANVIRO_CORPUS_TRY(grammar, loader::load_grammar(db));
    TANVIRO_CORPUS_TRY(patterns, loader::load_sentence_patterns(db));
    c.kanji = std::move(kanji);
    c.grammar = std::move(grammar);
    c.sentence_patterns = std::move(patterns);

    for (std::size_t i = 0; i < c.kanji.size(); ++i)
        c.kanji_index_by_char[c.kanji[i].character] = i;
    for (std::size_t i = 0; i < c.vocab.size(); ++i)
        c.vocab_index_by_id[c.vocab[i].id] = i;
    for (std::size_t i = 0; i < c.vocab.size(); ++i)
        append(c.vocab_index_by_expression, c.vocab[i].expression, i);
    for (std::size_t i = 0; i < c.grammar.size(); ++i)
        append(c.grammar_index_by_pattern, c.grammar[i].pattern, i);
    for (std::size_t i = 0; i < c.sentence_patterns.size(); ++i) {
        const SentencePattern &p = c.sentence_patterns[i];
        append(c.pattern_index_by_level, p.level, i);
        if (p.lesson_no)
            c.pattern_index_by_lesson[{p.level, *p.lesson_no}].push_back(i);
        if (p.grammar_id)
            append(c.pattern_index_by_grammar_id, *p.grammar_id, i);
    }

    if (hanviet_rules && has_metadata(*hanviet_rules)) {
        TANVIRO_CORPUS_TRY(rules, loader::load_hv_rules(*hanviet_rules));
        c.hv_rules = std::move(rules);
    }
    return {};
}

// The open's steps after the lexicon: the passages, conversations and exam questions.
Result<void> load_after_lexicon(Corpus &c, sqlite3 *db)
{
    TANVIRO_CORPUS_TRY(reading, loader::load_reading_passages(db, c.load_warnings));
    TANVIRO_CORPUS_TRY(listening, loader::load_listening_passages(db, c.load_warnings));
    TANVIRO_CORPUS_TRY(conversations, loader::load_conversations(db, c.load_warnings));
    TANVIRO_CORPUS_TRY(exam, loader::load_exam_questions(db));
    c.reading_passages = std::move(reading);
    c.listening_passages = std::move(listening);
    c.conversations = std::move(conversations);
    c.exam_questions = std::move(exam);

    for (std::size_t i = 0; i < c.exam_questions.size(); ++i) {
        append(c.exam_index_by_level, c.exam_questions[i].level, i);
        append(c.exam_index_by_task, c.exam_questions[i].task, i);
    }
    return {};
}

// Hands each run of the vocabulary, as it is read, to the side thread, where the lexicon's forms
// are made while the rest is read; the sort waits for the last run.
class LexiconRuns final : public loader::Runs
{
public:
    LexiconRuns(SideThread &side, segment::Lexicon::Builder &builder, const std::vector<Vocab> &vocab)
        : m_side(side), m_builder(builder), m_vocab(vocab)
    {}

    // No run has been handed over yet, so the builder is still this thread's.
    void expecting(std::size_t entries) override { m_builder.reserve(entries); }
    void read(std::size_t first, std::size_t last) override
    {
        m_runs.push_back(m_side.hand([&builder = m_builder, entries = m_vocab.data(), first, last] {
            builder.add(entries, first, last);
        }));
    }
    // The runs handed over read the entries where they are now.
    void moving() override
    {
        for (const std::future<void> &run : m_runs)
            run.wait();
    }
    // The lexicon once every run is in; a run that failed fails it.
    std::future<segment::Lexicon> lexicon()
    {
        return m_side.hand([runs = std::move(m_runs), &builder = m_builder]() mutable {
            for (std::future<void> &run : runs)
                run.get();
            return builder.finish();
        });
    }

private:
    SideThread &m_side;
    segment::Lexicon::Builder &m_builder;
    const std::vector<Vocab> &m_vocab;
    std::vector<std::future<void>> m_runs;
};

} // namespace

Result<Corpus> Corpus::open(const fs::path &corpus_db, std::optional<fs::path> audio_dir,
                            const std::optional<fs::path> &hanviet_rules,
                            const std::optional<std::pair<fs::path, fs::path>> &images)
{
    std::optional<fs::path> assets_root;
    if (images)
        assets_root = images->second;
    return open_inner(corpus_db, std::move(audio_dir), std::move(assets_root), hanviet_rules, images);
}

Result<Corpus> Corpus::open_with(const CorpusPaths &paths)
{
    std::optional<std::pair<fs::path, fs::path>> images;
    if (paths.image_manifest && paths.assets_root)
        images.emplace(*paths.image_manifest, *paths.assets_root);
    return open_inner(paths.corpus_db, paths.audio_dir, paths.assets_root, paths.hanviet_rules, images);
}

Result<Corpus> Corpus::open_inner(const fs::path &corpus_db, std::optional<fs::path> audio_dir,
                                  std::optional<fs::path> assets_root,
                                  const std::optional<fs::path> &hanviet_rules,
                                  const std::optional<std::pair<fs::path, fs::path>> &images)
{
    Corpus c;
    // The vocabulary and the lexicon's forms are read on the side thread too, so they outlive it.
    segment::Lexicon::Builder lexicon_forms;
    TANVIRO_CORPUS_TRY(conn, open_read_only(corpus_db));
    sqlite3 *db = conn.get();
    // The picture manifest and the lexicon need nothing of the rest: they are made on a thread
    // beside this one while the rest loads here, the lexicon's forms as the vocabulary is read. A
    // failure before the place of one in the order drops it unseen; from its place on, its own
    // failure comes first.
    SideThread side;
    auto pictures = side.hand([&images]() -> Result<loader::ImageMap> {
        if (images && has_metadata(images->first))
            return loader::load_images(images->first, images->second);
        return loader::ImageMap{};
    });
    LexiconRuns runs(side, lexicon_forms, c.vocab);
    TANVIRO_CORPUS_TRY_VOID(loader::load_vocab(db, c.vocab, &runs));
    auto lexicon = runs.lexicon();
    TANVIRO_CORPUS_TRY_VOID(load_dictionary(c, db, hanviet_rules));
    TANVIRO_CORPUS_TRY(image_map, pictures.get());
    c.images = std::move(image_map);
    const Result<void> rest = load_after_lexicon(c, db);
    c.lexicon = lexicon.get();
    TANVIRO_CORPUS_TRY_VOID(rest);

    c.audio_dir = existing_directory(std::move(audio_dir));
    c.assets_root = existing_directory(std::move(assets_root));
    c.conn = std::move(conn);
    return c;
}

} // namespace tanviro::corpus
