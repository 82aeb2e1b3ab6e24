// The English messages of the C interface, byte for byte as callers compare them.
#pragma once

#include <string_view>

namespace tanviro::ffi::messages {

// The tests compare this wording as literal text, so a change here has to be made there too.
inline constexpr std::string_view kRatingOutOfRange = "Rating must be between 1 and 4";
inline constexpr std::string_view kInvalidDbPath = "Invalid db_path pointer";
// Ends in a blank because tanviro_init_db appends the error's own text directly.
inline constexpr std::string_view kFailedToOpenVault = "Failed to open vault: ";
inline constexpr std::string_view kItemTypeOrKeyNull = "item_type/item_key null";
// The dash is U+2014, not a hyphen, so a caller comparing the text must use the same character.
inline constexpr std::string_view kVaultNotInitialized =
    "Vault not initialized \u2014 call tanviro_init_db first";
inline constexpr std::string_view kInvalidStateJson = "invalid state_json";
inline constexpr std::string_view kInvalidBatchJson = "invalid batch_json";
// Ends in a colon and a blank, like kFailedToOpenVault, leaving room for a detail behind it.
inline constexpr std::string_view kAutoUpsert = "auto-upsert: ";
inline constexpr std::string_view kItemVanished = "item vanished after upsert";
inline constexpr std::string_view kSaveNewItem = "save_new_item: ";
inline constexpr std::string_view kExpressionOrReadingNull = "expression/reading null";
// Covers an absent tag text as well as a malformed one.
inline constexpr std::string_view kInvalidPosJson = "invalid pos_json";
inline constexpr std::string_view kDatabaseInitialized = "Database initialized successfully";

} // namespace tanviro::ffi::messages
