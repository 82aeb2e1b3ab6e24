// The card records' own rules: which new cards may be inserted, and how a stored timestamp is read
// or reported when it cannot be.
#include "data/card_records.h"

#include "text/text.h"

#include <algorithm>
#include <array>
#include <string>

namespace tanviro {

namespace {

// Both the check in validate and the list in its message come from this array, so a type added
// here is accepted and named together. The size 3 is also part of accepted_list's parameter type
// and has to change with it.
constexpr std::array<std::string_view, 3> ITEM_TYPES = {"vocab", "kanji", "grammar"};

// ["vocab", "kanji", "grammar"]
std::string accepted_list(const std::array<std::string_view, 3> &texts)
{
    std::string list = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The separator goes before every element but the first, so none trails the last one.
        if (i > 0) {
            list += ", ";
        }
        list.append("\"").append(texts[i]).append("\"");
    }
    return list + "]";
}

} // namespace

std::optional<std::string> NewItem::validate() const
{
    // The comparison is exact, so "Vocab" or "vocab " with a trailing blank is refused.
    if (std::find(ITEM_TYPES.begin(), ITEM_TYPES.end(), item_type) == ITEM_TYPES.end()) {
        return "item_type `" + std::string(item_type) + "` không hợp lệ; phải là một trong " +
               accepted_list(ITEM_TYPES);
    }
    // Blankness is only tested; the key is not trimmed, so one with surrounding blanks passes as
    // it is.
    if (is_blank(item_key)) {
        return "item_key rỗng";
    }
    if (is_blank(term_display)) {
        return "term_display rỗng";
    }
    if (is_blank(level)) {
        return "level rỗng";
    }
    return std::nullopt;
}

VaultError loi_moc_thoi_gian(std::string_view column_label, std::string_view row, std::string_view raw)
{
    std::string message = "Mốc thời gian không đọc được ở ";
    message.append(column_label).append(" (dòng ").append(row).append("): ").append(quoted_literal(raw));
    message +=
        ". Dạng chuẩn là 'YYYY-MM-DD HH:MM:SS' theo giờ UTC; ISO-8601 (dấu 'T', giây lẻ, hậu tố 'Z' hoặc "
        "'+07:00') cũng đọc được. Giá trị này không được đoán thay, vì đoán sai một mốc thời gian là viết "
        "lại lịch ôn của thẻ.";
    return invalid(std::move(message));
}

Result<std::optional<UtcDateTime>> doc_moc_tuy_chon(std::string_view column_label, std::string_view row,
                                                    const std::optional<std::string> &stored)
{
    // Only NULL counts as no timestamp. An empty stored text is still a value and goes on to
    // parse_dt.
    if (!stored) {
        return std::optional<UtcDateTime>();
    }
    if (const auto moment = parse_dt(*stored)) {
        return std::optional<UtcDateTime>(*moment);
    }
    // The original text is passed on, so the message can quote exactly what is stored.
    return loi_moc_thoi_gian(column_label, row, *stored);
}

} // namespace tanviro
