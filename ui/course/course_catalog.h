#pragma once

#include "records/courses.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tanviro {

// The course books a course screen has loaded, for the book chips drawn
// from them. GUI thread only.
class CourseCatalog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The course screens' models are catalogs.")

public:
    explicit CourseCatalog(QObject *parent = nullptr);

    const std::vector<CourseSummaryDTO> &courses() const { return m_courses; }

Q_SIGNALS:
    void coursesChanged();

protected:
    void setCourses(std::vector<CourseSummaryDTO> courses);

private:
    std::vector<CourseSummaryDTO> m_courses;
};

} // namespace tanviro
