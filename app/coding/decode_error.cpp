/*
 * Builds decode errors and extends their path outward as they pass up through the enclosing
 * values.
 */
#include "coding/decode_error.h"

namespace tanviro {

namespace {

std::string describe(const std::string &problem, const std::string &path)
{
    if (path.empty())
        return problem;
    return "at \"" + path + "\": " + problem;
}

} // namespace

// The base is initialised first, so describe reads both strings before they are moved from.
RecordDecodeError::RecordDecodeError(std::string problem, std::string path)
    : std::runtime_error(describe(problem, path)), m_problem(std::move(problem)), m_path(std::move(path))
{}

RecordDecodeError RecordDecodeError::inside(const std::string &outer) const
{
    // "[2].id" inside "questions" gives "questions[2].id"; "id" inside "card" gives "card.id".
    std::string joined = outer;
    if (!m_path.empty())
        joined += (m_path.front() == '[' ? "" : ".") + m_path;
    return RecordDecodeError(m_problem, joined);
}

} // namespace tanviro
