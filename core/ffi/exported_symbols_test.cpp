// The shared library exports the functions of the C interface and nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

TEST(ExportedSymbols, OnlyTheInterfaceFunctionsLeaveTheLibrary)
{
    // The option -D reads the dynamic symbol table, which is what other programs can link to, and
    // --defined-only leaves out symbols the library merely imports.
    const std::string command = std::string("nm -D --defined-only '") + TANVIRO_LIBRARY_PATH + "'";
    FILE *pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> exported;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        // "<address> <type> <name>"
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        // The name is whatever follows the last blank: "0000000000001230 T tanviro_conjugate"
        // gives "tanviro_conjugate".
        const auto blank = text.rfind(' ');
        if (blank != std::string::npos)
            exported.insert(text.substr(blank + 1));
    }
    // A failed nm is reported here with its command, rather than below as a list of missing
    // functions.
    ASSERT_EQ(::pclose(pipe), 0) << command;

    const std::set<std::string> expected = {
        "tanviro_init_db",     "tanviro_vault_review", "tanviro_vault_due",   "tanviro_vault_upsert",
        "tanviro_vault_apply", "tanviro_vault_delete", "tanviro_vault_state", "tanviro_calculate_fsrs",
        "tanviro_conjugate",   "tanviro_free_string",  "tanviro_vault_batch",
    };
    // Equality catches both a missing function and an extra one, so a new export must be added to
    // the list above.
    EXPECT_EQ(exported, expected);
}

} // namespace
