// Reading an installed course back as a model value, and refreshing the cards' Sino-Vietnamese
// readings once per corpus stamp.
#include "data/course_rows.h"
#include "data/course_sql.h"
#include "data/transaction.h"
#include "data/vault.h"

namespace tanviro {

using namespace curriculum;

namespace {

// The parsed value, or the vault's validation error carrying the parse error's message.
template <typename E> Result<E> parsed(const Parsed<E> &value)
{
    if (!value) {
        return invalid(value.error().message());
    }
    return *value;
}

Result<LessonItem> to_lesson_item(const LessonItemRow &row)
{
    // The four stored names are parsed before the item is built, and the first one that is unknown
    // ends the conversion with its message. The rows keep these names as text, so this is where a
    // bad one is noticed.
    TANVIRO_TRY(item_type, parsed(item_type_from_str(row.item_type)));
    TANVIRO_TRY(tier, parsed(tier_from_str(row.tier)));
    TANVIRO_TRY(role, parsed(role_from_str(row.role)));
    TANVIRO_TRY(display_tier, parsed(display_tier_from_str(row.display_tier)));
    LessonItem item;
    item.corpus_id = row.corpus_id;
    item.item = ItemRef{item_type, row.item_key, row.disambiguator};
    item.content_hash = row.content_hash;
    item.slot = static_cast<std::uint32_t>(row.slot); // the low 32 bits
    item.display_tier = display_tier;
    item.tier = tier;
    item.role = role;
    return item;
}

} // namespace

Result<std::optional<BuiltCourse>> Vault::read_course(std::string_view course_id)
{
    // One read transaction, so that the three reads see one install.
    TANVIRO_TRY(transaction, Transaction::begin_read(m_db));
    // A course that is not installed is a successful read with an empty optional. Returning
    // without a commit loses nothing, since only reads have taken place.
    TANVIRO_TRY(row, course(course_id));
    if (!row) {
        return std::optional<BuiltCourse>();
    }
    TANVIRO_TRY(lesson_rows, lessons(course_id));
    TANVIRO_TRY(items, Statement::prepare(m_db, course_sql::COURSE_ITEMS));
    items.bind(1, DEFAULT_USER).bind(2, course_id);
    TANVIRO_TRY(item_rows, collect_rows<LessonItemRow>(items, row_to_lesson_item));

    BuiltCourse course;
    course.course_id = row->course_id;
    course.level = row->level;
    course.title_vi = row->title_vi;
    course.lesson_count = row->lesson_count;
    course.config_hash = row->config_hash;
    course.corpus_stamp = row->corpus_stamp;
    course.build_digest = row->build_digest;
    course.builder_version = row->builder_version;
    // A NULL note becomes an empty string, so the built course no longer shows which of the two
    // was stored.
    course.coverage_note_vi = row->coverage_note_vi.value_or("");
    for (const LessonRow &lesson_row : lesson_rows) {
        TANVIRO_TRY(kind, parsed(lesson_kind_from_str(lesson_row.kind)));
        Lesson lesson;
        lesson.study_no = lesson_row.study_no;
        lesson.title_vi = lesson_row.title_vi;
        lesson.lesson_no = lesson_row.lesson_no;
        lesson.block_no = lesson_row.block_no;
        lesson.kind = kind;
        course.lessons.push_back(std::move(lesson));
    }
    // Items join their lesson in the order of the query. The list of lessons is complete before
    // this loop and does not grow in it, so the pointer into it stays valid.
    for (const LessonItemRow &item_row : item_rows) {
        Lesson *owner = nullptr;
        for (Lesson &lesson : course.lessons) {
            if (lesson.lesson_no == item_row.lesson_no) {
                owner = &lesson;
                break;
            }
        }
        // An item whose lesson is missing fails the whole read; skipping it would return a course
        // that silently lacks content.
        if (owner == nullptr) {
            return invalid("curriculum_lesson_item trỏ tới bài " + std::to_string(item_row.lesson_no) +
                           " không có trong curriculum_lesson");
        }
        TANVIRO_TRY(item, to_lesson_item(item_row));
        owner->items.push_back(std::move(item));
    }
    TANVIRO_TRY_VOID(transaction.commit());
    return std::optional<BuiltCourse>(std::move(course));
}

Result<std::uint64_t> Vault::refresh_saved_han_viet(std::span<const HanVietEntry> entries,
                                                    std::string_view corpus_stamp)
{
    // One transaction: one disk sync for all entries, and a failure leaves nothing half done (the
    // stamp is then not written, so the next call does the work again).
    TANVIRO_TRY(transaction, Transaction::begin(m_db));
    TANVIRO_TRY(read_stamp, Statement::prepare(m_db, course_sql::READ_META));
    read_stamp.bind(1, course_sql::HANVIET_STAMP_KEY);
    TANVIRO_TRY(has_stamp, read_stamp.step());
    // An equal stamp means these readings were already applied, so the call ends with 0 without
    // touching a card. A different stamp, older or newer, or none at all leads to the full update.
    if (has_stamp) {
        TANVIRO_TRY(stamp, read_stamp.text(0));
        if (stamp == corpus_stamp) {
            // A SELECT that has returned a row stays active in SQLite until it is reset or runs to
            // its end, and would keep its read open past the commit.
            read_stamp.reset();
            TANVIRO_TRY_VOID(transaction.commit());
            return std::uint64_t{0};
        }
    }
    read_stamp.reset();

    std::uint64_t changed = 0;
    TANVIRO_TRY(update, Statement::prepare(m_db, course_sql::REFRESH_HANVIET));
    for (const HanVietEntry &entry : entries) {
        // The statement is prepared once and used for each entry. SQLite refuses new bindings on a
        // statement that has been stepped and not reset.
        update.reset();
        // An entry without a reading binds NULL, not an empty string. The views point into the
        // entry, which outlives the run.
        update.bind(1, entry.han_viet ? std::optional<std::string_view>(*entry.han_viet) : std::nullopt)
            .bind(2, std::string_view(entry.item_type))
            .bind(3, std::string_view(entry.item_key));
        TANVIRO_TRY_VOID(update.run());
        // Counts rows, not entries: an entry that changes no card adds 0.
        changed += static_cast<std::uint64_t>(update.changes());
    }

    // Written even when no card changed, so that the next call with the same stamp can skip the
    // loop.
    TANVIRO_TRY(write_stamp, Statement::prepare(m_db, course_sql::WRITE_META));
    write_stamp.bind(1, course_sql::HANVIET_STAMP_KEY).bind(2, corpus_stamp);
    TANVIRO_TRY_VOID(write_stamp.run());
    TANVIRO_TRY_VOID(transaction.commit());
    return changed;
}

} // namespace tanviro
