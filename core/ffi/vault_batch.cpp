// tanviro_vault_batch: many card operations in one transaction.
#include "tanviro/tanviro.h"

#include "batch_json.h"
#include "c_arguments.h"
#include "envelope.h"
#include "messages.h"
#include "synced_state_json.h"
#include "vault_card_ops.h"
#include "vault_handle.h"

#include "data/transaction.h"

#include <string>
#include <vector>

using namespace tanviro;
using namespace tanviro::ffi;

namespace {

// One operation with its arguments read and checked before the lock, as its own function does:
// either the refusal to answer, or what to run.
struct Prepared
{
    // When set, it is this operation's answer and the fields below may be only partly filled;
    // run() looks at it first.
    std::optional<FfiResponse> refusal;
    BatchOperation::Kind kind = BatchOperation::Kind::state;
    // These views refer to text held by the parsed operation, so the operation list has to outlive
    // the prepared one.
    std::string_view item_type;
    std::string_view item_key;
    NewItem item;
    SyncedState state;
};

// Does the work that needs no vault, so that it happens before the lock is taken. A bad operation
// yields a refusal instead of ending the batch, which keeps its place in the answer list.
Prepared prepare(const BatchOperation &operation)
{
    Prepared prepared;
    prepared.kind = operation.kind;
    if (!operation.item_type || !operation.item_key) {
        prepared.refusal = FfiResponse::err(messages::kItemTypeOrKeyNull);
        return prepared;
    }
    prepared.item_type = *operation.item_type;
    prepared.item_key = *operation.item_key;
    // Takes the optional by reference because the returned view points into its string; a by-value
    // parameter would be gone on return.
    const auto view = [](const std::optional<std::string> &text) -> std::optional<std::string_view> {
        return text ? std::optional<std::string_view>(*text) : std::nullopt;
    };
    switch (operation.kind) {
    case BatchOperation::Kind::upsert:
        prepared.item = upsert_arguments(prepared.item_type, prepared.item_key, view(operation.term_display),
                                         view(operation.reading), view(operation.han_viet),
                                         view(operation.meaning_vi), view(operation.level));
        break;
    case BatchOperation::Kind::apply: {
        // A missing state and one that does not parse get the same refusal.
        const auto parsed =
            operation.state_json ? parse_synced_state_json(*operation.state_json) : std::nullopt;
        if (!parsed)
            prepared.refusal = FfiResponse::err(messages::kInvalidStateJson);
        else
            prepared.state = synced_state(*parsed);
        break;
    }
    // Type and key, already set above, are all these two need.
    case BatchOperation::Kind::remove:
    case BatchOperation::Kind::state:
        break;
    }
    return prepared;
}

CardAnswer run(Vault &vault, const Prepared &operation)
{
    // Leaves database_failure false, so a refusal is recorded as an answer and the batch goes on.
    if (operation.refusal)
        return CardAnswer{*operation.refusal};
    switch (operation.kind) {
    case BatchOperation::Kind::upsert:
        return upsert_card(vault, operation.item);
    case BatchOperation::Kind::apply:
        return apply_card_state(vault, operation.item_type, operation.item_key, operation.state);
    case BatchOperation::Kind::remove:
        return delete_card(vault, operation.item_type, operation.item_key);
    case BatchOperation::Kind::state:
        break;
    }
    return read_card(vault, operation.item_type, operation.item_key);
}

} // namespace

// Answers an array with one envelope per operation, in the order given. If the second of three
// operations is refused, the array still has three entries, the second an error, and the commit
// keeps what the other two did. A database failure or a failed commit instead gives a single error
// envelope for the whole batch.
extern "C" TANVIRO_API char *tanviro_vault_batch(const char *batch_json)
{
    return respond([&] {
        const auto text = text_argument(batch_json);
        if (!text)
            return FfiResponse::err(messages::kInvalidBatchJson);
        const auto operations = parse_batch_json(*text);
        if (!operations)
            return FfiResponse::err(messages::kInvalidBatchJson);
        std::vector<Prepared> prepared;
        prepared.reserve(operations->size());
        for (const BatchOperation &operation : *operations)
            prepared.push_back(prepare(operation));

        return with_vault([&](Vault &vault) {
            std::vector<std::string> answers;
            answers.reserve(prepared.size());
            // An empty batch opens no transaction and answers an empty array.
            if (!prepared.empty()) {
                Result<Transaction> transaction = Transaction::begin(vault.connection());
                if (!transaction)
                    return FfiResponse::err(transaction.error().message());
                for (const Prepared &operation : prepared) {
                    CardAnswer answer = run(vault, operation);
                    // The database itself failed: nothing of the batch is kept (the guard rolls back).
                    if (answer.database_failure)
                        return std::move(answer.envelope);
                    // Stored as finished JSON text and written out raw below, so each entry is a
                    // complete envelope rather than a quoted string.
                    answers.push_back(answer.envelope.json());
                }
                // Committed before the answer is built: no success is reported for changes that
                // were not kept, and the collected answers are dropped if the commit fails.
                if (Result<void> committed = transaction->commit(); !committed)
                    return FfiResponse::err(committed.error().message());
            }
            return FfiResponse::ok([&](JsonWriter &writer) {
                writer.begin_array();
                for (const std::string &answer : answers)
                    writer.raw(answer);
                writer.end_array();
            });
        });
    });
}
