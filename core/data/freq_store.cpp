// The cached sentence frequency of vocabulary expressions, one corpus stamp at a time.
#include "data/statement.h"
#include "data/transaction.h"
#include "data/try.h"
#include "data/vault.h"

namespace tanviro {

namespace {

constexpr std::string_view CLEAR_FREQ = "DELETE FROM curriculum_vocab_freq";
constexpr std::string_view STORE_FREQ =
    "INSERT OR REPLACE INTO curriculum_vocab_freq (expression, sent_freq, corpus_stamp) VALUES (?1, ?2, ?3)";
// One read: the rows of the stamp are the answer, and none of them means no table for it.
constexpr std::string_view READ_FREQ =
    "SELECT expression, sent_freq FROM curriculum_vocab_freq WHERE corpus_stamp = ?1 ORDER BY expression";

} // namespace

Result<void> Vault::store_freq_table(std::string_view corpus_stamp, std::span<const FreqPair> pairs)
{
    TANVIRO_TRY(transaction, Transaction::begin(m_db));
    TANVIRO_TRY_VOID(execute_sql(m_db, CLEAR_FREQ));
    TANVIRO_TRY(insert, Statement::prepare(m_db, STORE_FREQ));
    for (const auto &[expression, sent_freq] : pairs) {
        insert.reset();
        insert.bind(1, std::string_view(expression)).bind(2, sent_freq).bind(3, corpus_stamp);
        TANVIRO_TRY_VOID(insert.run());
    }
    return transaction.commit();
}

Result<std::optional<std::vector<FreqPair>>> Vault::freq_table(std::string_view corpus_stamp)
{
    TANVIRO_TRY(statement, Statement::prepare(m_db, READ_FREQ));
    statement.bind(1, corpus_stamp);
    std::vector<FreqPair> pairs;
    while (true) {
        TANVIRO_TRY(more, statement.step());
        if (!more) {
            break;
        }
        TANVIRO_TRY(expression, statement.text(0));
        TANVIRO_TRY(sent_freq, statement.integer(1));
        pairs.emplace_back(std::move(expression), sent_freq);
    }
    if (pairs.empty()) {
        return std::optional<std::vector<FreqPair>>();
    }
    return std::optional<std::vector<FreqPair>>(std::move(pairs));
}

} // namespace tanviro
