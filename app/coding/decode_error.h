#pragma once

#include <stdexcept>
#include <string>

namespace tanviro {

// One record or reply that does not decode. problem() says what is wrong
// ("required key \"id\" is missing", "invalid RFC3339 date: 2026-13-01"),
// path() where ("questions[2].options"; empty at the top); what() joins them.
class RecordDecodeError : public std::runtime_error
{
public:
    explicit RecordDecodeError(std::string problem, std::string path = {});

    const std::string &problem() const { return m_problem; }
    const std::string &path() const { return m_path; }

    // The same error seen from the enclosing value: `outer` is a key or "[i]".
    RecordDecodeError inside(const std::string &outer) const;

private:
    std::string m_problem;
    std::string m_path;
};

} // namespace tanviro
