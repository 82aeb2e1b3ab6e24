/*
 * Stores the course list and signals coursesChanged only when the new list differs from the stored
 * one.
 */
#include "course/course_catalog.h"

namespace tanviro {

CourseCatalog::CourseCatalog(QObject *parent) : QObject(parent) {}

void CourseCatalog::setCourses(std::vector<CourseSummaryDTO> courses)
{
    if (m_courses == courses)
        return;
    m_courses = std::move(courses);
    Q_EMIT coursesChanged();
}

} // namespace tanviro
