// Fixtures of the learning-plan tests: a vault file in a temporary folder per test, small courses
// built as values, and a trigger that fails a write part-way.
#pragma once

#include "data/vault.h"
#include "data/vault_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tanviro::testing {

// A fresh vault file, removed with the fixture.
class VaultFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tanviro-plan-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        auto opened = Vault::open((m_folder / "vault.sqlite").string());
        ASSERT_TRUE(opened.ok()) << opened.error().message();
        m_vault.emplace(std::move(opened).value());
    }
    void TearDown() override
    {
        m_vault.reset();
        std::filesystem::remove_all(m_folder);
    }

    Vault &vault() { return *m_vault; }
    std::string path() const { return (m_folder / "vault.sqlite").string(); }

    // Makes every write of `table` whose item_key is `key` fail on this connection.
    void fail_writes_of(const std::string &table, const std::string &key)
    {
        for (const char *event : {"INSERT", "UPDATE"}) {
            exec(vault(), std::string("CREATE TEMP TRIGGER fail_") + event + "_" + table + " BEFORE " +
                              event + " ON " + table + " WHEN NEW.item_key = '" + key +
                              "' BEGIN SELECT RAISE(ABORT, 'planned failure'); END");
        }
    }

private:
    std::filesystem::path m_folder;
    std::optional<Vault> m_vault;
};

// A lesson item with a content hash derived from the key.
inline curriculum::LessonItem placed(curriculum::ItemType type, const std::string &key, std::uint32_t slot,
                                     curriculum::Role role = curriculum::Role::new_item)
{
    curriculum::LessonItem item;
    item.item = {type, key, type == curriculum::ItemType::vocab ? key + "-r" : ""};
    item.content_hash = "h-" + key;
    item.slot = slot;
    item.role = role;
    if (type != curriculum::ItemType::kanji) {
        item.corpus_id = static_cast<std::int64_t>(slot) + 100;
    }
    return item;
}

// A study lesson `no` holding new vocabulary items with the given keys.
inline curriculum::Lesson study_lesson(std::int64_t no, const std::vector<std::string> &vocab)
{
    curriculum::Lesson lesson;
    lesson.lesson_no = no;
    lesson.study_no = no;
    lesson.block_no = 1;
    lesson.title_vi = "Bài " + std::to_string(no);
    for (std::size_t i = 0; i < vocab.size(); ++i) {
        lesson.items.push_back(placed(curriculum::ItemType::vocab, vocab[i], static_cast<std::uint32_t>(i)));
    }
    return lesson;
}

inline curriculum::BuiltCourse course_of(const std::string &id, std::vector<curriculum::Lesson> lessons,
                                         const std::string &digest = "digest-1")
{
    curriculum::BuiltCourse course;
    course.course_id = id;
    course.level = "N5";
    course.title_vi = "Khoá " + id;
    course.lesson_count = static_cast<std::int64_t>(lessons.size());
    course.config_hash = "cfg";
    course.corpus_stamp = "stamp";
    course.build_digest = digest;
    course.coverage_note_vi = "ghi chú";
    course.lessons = std::move(lessons);
    return course;
}

// A card to insert, borrowing its texts.
inline NewItem new_card(std::string_view key, std::string_view type = "vocab")
{
    NewItem item;
    item.item_type = type;
    item.item_key = key;
    item.term_display = key;
    item.level = "N5";
    return item;
}

} // namespace tanviro::testing
