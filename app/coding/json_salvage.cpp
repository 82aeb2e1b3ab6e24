#include "coding/json_salvage.h"

#include <string>
#include <utility>
#include <vector>

namespace tanviro {

namespace {

using Json = nlohmann::json;

// Builds the outer array's elements from the parser's events, each one only
// once it is whole: an element still open at a fault is dropped.
class LeadingElements
{
public:
    bool startedArray() const { return m_started; }
    Json takeElements() { return std::move(m_elements); }

    bool null() { return value(nullptr); }
    bool boolean(bool v) { return value(v); }
    bool number_integer(Json::number_integer_t v) { return value(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return value(v); }
    bool number_float(Json::number_float_t v, const Json::string_t &) { return value(v); }
    bool string(Json::string_t &v) { return value(std::move(v)); }
    bool binary(Json::binary_t &) { return false; }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool key(Json::string_t &name)
    {
        m_keys.back() = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t)
    {
        if (!m_started) {
            m_started = true;
            return true;
        }
        return open(Json::array());
    }
    bool end_array() { return m_open.empty() ? false : close(); } // the outer array's end stops the parse
    bool parse_error(std::size_t, const std::string &, const Json::exception &) { return false; }

private:
    bool value(Json v)
    {
        if (!m_started)
            return false;
        add(std::move(v));
        return true;
    }
    bool open(Json container)
    {
        if (!m_started)
            return false;
        m_open.push_back(std::move(container));
        m_keys.emplace_back();
        return true;
    }
    bool close()
    {
        Json done = std::move(m_open.back());
        m_open.pop_back();
        m_keys.pop_back();
        add(std::move(done));
        return true;
    }
    void add(Json v)
    {
        if (m_open.empty()) {
            m_elements.push_back(std::move(v));
            return;
        }
        Json &parent = m_open.back();
        if (parent.is_object())
            parent[m_keys.back()] = std::move(v);
        else
            parent.push_back(std::move(v));
    }

    bool m_started = false;
    Json m_elements = Json::array();
    std::vector<Json> m_open;        // containers inside an element, innermost last
    std::vector<std::string> m_keys; // the pending key of each open object
};

} // namespace

std::optional<nlohmann::json> leadingArrayElements(const QByteArray &bytes)
{
    LeadingElements elements;
    Json::sax_parse(bytes.constBegin(), bytes.constEnd(), &elements);
    if (!elements.startedArray())
        return std::nullopt;
    return elements.takeElements();
}

} // namespace tanviro
