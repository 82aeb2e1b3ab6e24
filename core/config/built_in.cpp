// The built-in configuration: default_tanviro.toml, compiled in as bytes.
#include "config/config.h"

#include <cstdio>
#include <cstdlib>

namespace tanviro {

namespace config_detail {
// Generated from default_tanviro.toml by the build (embed_file.cmake).
extern const unsigned char default_tanviro_toml[];
extern const std::size_t default_tanviro_toml_size;
} // namespace config_detail

std::string_view Config::built_in_text()
{
    return {reinterpret_cast<const char *>(config_detail::default_tanviro_toml),
            config_detail::default_tanviro_toml_size};
}

const Config &Config::built_in()
{
    static const Config config = [] {
        auto result = read(built_in_text());
        if (auto *error = std::get_if<ReadError>(&result)) {
            // A defect of the build, not of any input.
            std::fprintf(stderr, "default_tanviro.toml nhúng sẵn phải luôn phân tích được: %s",
                         error->render().c_str());
            std::abort();
        }
        return std::get<Config>(std::move(result));
    }();
    return config;
}

} // namespace tanviro
