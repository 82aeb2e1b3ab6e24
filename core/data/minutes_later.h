// The end of a retry delay or a hold. Internal to the data layer.
#pragma once

#include "data/date_time.h"
#include "data/vault_error.h"

#include <cstdint>
#include <string_view>

namespace tanviro {

// `now` moved by whole minutes; an end outside the years 0000 to 9999 fails with the validation error
// "{what} {minutes} phút vượt ra ngoài các năm 0000–9999".
Result<UtcDateTime> minutes_later(const UtcDateTime &now, std::int64_t minutes, std::string_view what);

} // namespace tanviro
