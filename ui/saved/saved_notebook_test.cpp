/*
 * Checks the saved notebook on two levels: the rule functions on a fixed list of four items, and
 * the list model on an app model and its store. The model tests change the store, then compare
 * rows, detail and highlight, counting row signals with spies or replaying them in a MirrorView.
 * Rows run newest first, so the order of the toggles and the dates given by notebookRecords()
 * decide which row an expectation names.
 */
#include "saved/saved_notebook_model.h"
#include "saved/saved_notebook_rules.h"

#include "dictionary/dictionary_test_support.h"
#include "state/app_model_test_support.h"
#include "stores/saved_items_store.h"
#include "study/study_session_host.h"

#include <QSignalSpy>

#include <functional>

namespace tanviro {
namespace {

SavedItem savedOf(SavedKind kind, const QString &key, const QString &title = QString(),
                  const QString &subtitle = QString())
{
    SavedItem item;
    item.kind = kind;
    item.key = key;
    item.title = title.isEmpty() ? key : title;
    item.subtitle = subtitle;
    return item;
}

const QList<SavedItem> notebookItems{savedOf(SavedKind::kanji, "日"), savedOf(SavedKind::vocab, "本"),
                                     savedOf(SavedKind::vocab, "水"), savedOf(SavedKind::grammar, "は")};

TEST(SavedNotebookRules, ChipCountsAndItemsIgnoreTheChosenChip)
{
    const auto counts = savedChipCounts(notebookItems);
    // All four items, then two vocab, one kanji and one grammar: the chips' order is not that of
    // the items, which start with a kanji.
    EXPECT_EQ(counts, (std::array<int, savedChipCount>{4, 2, 1, 1}));
    // Chip 9 stands for no kind and so falls back to the whole list, as 0 does.
    const QList<std::pair<int, QStringList>> cases{{0, {"kanji:日", "vocab:本", "vocab:水", "grammar:は"}},
                                                   {1, {"vocab:本", "vocab:水"}},
                                                   {2, {"kanji:日"}},
                                                   {3, {"grammar:は"}},
                                                   {9, {"kanji:日", "vocab:本", "vocab:水", "grammar:は"}}};
    for (const auto &[chip, ids] : cases) {
        QStringList shown;
        for (const auto &item : savedItemsOfChip(notebookItems, chip))
            shown.append(item.id());
        EXPECT_EQ(shown, ids) << chip;
    }
}

TEST(SavedNotebookRules, DetailFallsBackToTheFirstShownItemHighlightedOnlyWhileNothingIsChosen)
{
    const auto vocab = savedItemsOfChip(notebookItems, 1);
    struct Case
    {
        QList<SavedItem> shown;
        QString chosen;
        int detailRow;
        int highlightedRow;
    };
    // A choice that is not shown still gives detail row 0 but highlight -1, so the list does not
    // mark an item nobody chose. An empty list gives -1 for both even with a choice, because
    // emptiness is tested first.
    const QList<Case> cases{{notebookItems, "", 0, 0}, // nothing chosen: the first row is marked
                            {notebookItems, "vocab:水", 2, 2},
                            {vocab, "kanji:日", 0, -1},   // chosen item of another kind
                            {vocab, "vocab:gone", 0, -1}, // after Unsave
                            {{}, "vocab:本", -1, -1}};
    for (const auto &c : cases) {
        const auto detail = savedDetailOf(c.shown, c.chosen);
        EXPECT_EQ(detail.detailRow, c.detailRow) << c.chosen.toStdString();
        EXPECT_EQ(detail.highlightedRow, c.highlightedRow) << c.chosen.toStdString();
    }
}

TEST(SavedNotebookRules, SubtitleLineIsHiddenWhenItEqualsTheTitle)
{
    EXPECT_EQ(savedSubtitleLine(savedOf(SavedKind::vocab, "水", "水", "水")), QString());
    EXPECT_EQ(savedSubtitleLine(savedOf(SavedKind::vocab, "水", "水", "みず")), "みず");
}

TEST(SavedNotebookRules, RapidCardsFollowTheShownOrderAllDueNowAndNeverReviewed)
{
    const QDateTime now = QDateTime::fromString("2026-03-01T08:15:30Z", Qt::ISODate);
    const QList<std::pair<int, QStringList>> cases{{0, {"kanji:日", "vocab:本", "vocab:水", "grammar:は"}},
                                                   {1, {"vocab:本", "vocab:水"}},
                                                   {3, {"grammar:は"}}};
    for (const auto &[chip, keys] : cases) {
        QStringList shown;
        for (const Card &card : savedRapidCards(savedItemsOfChip(notebookItems, chip), now)) {
            shown.append(card.itemKey);
            EXPECT_EQ(card.memory.due, now) << card.itemKey.toStdString();
            EXPECT_FALSE(card.memory.isReviewed()) << card.itemKey.toStdString();
            EXPECT_EQ(card.memory.reps, 0);
        }
        EXPECT_EQ(shown, keys) << chip;
    }
}

class SavedNotebook : public testing::AppModelFixture
{
};

TEST_F(SavedNotebook, StoreChangesBecomeRowSignalsNeverAReset)
{
    auto &app = makeModel();
    auto &store = app.savedItems();
    store.toggle(SavedKind::vocab, "本", "本", "ほん", "sách", "N5");
    // Saved after 本, so 日 takes row 0 and 本, selected below, stands in row 1.
    store.toggle(SavedKind::kanji, "日", "日", "", "ngày", "N5");

    SavedNotebookModel notebook;
    notebook.setApp(&app);
    ASSERT_EQ(notebook.rowCount(), 2);
    notebook.select("vocab:本");
    EXPECT_EQ(notebook.highlightedRow(), 1);

    // The spies start after setApp() and select(), so they count only what the later changes
    // cause.
    QSignalSpy inserted(&notebook, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&notebook, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&notebook, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&notebook, &QAbstractItemModel::modelReset);

    // The new item takes row 0 and pushes 日 to row 1 and 本 to row 2.
    store.toggle(SavedKind::grammar, "は", "は", "", "chủ đề", "N5");
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(notebook.highlightedRow(), 2); // the chosen item keeps its highlight
    // The rows below the new one are told their new numbers, which name them.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 1);
    EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), 2);
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{SavedNotebookModel::IndexRole});
    EXPECT_EQ(notebook.data(notebook.index(2), SavedNotebookModel::IndexRole), 2);
    changed.clear();

    // The blanks and the line break around the note are gone when it is read back, and only row 2,
    // where 本 now stands, is signalled.
    store.setNote("vocab:本", "  một quyển sách \n");
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 2);
    EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), 2);
    EXPECT_EQ(notebook.detailItem().value("note"), "một quyển sách");

    notebook.setNote("vocab:gone", "x"); // an id the store no longer holds
    changed.clear();
    store.remove("kanji:日");
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 1);
    ASSERT_EQ(changed.size(), 1); // the row below moved up
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 1);
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(reset.size(), 0);

    // A run of items merged at once arrives as one insert.
    inserted.clear();
    // The date in 2100 makes both items newer than those toggled above, so they stand together at
    // the top and can form one run.
    std::vector<SavedItemDTO> pulled;
    for (const QString &key : {QStringLiteral("水"), QStringLiteral("火")})
        pulled.push_back(SavedItemDTO{"vocab:" + key, "vocab", key, key, QString(), QString(), "N5",
                                      std::nullopt, QDateTime(QDate(2100, 1, 1), QTime(8, 0), Qt::UTC)});
    store.merge(pulled);
    ASSERT_EQ(notebook.rowCount(), 4);
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][2].toInt() - inserted[0][1].toInt(), 1);
    EXPECT_EQ(reset.size(), 0);
    EXPECT_EQ(notebook.detailItem().value("id"), "vocab:本"); // still the chosen one
    // Takes the list back to は and 本, the two items that the count under All expects at the end.
    store.remove("vocab:水");
    store.remove("vocab:火");

    notebook.setChip(3); // the chosen item is not shown: the first one, unmarked
    EXPECT_EQ(notebook.detailItem().value("id"), "grammar:は");
    EXPECT_EQ(notebook.highlightedRow(), -1);
    EXPECT_EQ(notebook.chosenId(), "vocab:本");
    EXPECT_EQ(notebook.chips()[0].toMap().value("count"), 2);
}

// The ids of the rows as a view following the row signals sees them, asked
// for at each signal, and the signals it took.
struct MirrorView
{
    // Connects first, then reads the starting rows. The lambdas keep `this`, so the view must stay
    // in place while the model can still emit.
    explicit MirrorView(SavedNotebookModel &model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this, &model](auto, int first, int last) {
            ids.remove(first, last - first + 1);
            // Compared at the signal itself, not after the update: a row count that is wrong
            // midway leaves `consistent` false for good, even if the final list is right.
            consistent = consistent && model.rowCount() == ids.size();
            ++removed;
        });
        QObject::connect(
            &model, &QAbstractItemModel::rowsInserted, [this, &model](auto, int first, int last) {
                // Going upwards from `first` puts each id at its final place in the mirror. The
                // ids are read through data() while the model may still be in the middle of its
                // update.
                for (int row = first; row <= last; ++row)
                    ids.insert(row, model.data(model.index(row), SavedNotebookModel::IdRole).toString());
                consistent = consistent && model.rowCount() == ids.size();
                ++inserted;
            });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
        for (int row = 0; row < model.rowCount(); ++row)
            ids.append(model.data(model.index(row), SavedNotebookModel::IdRole).toString());
    }
    QStringList ids;
    bool consistent = true;
    int removed = 0;
    int inserted = 0;
    int resets = 0;
};

QStringList shownIds(const SavedNotebookModel &model)
{
    QStringList ids;
    for (const SavedItem &item : model.shown())
        ids.append(item.id());
    return ids;
}

// Words 0 to count - 1 saved a second apart (the newest first in the list).
std::vector<SavedItemDTO> notebookRecords(int count, const std::function<bool(int)> &holds,
                                          const std::function<bool(int)> &noted)
{
    const QDateTime base(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);
    std::vector<SavedItemDTO> records;
    for (int i = 0; i < count; ++i) {
        // Skipped numbers keep their own second, so records from separate calls interleave by
        // number once merged.
        if (holds(i))
            records.push_back(SavedItemDTO{QStringLiteral("vocab:%1").arg(i), "vocab", QString::number(i),
                                           QString::number(i), QString(), QString(), "N5",
                                           noted(i) ? std::optional<QString>("ghi chú") : std::nullopt,
                                           base.addSecs(i)});
    }
    return records;
}

// Runs of rows gone and runs of new items between the rows that stay, and
// rows whose item changed, all in one update: a view that follows the row
// signals ends with the store's list, with one signal per run.
TEST_F(SavedNotebook, ManyRunsOfChangesArriveAsRowSignalsAViewCanFollow)
{
    auto &app = makeModel();
    auto &store = app.savedItems();
    const auto records = [](const std::function<bool(int)> &holds, const std::function<bool(int)> &noted) {
        return notebookRecords(30, holds, noted);
    };
    store.claim(QStringLiteral("a@example.vn"));
    // The first account holds the 20 numbers not divisible by 3; the second gets the 15 even ones.
    store.merge(records([](int i) { return i % 3 != 0; }, [](int) { return false; }));
    store.claim(QStringLiteral("b@example.vn"));
    store.merge(records([](int i) { return i % 2 == 0; }, [](int) { return false; }));

    SavedNotebookModel notebook;
    notebook.setApp(&app);
    MirrorView view(notebook);

    // Ten rows stay: the even numbers not divisible by 3, such as 28, 26 and 22. Between 26 and 22
    // the old 24 goes while 25 and 23 arrive, which makes one removed run and one inserted run. In
    // all, 15 - 5 + 10 = 20 rows.
    store.claim(QStringLiteral("a@example.vn")); // b's even items give way to a's
    EXPECT_TRUE(view.consistent);
    EXPECT_EQ(view.ids, shownIds(notebook));
    EXPECT_EQ(notebook.rowCount(), 20);
    EXPECT_EQ(view.inserted, 6); // 29; 25 and 23; 19 and 17; 13 and 11; 7 and 5; 1
    EXPECT_EQ(view.removed, 5);  // 24, 18, 12, 6, 0

    // New items between every two rows, and notes that replace the note-less
    // items 26, 16, 11 and 1 where they stand.
    QSignalSpy changed(&notebook, &QAbstractItemModel::dataChanged);
    view.inserted = 0;
    // The multiples of 3 are new: 27 goes between 28 and 26, 24 between 25 and 23, and so on down
    // to 0 below 1, ten runs of one row. Of these, 6 and 21 carry a note too, but they arrive as
    // inserts and so are not among the changed rows.
    store.merge(records([](int i) { return i % 3 == 0 || i % 5 == 1; }, [](int i) { return i % 5 == 1; }));
    EXPECT_TRUE(view.consistent);
    EXPECT_EQ(view.ids, shownIds(notebook));
    EXPECT_EQ(notebook.rowCount(), 30);
    EXPECT_EQ(view.inserted, 10);
    EXPECT_EQ(view.resets, 0);
    QStringList noted;
    for (const QList<QVariant> &signal : std::as_const(changed)) {
        // An empty role list means that every role may have changed, which is how a replaced item
        // is signalled. Rows that only moved name IndexRole and are skipped.
        if (signal[2].value<QList<int>>().isEmpty())
            noted.append(
                notebook.data(signal[0].value<QModelIndex>(), SavedNotebookModel::IdRole).toString());
    }
    EXPECT_EQ(noted, (QStringList{"vocab:26", "vocab:16", "vocab:11", "vocab:1"}));
    EXPECT_EQ(notebook.detailItem().value("id"), "vocab:29");
}

// More runs than views take one by one: the part between the rows that stay
// at both ends is replaced whole, still without a reset.
TEST_F(SavedNotebook, AFlurryOfRunsReplacesTheChangedPartWhole)
{
    auto &app = makeModel();
    auto &store = app.savedItems();
    // Gives 4 * 64 + 10 = 266 possible records, numbered 0 to 265.
    const int count = 4 * int(SavedNotebookModel::maxRowSteps) + 10;
    const auto none = [](int) { return false; };
    // Holds the even numbers plus 1 and 3: 133 + 2 = 135 rows, from 264 at the top to 4, 3, 2, 1,
    // 0 at the bottom.
    store.merge(notebookRecords(
        count, [](int i) { return i % 2 == 0 || i < 5; }, none));

    SavedNotebookModel notebook;
    notebook.setApp(&app);
    MirrorView view(notebook);
    // Adds the odd numbers 5 to 259, each between two even rows: 128 runs of one row, past the
    // limit of 64. Rows 264, 262 and 260 at the top and 4 to 0 at the bottom stay; the 127 rows
    // between go in one step and 255 come in another. That leaves 135 + 128 = 263 rows, without
    // 265, 263 and 261.
    store.merge(notebookRecords(
        count, [count](int i) { return i % 2 == 1 && i < count - 5; }, none));
    EXPECT_TRUE(view.consistent);
    EXPECT_EQ(view.ids, shownIds(notebook));
    EXPECT_EQ(notebook.rowCount(), count - 3); // all but the three newest odd ones
    EXPECT_EQ(view.inserted, 1);
    EXPECT_EQ(view.removed, 1);
    EXPECT_EQ(view.resets, 0);
}

TEST_F(SavedNotebook, DetailIsTheShownItemsCardAndSpeechGoesToTheSpeaker)
{
    auto &app = makeModel();
    app.savedItems().toggle(SavedKind::grammar, "は", "は", "", "chủ đề", "");
    app.savedItems().toggle(SavedKind::vocab, "本", "本", "ほん", "sách", "N4");
    testing::DictionarySpeaker speaker;
    const StudySessionHost::Environment before = StudySessionHost::environment();
    // Only the speaker is replaced, in a copy of the current environment, so its other parts stay
    // as they were.
    StudySessionHost::Environment recording = before;
    recording.speaker = &speaker;
    StudySessionHost::setEnvironment(recording);

    SavedNotebookModel notebook;
    notebook.setApp(&app);
    QVariantMap card = notebook.detailCard();
    EXPECT_EQ(card.value("itemKey"), "vocab:本");
    EXPECT_EQ(card.value("expression"), "本");
    EXPECT_EQ(card.value("reading"), "ほん");
    EXPECT_EQ(card.value("level"), "N4");
    notebook.select("grammar:は");
    card = notebook.detailCard();
    EXPECT_EQ(card.value("kind"), "grammar");
    EXPECT_EQ(card.value("level"), "N5"); // saved with no level
    // The fallback level belongs to the card alone; the item's own map keeps the empty one.
    EXPECT_EQ(notebook.detailItem().value("level"), "");
    EXPECT_EQ(notebook.rapidDeck().count(), 2);

    notebook.speak("本");
    notebook.speak(""); // nothing to say
    EXPECT_EQ(speaker.spoken, QStringList{"本"});
    EXPECT_EQ(speaker.rates, QList<float>{0.85f});
    // The speaker is a local, so the shared environment must stop pointing to it before the test
    // ends.
    StudySessionHost::setEnvironment(before);

    app.savedItems().remove("grammar:は");
    app.savedItems().remove("vocab:本");
    EXPECT_TRUE(notebook.detailCard().isEmpty());
    EXPECT_EQ(notebook.rapidDeck().count(), 0);
}

} // namespace
} // namespace tanviro
