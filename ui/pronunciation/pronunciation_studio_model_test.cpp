/*
 * Drives the studio model against a real application state and checks the rows, marks, selection
 * and target after each step. Each test calls open(), which builds a new studio and hands it the
 * fixture's application state, so a seed set beforehand is taken at that moment. The helpers read
 * the rows through the model's public interface, and the expected ids rely on the bank's present
 * content and order.
 */
#include "pronunciation/pronunciation_studio_model.h"

#include "state/app_model_test_support.h"

namespace tanviro {
namespace {

// Owns the studio under test, while the base fixture supplies the application state it is attached
// to. The studio starts out null and exists only after open().
class Studio : public testing::AppModelFixture
{
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        makeModel();
    }
    void TearDown() override
    {
        // The studio goes before the base fixture is torn down, so it never outlives the
        // application state it is connected to.
        studio.reset();
        AppModelFixture::TearDown();
    }

    // A second call replaces the earlier studio, so references returned before it become invalid.
    PronunciationStudioModel &open()
    {
        studio = std::make_unique<PronunciationStudioModel>();
        studio->setApp(model.get());
        return *studio;
    }

    // Works only while ids run from 1 without gaps in bank order, so id 5 sits at position 4. The
    // at() call asserts on an id outside the bank in debug builds.
    static const PracticeItem &bank(int id) { return PracticeBank::items().at(id - 1); }
    static QString category(int position) { return PracticeBank::categories().at(position); }
    static QList<int> ids(const PronunciationStudioModel &s)
    {
        QList<int> list;
        for (const PracticeItem &item : s.filtered())
            list.append(item.id);
        return list;
    }
    // Reads the marks through data(), as a view would, so the rule that manual entry marks nothing
    // is covered too.
    static QList<bool> marks(const PronunciationStudioModel &s)
    {
        QList<bool> list;
        for (int row = 0; row < s.rowCount(); ++row)
            list.append(s.data(s.index(row), PronunciationStudioModel::MarkedRole).toBool());
        return list;
    }

    std::unique_ptr<PronunciationStudioModel> studio;
};

TEST_F(Studio, OpensOnAllWithTheFirstItem)
{
    PronunciationStudioModel &s = open();
    EXPECT_EQ(s.category(), "All");
    EXPECT_EQ(ids(s), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(s.selectedId(), 1);
    EXPECT_EQ(marks(s).indexOf(true), 0);
    EXPECT_EQ(marks(s).count(true), 1);
    EXPECT_EQ(s.targetKana(), bank(1).kana);
    EXPECT_EQ(s.targetKanji(), bank(1).kanji);
    EXPECT_EQ(s.tipText(), bank(1).tip);
    // Zero is an actual pitch number here, unlike the nullopt that manual entry gives.
    EXPECT_EQ(s.pitchNumber(), 0);
}

TEST_F(Studio, Chips)
{
    PronunciationStudioModel &s = open();
    // Item 11 belongs to the category chosen next, so the move to 8 shows that a selection already
    // inside the category is not kept.
    s.choose("11");
    // A category moves the selection to its first item, even from one of its own.
    s.chooseCategory(category(3)); // Pitch Accent
    EXPECT_EQ(ids(s), (QList<int>{8, 9, 10, 11}));
    EXPECT_EQ(s.selectedId(), 8);
    s.choose("10");
    // The category is unchanged this time, so no rows are rebuilt, yet the selection still returns
    // from 10 to 8.
    s.chooseCategory(category(3));
    EXPECT_EQ(s.selectedId(), 8);
    // Manual entry keeps the selection, lists nothing and marks nothing.
    s.chooseCategory("Manual entry");
    EXPECT_TRUE(s.manualEntry());
    EXPECT_EQ(s.count(), 0);
    EXPECT_EQ(s.selectedId(), 8);
    EXPECT_EQ(s.tipText(), std::nullopt);
    EXPECT_EQ(s.pitchNumber(), std::nullopt);
    EXPECT_EQ(s.meaning(), "");
    // All moves it to the bank's first item.
    s.chooseCategory("All");
    EXPECT_EQ(s.selectedId(), 1);
    EXPECT_EQ(s.count(), 13);
    // A category no item carries keeps the selection and lists nothing.
    s.choose("5");
    s.chooseCategory("Nobody's");
    EXPECT_EQ(s.count(), 0);
    EXPECT_EQ(s.selectedId(), 5);
    EXPECT_EQ(s.targetKana(), bank(5).kana) << "the card keeps the old selection";
}

TEST_F(Studio, ARowInManualEntryReturnsToAll)
{
    PronunciationStudioModel &s = open();
    s.chooseCategory("Manual entry");
    s.setCustomText("ねこ");
    s.choose("4");
    EXPECT_EQ(s.category(), "All");
    EXPECT_EQ(s.selectedId(), 4);
    // Item 4 sits at row 3 of the full list, which also shows that the rows came back after manual
    // entry had emptied them.
    EXPECT_EQ(marks(s).indexOf(true), 3);
    EXPECT_EQ(s.targetKana(), bank(4).kana);
}

TEST_F(Studio, TheManualTargetIsTrimmedOfSpacesAndTabsOnly)
{
    PronunciationStudioModel &s = open();
    s.chooseCategory("Manual entry");
    // The first case has an ideographic space (U+3000) in front and a tab behind, and both go. The
    // second loses its leading space but keeps both line breaks, and the third is trimmed to
    // nothing.
    const struct
    {
        QString typed;
        QString target;
    } cases[] = {
        {QStringLiteral("\u3000ねこ\t"), QStringLiteral("ねこ")},
        {QStringLiteral(" ね\nこ\n"), QStringLiteral("ね\nこ\n")},
        {QStringLiteral("  "), QString()},
    };
    for (const auto &c : cases) {
        s.setCustomText(c.typed);
        EXPECT_EQ(s.targetKana(), c.target) << c.typed.toStdString();
        EXPECT_EQ(s.targetKanji(), c.target) << c.typed.toStdString();
    }
}

TEST_F(Studio, Seeds)
{
    // The case of two spaces separates empty from blank: it is taken as a seed although its
    // trimmed target would be empty.
    const struct
    {
        const char *name;
        std::optional<QString> seed;
        bool taken;
    } cases[] = {
        {"absent", std::nullopt, false},
        {"empty", QString(), false},
        {"spaces", QStringLiteral("  "), true},
        {"a word", QStringLiteral("橋 "), true},
    };
    for (const auto &c : cases) {
        // Set before open(), so the studio meets the seed in setApp and not through the change
        // signal.
        model->setPronunciationSeed(c.seed);
        PronunciationStudioModel &s = open();
        EXPECT_EQ(s.manualEntry(), c.taken) << c.name;
        if (c.taken) {
            EXPECT_EQ(s.customText(), *c.seed) << c.name << ": the seed as it was";
            EXPECT_EQ(model->pronunciationSeed(), std::nullopt) << c.name;
        } else {
            EXPECT_EQ(model->pronunciationSeed(), c.seed) << c.name << ": left in place";
        }
        // An old studio left alive would take the next case's seed as soon as it is set, before
        // the new studio opens.
        studio.reset();
        model->setPronunciationSeed(std::nullopt);
    }
}

TEST_F(Studio, ASeedWhileShownIsTakenAtOnceAndOnlyOnce)
{
    PronunciationStudioModel &s = open();
    s.choose("9");
    // The studio is already attached here, so the seed arrives through the change signal.
    model->setPronunciationSeed(QStringLiteral("さくら"));
    EXPECT_TRUE(s.manualEntry());
    EXPECT_EQ(s.customText(), "さくら");
    EXPECT_EQ(s.targetKana(), "さくら");
    EXPECT_EQ(model->pronunciationSeed(), std::nullopt);
    // The learner edits; the clear that followed ran nothing more.
    s.setCustomText("さ");
    // Signals a change while no seed is present. The edited text has to survive, because
    // consumeSeed returns before it touches the category or the text.
    Q_EMIT model->pronunciationSeedChanged();
    EXPECT_EQ(s.customText(), "さ");
    // Taking a seed switches to manual entry but leaves the earlier selection of item 9 in place.
    EXPECT_EQ(s.selectedId(), 9);
}

} // namespace
} // namespace tanviro
