#pragma once

#include "dictionary/dictionary_rules.h"
#include "records/dictionary.h"
#include "records/language_study.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <optional>
#include <vector>

namespace tanviro {

class AppModel;
class CardSpeaker;
class DictionaryRowsModel;

// The dictionary section's state: the query, the type searched (0 words,
// 1 kanji, any other value grammar points), the level filter, the lists of
// the last search (only the searched type's list is filled), one selection
// per type and the collocations of the words looked at; from them the
// result rows and what the detail pane shows. Searches start on Return, a
// chip, the type picker or the clear button, and by themselves when the page
// comes into view or the learner's level changes while the field is empty.
//
// Only the newest search applies its reply: an older one that ends later
// changes nothing. A failed search shows as an empty reply; a failed
// collocation fetch is not kept, so the word is asked for again when next
// selected. Nothing is stored beyond the page's life. GUI thread only;
// requests that outlive the page touch nothing.
class DictionaryModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("dictionary/dictionary_rows_model.h")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int mode READ mode NOTIFY modeChanged)
    // The level searched; empty for all levels.
    Q_PROPERTY(QString levelFilter READ levelFilterText NOTIFY levelFilterChanged)
    Q_PROPERTY(QStringList levels READ levels CONSTANT)
    Q_PROPERTY(tanviro::DictionaryRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(Pane pane READ pane NOTIFY paneChanged)
    // The shown word's or grammar point's card value (StudyStore::cardValue).
    Q_PROPERTY(QVariantMap card READ card NOTIFY cardChanged)
    // The shown kanji in wire form, and its character (the identity of its page).
    Q_PROPERTY(QVariantMap kanji READ kanji NOTIFY kanjiChanged)
    Q_PROPERTY(QString kanjiCh READ kanjiCh NOTIFY kanjiChChanged)
    // The shown word's collocations: id, expression, reading (empty when
    // absent or equal to the expression), meaning and note (empty when none).
    Q_PROPERTY(QVariantList collocations READ collocations NOTIFY collocationsChanged)
    Q_PROPERTY(QString placeholderTitle READ placeholderTitle NOTIFY modeChanged)
    Q_PROPERTY(QString placeholderSymbol READ placeholderSymbol NOTIFY modeChanged)

public:
    enum Pane { EmptyPane, WordPane, KanjiPane, GrammarPane };
    Q_ENUM(Pane)

    // On the screen environment the application installed.
    explicit DictionaryModel(QObject *parent = nullptr);
    // `app` and `speaker` must outlive the model.
    DictionaryModel(AppModel &app, CardSpeaker &speaker, QObject *parent = nullptr);
    ~DictionaryModel() override;

    const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    int mode() const { return m_mode; }
    const std::optional<QString> &levelFilter() const { return m_levelFilter; }
    QString levelFilterText() const { return m_levelFilter.value_or(QString()); }
    static QStringList levels() { return dictionary::levels(); }
    DictionaryRowsModel *rows() const { return m_rows; }
    Pane pane() const { return m_pane; }
    const QVariantMap &card() const { return m_card; }
    const QVariantMap &kanji() const { return m_kanji; }
    const QString &kanjiCh() const { return m_kanjiCh; }
    const QVariantList &collocations() const { return m_collocationRows; }
    QString placeholderTitle() const;
    QString placeholderSymbol() const;

    const std::vector<VocabDTO> &vocab() const { return m_vocab; }
    const std::vector<KanjiDTO> &kanjiList() const { return m_kanjiList; }
    const std::vector<GrammarDTO> &grammar() const { return m_grammar; }
    std::optional<qint64> selectedVocabId() const { return m_selectedVocabId; }
    std::optional<QString> selectedKanjiCh() const { return m_selectedKanjiCh; }
    std::optional<qint64> selectedGrammarId() const { return m_selectedGrammarId; }
    // Whether a reply of the word's collocations is kept.
    bool hasCollocationsOf(qint64 wordId) const { return m_collocationCache.count(wordId) > 0; }

    // The page came into view: with no filter and an empty field, lists the
    // learner's level.
    Q_INVOKABLE void appear();
    // Return in the field: searches the type, query and level as they are
    // (an empty field with all levels only empties the lists).
    Q_INVOKABLE void search();
    // The field's clear button: empties the field, takes the learner's level
    // when there is no filter, and searches.
    Q_INVOKABLE void clearQuery();
    // A new type in the picker searches it; the type already chosen does nothing.
    Q_INVOKABLE void chooseMode(int mode);
    // A level chip; empty text for "All".
    Q_INVOKABLE void chooseLevel(const QString &level);
    // A click on a row of the result list.
    Q_INVOKABLE void selectRow(int row);
    // A collocation's listen button.
    Q_INVOKABLE void speak(const QString &text);

    // search() as a task that ends when the search (and the first word's
    // collocations) did, for tests.
    QCoro::Task<void> startSearch();

Q_SIGNALS:
    void queryChanged();
    void modeChanged();
    void levelFilterChanged();
    void paneChanged();
    void cardChanged();
    void kanjiChanged();
    void kanjiChChanged();
    void collocationsChanged();

private:
    QCoro::Task<void> runSearch(quint64 generation, dictionary::Mode mode, QString query,
                                std::optional<QString> level);
    QCoro::Task<void> loadCollocations(qint64 wordId, QString expression);
    void setLevelFilter(const std::optional<QString> &level);
    void followLevel();
    // Empties the three lists (not the selections or the collocations).
    void clearLists();
    // Works the rows and the detail pane out again from the state.
    void refresh();
    QList<dictionary::MasterRow> currentRows(int &activeRow) const;
    void refreshPane();

    QPointer<AppModel> m_app;
    CardSpeaker &m_speaker;
    DictionaryRowsModel *m_rows = nullptr;

    QString m_query;
    int m_mode = 0;
    std::optional<QString> m_levelFilter;
    std::vector<VocabDTO> m_vocab;
    std::vector<KanjiDTO> m_kanjiList;
    std::vector<GrammarDTO> m_grammar;
    std::optional<qint64> m_selectedVocabId;
    std::optional<QString> m_selectedKanjiCh;
    std::optional<qint64> m_selectedGrammarId;
    std::map<qint64, std::vector<CollocationDTO>> m_collocationCache; // replies only
    quint64 m_searchGeneration = 0; // only the newest search applies its reply
    quint64 m_listVersion = 0;      // bumped whenever the listed items change
    quint64 m_rowsVersion = 0;      // the list version the rows show

    Pane m_pane = EmptyPane;
    QVariantMap m_card;
    QVariantMap m_kanji;
    QString m_kanjiCh;
    QVariantList m_collocationRows;
};

} // namespace tanviro
