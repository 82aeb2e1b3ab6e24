// The problem report: each problem's line in the file, and the list as one Vietnamese text.
#include "config/config.h"

#include "text/text.h"

namespace tanviro {

namespace validate {

namespace {

// The line of `table`.`leaf` in the text, else the line of the table's last header.
std::optional<std::uint32_t> find_line(std::string_view text, std::string_view table, std::string_view leaf)
{
    // Set again at each matching header, so the last one wins. It stays empty when the table has
    // no header, which includes keys at the root.
    std::optional<std::uint32_t> fallback;
    // Empty until the first header, which is how root keys match: annotate_lines passes an empty
    // table name for them.
    std::string current;
    std::uint32_t number = 0;
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(at, end - at);
        ++number;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        line = trim_white_space(line);
        if (line.starts_with('[')) {
            const std::string_view rest = line.substr(1);
            // Cuts at the first bracket, so `[ ui ] # note` gives `ui`. Without a closing bracket
            // the rest of the line is taken.
            current = std::string(trim_white_space(rest.substr(0, rest.find(']'))));
            if (current == table) {
                fallback = number;
            }
        } else if (current == table && !line.starts_with('#')) {
            const std::size_t equals = line.find('=');
            if (equals != std::string_view::npos && trim_white_space(line.substr(0, equals)) == leaf) {
                return number;
            }
        }
        if (end == text.size()) {
            break;
        }
        at = end + 1;
    }
    return fallback;
}

} // namespace

// Replaces `line` in each problem, also with no value when nothing is found.
void annotate_lines(std::span<ConfigProblem> problems, std::string_view text)
{
    for (auto &problem : problems) {
        std::string_view key = problem.key;
        // Drops a list index, as in `fsrs.weights[3]`, because the file has a line only for
        // `weights`.
        key = key.substr(0, key.find('['));
        // Splits at the last dot: `curriculum.N4.grammar.order` becomes table
        // `curriculum.N4.grammar` and leaf `order`.
        const std::size_t dot = key.rfind('.');
        const std::string_view table =
            dot == std::string_view::npos ? std::string_view{} : key.substr(0, dot);
        const std::string_view leaf = dot == std::string_view::npos ? key : key.substr(dot + 1);
        problem.line = find_line(text, table, leaf);
    }
}

} // namespace validate

std::string Config::report_vi(std::span<const ConfigProblem> problems)
{
    if (problems.empty()) {
        return "tanviro.toml: không có vấn đề nào.\n";
    }
    std::size_t errors = 0;
    for (const auto &problem : problems) {
        errors += problem.severity == Severity::Error ? 1 : 0;
    }
    // Whatever is not an Error counts as a warning here, but the loop below lists only these two
    // severities. A third one would be counted and not shown.
    std::string out = "tanviro.toml: " + std::to_string(errors) + " lỗi, " +
                      std::to_string(problems.size() - errors) + " cảnh báo\n\n";
    // One pass for each severity puts errors first and keeps the given order within each group.
    for (const Severity severity : {Severity::Error, Severity::Warning}) {
        // Labels filled to nine characters: "LỖI" and six spaces, "CẢNH BÁO" and one.
        const std::string label = severity == Severity::Error ? "LỖI      " : "CẢNH BÁO ";
        for (const auto &problem : problems) {
            if (problem.severity != severity) {
                continue;
            }
            out += "  " + label;
            if (problem.line) {
                out += "[dòng " + std::to_string(*problem.line) + "] ";
            }
            out += problem.key + "\n";
            out += "          " + problem.message + "\n";
            if (problem.hint) {
                out += "          Gợi ý: " + *problem.hint + "\n";
            }
            out += "\n";
        }
    }
    // Warnings alone do not add this closing line, which says that the program does not start.
    if (errors > 0) {
        out += "Không khởi động. Sửa cấu hình rồi chạy lại.\n";
    }
    return out;
}

} // namespace tanviro
