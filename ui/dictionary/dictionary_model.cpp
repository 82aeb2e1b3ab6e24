/*
 * Turns the query, type, level filter and selections into requests, and the replies into result
 * rows and pane values. Each search takes a number from m_searchGeneration, and runSearch drops
 * its reply when a newer number exists. An accepted reply replaces the lists and picks the first
 * item; refresh() then rebuilds the rows and, through refreshPane(), the detail values.
 * Collocations arrive on their own path into a cache keyed by word id, after which only the pane
 * is rebuilt.
 */
#include "dictionary/dictionary_model.h"

#include "api/tanviro_api.h"
#include "dictionary/dictionary_fetch.h"
#include "dictionary/dictionary_rows_model.h"
#include "dictionary/installed_services.h"
#include "kanji/kanji_detail_model.h"
#include "platform/time/clock.h"
#include "state/app_model.h"
#include "stores/study_store.h"
#include "study/card_speaker.h"

namespace tanviro {

namespace dictionary {
namespace {

constexpr float dictionarySpeechRate = 0.85f;

QVariantMap collocationValue(const CollocationDTO &collocation)
{
    return {{QStringLiteral("id"), collocation.id},
            {QStringLiteral("expression"), collocation.expression},
            {QStringLiteral("reading"), collocationReading(collocation)},
            {QStringLiteral("meaning"), collocation.meaningVi},
            {QStringLiteral("note"), collocation.contextNote.value_or(QString())}};
}

} // namespace
} // namespace dictionary

DictionaryModel::DictionaryModel(QObject *parent)
    : DictionaryModel(dictionary::installedApp(), dictionary::installedSpeaker(), parent)
{}

DictionaryModel::DictionaryModel(AppModel &app, CardSpeaker &speaker, QObject *parent)
    : QObject(parent), m_app(&app), m_speaker(speaker), m_rows(new DictionaryRowsModel(this))
{
    connect(&app, &AppModel::glossLangChanged, this, &DictionaryModel::refresh);
    connect(&app, &AppModel::selectedLevelChanged, this, &DictionaryModel::followLevel);
}

DictionaryModel::~DictionaryModel() = default;

void DictionaryModel::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
}

QString DictionaryModel::placeholderTitle() const
{
    switch (dictionary::modeOf(m_mode)) {
    case dictionary::Mode::vocab:
        return tr("Select a word to see details");
    case dictionary::Mode::kanji:
        return tr("Select a kanji to see details");
    case dictionary::Mode::grammar:
        break;
    }
    return tr("Select a grammar pattern to see details");
}

QString DictionaryModel::placeholderSymbol() const
{
    switch (dictionary::modeOf(m_mode)) {
    case dictionary::Mode::vocab:
        return QStringLiteral("character.book.closed");
    case dictionary::Mode::kanji:
        return QStringLiteral("character.ja");
    case dictionary::Mode::grammar:
        break;
    }
    return QStringLiteral("text.book.closed");
}

void DictionaryModel::appear()
{
    // Once a filter is set, later arrivals stop here; after "All" with an empty field the filter
    // is none again, so coming back lists the learner's level.
    if (m_levelFilter || !m_query.isEmpty() || !m_app)
        return;
    setLevelFilter(m_app->selectedLevel());
    search();
}

void DictionaryModel::followLevel()
{
    // Replaces even a filter picked by hand, as long as the field is empty; with text in the field
    // the filter stays.
    if (!m_query.isEmpty() || !m_app)
        return;
    setLevelFilter(m_app->selectedLevel());
    search();
}

void DictionaryModel::search()
{
    // QCoro tasks start at once and run on when their handle is dropped, so leaving this block
    // does not cancel the search.
    [[maybe_unused]] auto task = startSearch();
}

QCoro::Task<void> DictionaryModel::startSearch()
{
    const quint64 generation = ++m_searchGeneration; // a reply still on its way no longer applies
    // The number above has already moved on, so a pending reply cannot fill the lists just
    // emptied: a search holding 4 finds 5 and stops.
    if (dictionary::searchesNothing(m_query, m_levelFilter)) {
        clearLists();
        refresh();
        co_return;
    }
    auto searching = runSearch(generation, dictionary::modeOf(m_mode), m_query, m_levelFilter);
    co_await searching;
}

void DictionaryModel::clearQuery()
{
    setQuery(QString());
    if (!m_levelFilter && m_app)
        setLevelFilter(m_app->selectedLevel());
    search();
}

void DictionaryModel::chooseMode(int mode)
{
    // Raw numbers are compared: going from 2 to 7 counts as a change and searches again, though
    // both stand for grammar.
    if (m_mode == mode)
        return;
    m_mode = mode;
    // The rows now come from another list although no list was changed, so the version moves to
    // tell refresh() that these are different items.
    ++m_listVersion;
    Q_EMIT modeChanged();
    refresh();
    search();
}

void DictionaryModel::chooseLevel(const QString &level)
{
    setLevelFilter(level.isEmpty() ? std::nullopt : std::optional<QString>(level));
    search();
}

void DictionaryModel::setLevelFilter(const std::optional<QString> &level)
{
    if (m_levelFilter == level)
        return;
    m_levelFilter = level;
    Q_EMIT levelFilterChanged();
}

void DictionaryModel::selectRow(int row)
{
    if (row < 0)
        return;
    const auto at = static_cast<std::size_t>(row);
    switch (dictionary::modeOf(m_mode)) {
    case dictionary::Mode::vocab:
        if (at < m_vocab.size()) {
            const VocabDTO &word = m_vocab[at];
            m_selectedVocabId = word.id;
            // An empty reply counts as kept too, so a word without collocations is not asked about
            // on every click.
            if (!hasCollocationsOf(word.id)) {
                [[maybe_unused]] auto task = loadCollocations(word.id, word.expression);
            }
        }
        break;
    case dictionary::Mode::kanji:
        if (at < m_kanjiList.size())
            m_selectedKanjiCh = m_kanjiList[at].ch;
        break;
    case dictionary::Mode::grammar:
        if (at < m_grammar.size())
            m_selectedGrammarId = m_grammar[at].id;
        break;
    }
    refresh();
}

void DictionaryModel::speak(const QString &text)
{
    m_speaker.speak(text, dictionary::dictionarySpeechRate);
}

// Mode, query and level are passed by value because the members can change while the reply is
// awaited; the reply is then stored by the type that was asked for.
QCoro::Task<void> DictionaryModel::runSearch(quint64 generation, dictionary::Mode mode, QString query,
                                             std::optional<QString> level)
{
    QPointer<DictionaryModel> self(this);
    QPointer<AppModel> app = m_app;
    if (!app)
        co_return;
    TanviroAPI &api = app->api();
    if (mode == dictionary::Mode::vocab) {
        auto request = api.searchVocab(query, level, dictionary::vocabLimit, true);
        auto settling = dictionary::settled(std::move(request), "the word search failed:");
        std::optional<std::vector<VocabDTO>> words = co_await settling;
        // self is tested first: m_searchGeneration is read through this, which dangles if the page
        // was destroyed during the wait. The lists are left alone up to here, so the old results
        // stay visible while the request runs.
        if (!self || generation != m_searchGeneration)
            co_return;
        clearLists();
        m_vocab = words.value_or(std::vector<VocabDTO>());
        // An empty reply leaves the old id, which matches nothing in the emptied list.
        if (!m_vocab.empty())
            m_selectedVocabId = m_vocab.front().id;
        refresh();
        // The rows and pane are already up, so the word shows without waiting for its
        // collocations. Awaiting them here makes the task of startSearch() end only once they have
        // settled.
        if (!m_vocab.empty() && !hasCollocationsOf(m_vocab.front().id)) {
            auto loading = loadCollocations(m_vocab.front().id, m_vocab.front().expression);
            co_await loading;
        }
        co_return;
    }
    if (mode == dictionary::Mode::kanji) {
        auto request = api.searchKanji(query, level, dictionary::listLimit);
        auto settling = dictionary::settled(std::move(request), "the kanji search failed:");
        std::optional<std::vector<KanjiDTO>> kanji = co_await settling;
        if (!self || generation != m_searchGeneration)
            co_return;
        clearLists();
        m_kanjiList = kanji.value_or(std::vector<KanjiDTO>());
        m_selectedKanjiCh =
            m_kanjiList.empty() ? std::nullopt : std::optional<QString>(m_kanjiList.front().ch);
        refresh();
        co_return;
    }
    auto request = api.searchGrammar(query, level, dictionary::listLimit);
    auto settling = dictionary::settled(std::move(request), "the grammar search failed:");
    std::optional<std::vector<GrammarDTO>> points = co_await settling;
    if (!self || generation != m_searchGeneration)
        co_return;
    clearLists();
    m_grammar = points.value_or(std::vector<GrammarDTO>());
    m_selectedGrammarId = m_grammar.empty() ? std::nullopt : std::optional<qint64>(m_grammar.front().id);
    refresh();
}

// No generation number is needed: the reply is filed under the word's id, so it stays right
// whichever search is current, and refreshPane() shows it only if that word is selected. The
// expression is a copy because m_vocab may be replaced during the wait.
QCoro::Task<void> DictionaryModel::loadCollocations(qint64 wordId, QString expression)
{
    QPointer<DictionaryModel> self(this);
    QPointer<AppModel> app = m_app;
    if (!app)
        co_return;
    auto request =
        app->api().collocations(expression, std::nullopt, std::nullopt, dictionary::collocationLimit);
    auto settling = dictionary::settled(std::move(request), "the collocations failed:");
    std::optional<std::vector<CollocationDTO>> reply = co_await settling;
    // A failure is not kept: the word is asked for again when next selected.
    if (!self || !reply)
        co_return;
    m_collocationCache[wordId] = std::move(*reply);
    refreshPane();
}

void DictionaryModel::clearLists()
{
    m_vocab.clear();
    m_kanjiList.clear();
    m_grammar.clear();
    ++m_listVersion;
}

// Builds rows for the current type and finds the selected one by identity, not by position.
// rows.size() is read before the append, so it is the row's own index; with ids 5, 7, 7 and 7
// selected the first match wins and activeRow is 1. It stays -1 when nothing matches.
QList<dictionary::MasterRow> DictionaryModel::currentRows(int &activeRow) const
{
    const QString lang = m_app ? m_app->glossLang() : QStringLiteral("vi");
    QList<dictionary::MasterRow> rows;
    activeRow = -1;
    switch (dictionary::modeOf(m_mode)) {
    case dictionary::Mode::vocab:
        for (const VocabDTO &word : m_vocab) {
            if (m_selectedVocabId == word.id && activeRow < 0)
                activeRow = static_cast<int>(rows.size());
            rows.append(dictionary::vocabRow(word, lang));
        }
        break;
    case dictionary::Mode::kanji:
        for (const KanjiDTO &kanji : m_kanjiList) {
            if (m_selectedKanjiCh == kanji.ch && activeRow < 0)
                activeRow = static_cast<int>(rows.size());
            rows.append(dictionary::kanjiRow(kanji, lang));
        }
        break;
    case dictionary::Mode::grammar:
        for (const GrammarDTO &point : m_grammar) {
            if (m_selectedGrammarId == point.id && activeRow < 0)
                activeRow = static_cast<int>(rows.size());
            rows.append(dictionary::grammarRow(point, lang));
        }
        break;
    }
    return rows;
}

void DictionaryModel::refresh()
{
    int activeRow = -1;
    QList<dictionary::MasterRow> rows = currentRows(activeRow);
    // The last argument says whether the rows still list the same items. A reply takes the list
    // version from 1 to 2 while the rows show 1, giving false; a later language change finds 2 and
    // 2, giving true.
    m_rows->setRows(std::move(rows), activeRow, m_rowsVersion == m_listVersion);
    m_rowsVersion = m_listVersion;
    refreshPane();
}

void DictionaryModel::refreshPane()
{
    const QString lang = m_app ? m_app->glossLang() : QStringLiteral("vi");
    const QDateTime now = m_app ? m_app->clock().now() : QDateTime::currentDateTimeUtc();
    // Everything starts empty and only the current type fills its part, so values of the type left
    // behind are cleared below.
    Pane pane = EmptyPane;
    QVariantMap card;
    QVariantMap kanji;
    QString kanjiCh;
    QVariantList collocations;
    switch (dictionary::modeOf(m_mode)) {
    case dictionary::Mode::vocab:
        if (const auto shown =
                dictionary::shownIndex(m_vocab, m_selectedVocabId, [](const VocabDTO &w) { return w.id; })) {
            const VocabDTO &word = m_vocab[*shown];
            pane = WordPane;
            card = StudyStore::cardValue(dictionary::wordCard(word, lang, now));
            // find() is used rather than operator[], which would insert an empty entry and make
            // hasCollocationsOf() report a reply that never came.
            const auto cached = m_collocationCache.find(word.id);
            if (cached != m_collocationCache.end()) {
                for (const CollocationDTO &collocation : cached->second)
                    collocations.append(dictionary::collocationValue(collocation));
            }
        }
        break;
    case dictionary::Mode::kanji:
        if (const auto shown = dictionary::shownIndex(m_kanjiList, m_selectedKanjiCh,
                                                      [](const KanjiDTO &k) { return k.ch; })) {
            pane = KanjiPane;
            kanji = KanjiDetailModel::valueOf(m_kanjiList[*shown]);
            kanjiCh = m_kanjiList[*shown].ch;
        }
        break;
    case dictionary::Mode::grammar:
        if (const auto shown = dictionary::shownIndex(m_grammar, m_selectedGrammarId,
                                                      [](const GrammarDTO &g) { return g.id; })) {
            pane = GrammarPane;
            card = StudyStore::cardValue(dictionary::grammarCard(m_grammar[*shown], lang, now));
        }
        break;
    }
    // Each value is stored before its signal and announced only if it differs, so a refresh with
    // the same outcome wakes no binding. The pane goes last: a handler of paneChanged already
    // finds the card, kanji and collocations of the new item.
    if (card != m_card) {
        m_card = card;
        Q_EMIT cardChanged();
    }
    if (kanji != m_kanji) {
        m_kanji = kanji;
        Q_EMIT kanjiChanged();
    }
    if (kanjiCh != m_kanjiCh) {
        m_kanjiCh = kanjiCh;
        Q_EMIT kanjiChChanged();
    }
    if (collocations != m_collocationRows) {
        m_collocationRows = collocations;
        Q_EMIT collocationsChanged();
    }
    if (pane != m_pane) {
        m_pane = pane;
        Q_EMIT paneChanged();
    }
}

} // namespace tanviro
