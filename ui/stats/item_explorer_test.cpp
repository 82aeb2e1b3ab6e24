/*
 * Tests the explorer in two layers. The plain tests build items by hand and check search, filter
 * and texts directly through the rules, with times given as numbers. The fixture tests write cards
 * through the core bridge, load them into a StatsModel and check what the explorer lists after
 * filters, searches and skill switches. There the fixture's clock sets both the cards' dates and
 * the time that "due" is measured against, so advancing it makes cards due without waiting.
 */
#include "bridge/core_bridge.h"
#include "records/sync.h"
#include "state/app_model_test_support.h"
#include "stats/explorer_rules.h"
#include "stats/item_explorer_model.h"
#include "stats/stats_model.h"
#include "stats/stats_rows.h"
#include "text/search_text.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::stats;
using namespace tanviro::testing;

namespace {

VaultItemState explorerItem(const QString &term, std::optional<QString> reading = std::nullopt,
                            std::optional<QString> meaning = std::nullopt)
{
    VaultItemState item;
    item.itemType = QStringLiteral("vocab");
    item.itemKey = term;
    item.termDisplay = term;
    item.reading = std::move(reading);
    item.meaningVi = std::move(meaning);
    item.level = QStringLiteral("N5");
    return item;
}

// Runs both sides as the model does, the item through explorerEntry and the typed text through
// searchQuery, with no state filter. The time of 0 plays no part, since only the due filter reads
// it.
bool explorerFinds(const VaultItemState &item, const QString &typed)
{
    return explorerKeeps(explorerEntry(item, 0), std::nullopt, searchQuery(typed), 0);
}

TEST(ItemExplorerSearch, TrimmedLowerCasedAndNotFolded)
{
    const VaultItemState word =
        explorerItem(QStringLiteral("Taberu"), QStringLiteral("たべる"), QStringLiteral("ăn cơm"));
    struct Case
    {
        const char16_t *typed;
        bool found;
    };
    // Blanks alone become an empty query, which keeps everything. Case is ignored but marks are
    // not, so "an" misses "ăn", and katakana does not find hiragana. Spaces and tabs at the ends
    // are trimmed while a line break stays in the query and spoils the match. A letter typed with
    // a separate combining breve matches the composed one.
    for (const Case &c :
         {Case{u" \t ", true}, Case{u"TABERU", true}, Case{u"tab", true}, Case{u"ĂN", true},
          Case{u"ăn", true}, Case{u"an", false}, Case{u"たべ", true}, Case{u"タベ", false},
          Case{u"\tcơm ", true}, Case{u"cơm\n", false}, Case{u"a\u0306n", true}, Case{u"A\u0306N", true}})
        EXPECT_EQ(explorerFinds(word, QString::fromUtf16(c.typed)), c.found)
            << QString::fromUtf16(c.typed).toStdString();
    EXPECT_TRUE(explorerFinds(explorerItem(QStringLiteral("ăn")), QStringLiteral("Ă")));
    EXPECT_TRUE(explorerFinds(explorerItem(QString::fromUtf16(u"a\u0306n")), QStringLiteral("ăn")))
        << "a term stored decomposed";
    EXPECT_FALSE(explorerFinds(explorerItem(QStringLiteral("食べる")), QStringLiteral("x")))
        << "absent fields are skipped";
}

TEST(ItemExplorerSearch, TheDueChipTakesEveryStateDueByNow)
{
    VaultItemState item = explorerItem(QStringLiteral("語"));
    item.fsrsState = 2;
    item.dueUnix = 1000;
    const ExplorerEntry entry = explorerEntry(item, 0);
    EXPECT_TRUE(explorerKeeps(entry, explorerDueFilter, QString(), 1000)) << "due exactly now";
    // Half a second before the due time is still too early, so fractions of a second count.
    EXPECT_FALSE(explorerKeeps(entry, explorerDueFilter, QString(), 999.5));
    EXPECT_TRUE(explorerKeeps(entry, 2, QString(), 0));
    // The item is long overdue at 5000, yet a plain state filter looks only at the state, and 2 is
    // not 0.
    EXPECT_FALSE(explorerKeeps(entry, 0, QString(), 5000));
}

TEST(ItemExplorerTexts, StatusTileFooterStabilityAndColour)
{
    struct Case
    {
        qint64 reps, lapses;
        double stability;
        const char *status, *footer, *stabilityText, *tint;
    };
    // One case for each branch: never reviewed, forgotten at least once, and reviewed without a
    // lapse. In the second, 2.25 is shown with one decimal as 2.3, and the lapses decide the
    // colour although there are reviews too.
    for (const Case &c : {Case{0, 0, 0, "New", "Not learned", "", "inkSubtle"},
                          Case{5, 2, 2.25, "2/5 wrong", "Reviewed 5×", "Stability 2.3d", "sakura"},
                          Case{3, 0, 12, "Reviewed 3 times", "Reviewed 3×", "Stability 12.0d", "matcha"}}) {
        VaultItemState item = explorerItem(QStringLiteral("語"));
        item.reps = c.reps;
        item.lapses = c.lapses;
        item.stability = c.stability;
        EXPECT_EQ(explorerStatus(item), c.status);
        EXPECT_EQ(explorerTileFooter(item), c.footer);
        EXPECT_EQ(explorerStability(item), c.stabilityText);
        EXPECT_EQ(explorerTint(item), c.tint);
    }
    EXPECT_EQ(explorerReading(explorerItem(QStringLiteral("すし"), QStringLiteral("すし"))), QString())
        << "a reading equal to the term is not repeated";
}

class ItemExplorerModelTest : public AppModelFixture
{
protected:
    // Stores cards that are reviewed, in state 2 and due in one day, so they are not due until the
    // clock is advanced. A failed assertion leaves only this helper, not the calling test.
    void learnMany(const QString &type, int count)
    {
        for (int i = 0; i < count; ++i) {
            CardSyncDTO state;
            state.itemKey = type + QStringLiteral(":%1").arg(i);
            state.stability = 3;
            state.difficulty = 5;
            state.fsrsState = 2;
            state.reps = 2;
            state.dueDate = clock.now().addDays(1);
            state.lastReview = clock.now().addDays(-1);
            state.updatedAt = clock.now().addDays(-1);
            ASSERT_TRUE(CoreBridge::vaultApply(type, QString::number(i), state));
        }
    }

    void TearDown() override
    {
        // Freed in order of use: the explorer reads the statistics, which were given the fixture's
        // model. Left to the destructor, both would outlive the fixture's own TearDown.
        explorer.reset();
        stats.reset();
        AppModelFixture::TearDown();
    }

    // The cards must be stored before this call, because the refresh loads them. The explorer is
    // attached before the refresh, so it fills through the statistics' signals as it would in use.
    // Selecting the skill comes last and settles whether rows or tiles are listed.
    void open(const QString &skill)
    {
        stats = std::make_unique<StatsModel>();
        stats->setApp(model.get());
        explorer = std::make_unique<ItemExplorerModel>();
        explorer->setStats(stats.get());
        run(stats->refresh());
        stats->selectSkill(skill);
    }

    std::unique_ptr<StatsModel> stats;
    std::unique_ptr<ItemExplorerModel> explorer;
};

TEST_F(ItemExplorerModelTest, FortyRowsOfFortyFiveWordsUnderAHeaderOfAll)
{
    makeModel();
    learnMany(QStringLiteral("vocab"), 45);
    open(QStringLiteral("vocab"));
    EXPECT_FALSE(explorer->tiles());
    EXPECT_EQ(explorer->rowCount(), 40);
    EXPECT_EQ(explorer->title(), "VAULT ITEMS (45/45)");
    // Row 39 is the last of the 40 listed, though five more words match.
    EXPECT_TRUE(explorer->data(explorer->index(39), ItemExplorerModel::LastRole).toBool());
    EXPECT_FALSE(explorer->data(explorer->index(38), ItemExplorerModel::LastRole).toBool());
    // Every stored card is in state 2, so filter 0 matches none; the total in the title still
    // counts all 45.
    stats->setSkillStateFilter(0);
    EXPECT_EQ(explorer->title(), "VAULT ITEMS (0/45)");
    EXPECT_EQ(explorer->rowCount(), 0);
}

TEST_F(ItemExplorerModelTest, SixtyTilesOfSeventyKanjiAndASkillSwitchClearsTheFilters)
{
    makeModel();
    learnMany(QStringLiteral("kanji"), 70);
    open(QStringLiteral("kanji"));
    EXPECT_TRUE(explorer->tiles());
    EXPECT_EQ(explorer->rowCount(), 60);
    EXPECT_EQ(explorer->matched(), 70);
    stats->setSkillStateFilter(explorerDueFilter);
    EXPECT_EQ(explorer->matched(), 0) << "due tomorrow";
    // Moving the clock does not relist by itself. Setting the search to a blank does, and since a
    // blank query keeps everything, only the new time can change the result.
    clock.advance(std::chrono::hours(48));
    stats->setSkillSearch(QStringLiteral(" "));
    EXPECT_EQ(explorer->matched(), 70) << "due by the time of the rebuild";
    // Choosing the skill that is already open must clear the filter as well.
    stats->selectSkill(QStringLiteral("kanji"));
    EXPECT_EQ(stats->skillStateFilter(), -1);
    EXPECT_EQ(explorer->matched(), 70);
}

// Cards graded through the scheduler: one never, one recalled twice, two
// forgotten at their last review. The card states read them as the vault's
// codes (Relearn after again, Study after a recall, nothing in Learning), the
// weak page's relearning figure counts the forgotten ones, and each state
// chip lists the cards its row counts.
TEST_F(ItemExplorerModelTest, AgainsCountAsRelearnAndEachStateChipListsItsRowsCards)
{
    makeModel();
    const QDateTime start = clock.now().addDays(-10);
    // Stores a new card and reviews it once per rating, three days apart from the start: two
    // ratings fall on days 0 and 3. Starting ten days back keeps these reviews in the past.
    const auto grade = [&](int id, std::initializer_list<Rating> ratings) {
        Card card;
        card.itemKey = QStringLiteral("vocab:%1").arg(id);
        card.expression = QStringLiteral("語%1").arg(id);
        card.meaning = QStringLiteral("từ %1").arg(id);
        card.level = QStringLiteral("N5");
        card.memory = MemoryState::fresh(start);
        ASSERT_TRUE(CoreBridge::vaultUpsert(card));
        int day = 0;
        for (const Rating rating : ratings)
            ASSERT_TRUE(CoreBridge::vaultReview(card, rating, start.addDays(3 * day++)));
    };
    // With no ratings the loop does not run, so this card stays new.
    grade(1, {});
    grade(2, {Rating::good, Rating::good});
    grade(3, {Rating::good, Rating::again});
    grade(4, {Rating::again});
    open(QStringLiteral("vocab"));

    QMap<QString, int> counted;
    for (const QVariant &row : stats->stateRows())
        counted[row.value<ShareRow>().label] = row.value<ShareRow>().count;
    // Card 1 is New and card 2 Study; cards 3 and 4 both ended on "again", which makes two in
    // Relearn.
    EXPECT_EQ(counted, (QMap<QString, int>{{"New", 1}, {"Learning", 0}, {"Relearn", 2}, {"Study", 1}}));
    EXPECT_EQ(stats->weakKpis().value(1).value<Kpi>().value, "2");
    for (const QVariant &chip : ItemExplorerModel::chips()) {
        const QString label = chip.toMap().value(QStringLiteral("label")).toString();
        // "All" and "Due" are not states and have no row to compare with, so they are passed over.
        if (!counted.contains(label))
            continue;
        stats->setSkillStateFilter(chip.toMap().value(QStringLiteral("value")).toInt());
        // "Learning" is compared too: its filter keeps nothing, which agrees with its count of 0.
        EXPECT_EQ(explorer->matched(), counted[label]) << label.toStdString();
    }
}

} // namespace
