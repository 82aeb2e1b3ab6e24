#pragma once

#include <stdexcept>
#include <string>

namespace tanviro {

// A value that has no JSON form in the record's coding: a number that is not
// finite, a date that is invalid or, written as text, outside the years 1 to
// 9999. Thrown while a body is encoded, so nothing is sent or stored. path()
// says where ("local_card_updates[0].stability"); what() joins both.
class RecordEncodeError : public std::runtime_error
{
public:
    explicit RecordEncodeError(std::string problem, std::string path = {})
        : std::runtime_error(path.empty() ? problem : "at \"" + path + "\": " + problem),
          m_problem(std::move(problem)), m_path(std::move(path))
    {}

    const std::string &problem() const { return m_problem; }
    const std::string &path() const { return m_path; }

    // The same error seen from the enclosing value: `outer` is a key or "[i]".
    RecordEncodeError inside(const std::string &outer) const
    {
        std::string joined = outer;
        if (!m_path.empty())
            joined += (m_path.front() == '[' ? "" : ".") + m_path;
        return RecordEncodeError(m_problem, joined);
    }

private:
    std::string m_problem;
    std::string m_path;
};

} // namespace tanviro
