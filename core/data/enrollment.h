// The learner's enrolment in an installed course, as the learning-plan store reads it.
#pragma once

#include <cstdint>
#include <string>

namespace tanviro {

struct EnrollmentRow
{
    std::string course_id;
    std::string enrolled_at; // as stored, "YYYY-MM-DD HH:MM:SS" UTC
    std::int64_t current_lesson = 0;
    std::string unlock_mode; // as stored, not validated
    bool active = false;     // true for any non-zero stored value
};

} // namespace tanviro
