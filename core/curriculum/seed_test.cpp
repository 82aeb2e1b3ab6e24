/*
 * Checks the tab-separated lesson map from raw text to answered lookups: parsing in-memory texts,
 * finding a lesson by id or by written form, and loading the file that a plan names. outcome_text
 * turns a parse result into one string, so a single table can compare good maps and error messages
 * alike. The loading test writes its own files into a temporary folder and removes it at the end.
 */
#include "curriculum/seed.h"

#include "config/config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tanviro::curriculum {
namespace {

// A failed parse gives its message, a good one each entry as id:level/expression=lesson, with the
// join method in brackets if it has one. by_id is an ordered map, so the entries come by ascending
// id whatever the order of the rows.
std::string outcome_text(const Outcome<LessonMap> &map)
{
    if (!map) {
        return map.error().message();
    }
    std::string text;
    for (const auto &[id, entry] : map->by_id) {
        text += std::to_string(id) + ":" + entry.owner_level + "/" + entry.expression + "=" +
                std::to_string(entry.lesson) +
                (entry.join_method.empty() ? "" : "(" + entry.join_method + ")") + ";";
    }
    return text;
}

TEST(SeedMap, ParsesFileTextsOrNamesTheFault)
{
    const std::string prefix = "không đọc được bản đồ số bài: ";
    struct Case
    {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"minna_lesson\texpression\tx\towner_level\tvocab_id\n3\t日\t?\tN5\t7\n", "7:N5/日=3;"},
        {" vocab_id \texpression\towner_level\tminna_lesson\tjoin_method\r\n+12\t 水 \tN5\t-3\tid\r\r\n",
         "12:N5/水=-3(id);"},
        {"\xEF\xBB\xBFvocab_id\texpression\towner_level\tminna_lesson\n1\ta\tN5\t2", "1:N5/a=2;"},
        {"vocab_id\texpression\towner_level\tminna_lesson\n", ""},
        {"vocab_id\texpression\towner_level\tminna_lesson\n1\ta\tN5\t2\n1\tb\tN4\t3\n", "1:N4/b=3;"},
        {"", prefix + "tệp rỗng"},
        {"Vocab_id\texpression\towner_level\tminna_lesson\n", prefix + "thiếu cột `vocab_id`"},
        {"vocab_id\texpression\towner_level\n", prefix + "thiếu cột `minna_lesson`"},
        {"vocab_id\texpression\towner_level\tminna_lesson\n1\ta\tN5\t2\n\n  \n1\ta\n",
         prefix + "dòng 5 chỉ có 2 cột, cần ít nhất 4"},
        {"vocab_id\texpression\towner_level\tminna_lesson\n\ta\tN5\t2\n",
         prefix + "dòng 2: vocab_id `` không phải số"},
        {"vocab_id\texpression\towner_level\tminna_lesson\n - \ta\tN5\t2\n",
         prefix + "dòng 2: vocab_id ` - ` không phải số"},
        {"vocab_id\texpression\towner_level\tminna_lesson\n1\ta\tN5\t1.0\n",
         prefix + "dòng 2: minna_lesson `1.0` không phải số"},
        {"vocab_id\texpression\towner_level\tminna_lesson\n1\ta\tN5\t12a\n",
         prefix + "dòng 2: minna_lesson `12a` không phải số"},
        {"vocab_id\texpression\towner_level\tminna_lesson\n9223372036854775808\ta\tN5\t1\n",
         prefix + "dòng 2: vocab_id `9223372036854775808` không phải số"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(outcome_text(LessonMap::parse(c.text)), c.expected) << c.text;
    }
    // The lowest 64-bit value has no positive counterpart, so reading the digits first and
    // negating afterwards would reject it.
    EXPECT_EQ(seed::parse_integer("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
}

TEST(SeedMap, LookupPrefersTheOwnIdThenTheWrittenForm)
{
    // Id 3 comes twice, so by_id keeps only 火 at N4, while the fall-back still knows 水 at N5 as
    // lesson 9. 日本 has lessons 5 and 3, and the fall-back keeps 3.
    const auto map = LessonMap::parse("vocab_id\texpression\towner_level\tminna_lesson\n"
                                      "1\t日本\tN5\t5\n2\t日本\tN5\t3\n3\t水\tN5\t9\n3\t火\tN4\t8\n");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->lookup("N5", 1, "日本"), (SeedHit{5, true}));
    EXPECT_EQ(map->lookup("N5", 99, "日本"), (SeedHit{3, false}));
    EXPECT_EQ(map->lookup("N5", 3, "水"), (SeedHit{9, false})); // id 3 now says 火
    // Id 1 exists, but its owner level is N5, so it does not answer for N3.
    EXPECT_EQ(map->lookup("N3", 1, "日本"), std::nullopt);
    // The text has three N5 rows, but the second row of id 3 replaced one of them.
    EXPECT_EQ(map->rows_for_level("N5"), 2u);
    EXPECT_EQ(map->rows_for_level("N4"), 1u);
}

TEST(SeedMap, LoadsTheConfiguredFileOrSaysWhy)
{
    // The process id keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("seed_map_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "good.tsv") << "vocab_id\texpression\towner_level\tminna_lesson\n4\t本\tN5\t1\n";
    // The byte E9 opens a three-byte UTF-8 sequence, but a tab follows it, so the file is not
    // valid UTF-8.
    std::ofstream(dir / "latin1.tsv", std::ios::binary)
        << "vocab_id\texpression\towner_level\tminna_lesson\n4\t\xe9\tN5\t1\n";

    Config config;
    LevelCurriculum plan;
    // Without the seed setting the call succeeds and holds no map, which differs from a failed
    // load.
    EXPECT_FALSE(seed::load_seed_map(config, dir, plan).value().has_value());
    plan.vocab.seed = "lesson_map_file";
    EXPECT_EQ(seed::load_seed_map(config, dir, plan).error().message(),
              "không đọc được bản đồ số bài: seed = \"lesson_map_file\" nhưng thiếu seed_file");
    plan.vocab.seed_file = "good.tsv";
    const auto loaded = seed::load_seed_map(config, dir, plan);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.value()->lookup("N5", 4, "本"), (SeedHit{1, true}));

    plan.vocab.seed_file = "latin1.tsv";
    EXPECT_EQ(seed::load_seed_map(config, dir, plan).error().text,
              (dir / "latin1.tsv").string() + ": tệp không phải văn bản UTF-8 hợp lệ");
    plan.vocab.seed_file = "missing.tsv";
    EXPECT_EQ(seed::load_seed_map(config, dir, plan).error().text,
              (dir / "missing.tsv").string() + ": No such file or directory");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace tanviro::curriculum
