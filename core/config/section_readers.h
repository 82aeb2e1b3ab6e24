// Readers of the sections of "tanviro.toml", each given the value of its top-level key.
#pragma once

#include "config/reader.h"

namespace tanviro::config_detail {

Paths read_paths(const toml::node &node, const ReadContext &context);
Ui read_ui(const toml::node &node, const ReadContext &context);
FsrsCfg read_fsrs(const toml::node &node, const ReadContext &context);
Review read_review(const toml::node &node, const ReadContext &context);
PassiveDefaults read_passive(const toml::node &node, const ReadContext &context);
Curriculum read_curriculum(const toml::node &node, const ReadContext &context);

} // namespace tanviro::config_detail
