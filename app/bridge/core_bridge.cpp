/*
 * Sends vault, scheduling and conjugation requests to a C library and turns its JSON answers into
 * typed results or a CoreBridgeError. Arguments are converted to UTF-8 locals that outlive the
 * call; takeAnswer() makes the call and frees the library's text, decodeEnvelope() parses the
 * copy, and readRequired() or readOptional() decides whether missing data is an error. Two atomics
 * are shared by the whole process: a flag set once the vault has opened, and a counter raised
 * after calls that may write. Exceptions thrown while an answer is parsed or decoded stop in
 * decodeEnvelope().
 */
#include "bridge/core_bridge.h"

#include "bridge/vault_batch.h"
#include "records/sync.h"

#include <tanviro/tanviro.h>

#include <atomic>
#include <cmath>
#include <stdexcept>

namespace tanviro::CoreBridge {

namespace {

// Goes from false to true and never back: a later initializeVault() that fails leaves it true.
std::atomic<bool> g_vaultReady{false};
// Counts failed calls too, so a new value means that the vault may have changed, not that it has.
std::atomic<quint64> g_vaultWrites{0};

// A call that may have written the vault has returned.
template <typename T> T counted(T result)
{
    // The argument is evaluated before this body runs, so the library call has already returned.
    // The release half pairs with the acquire load in vaultWrites().
    g_vaultWrites.fetch_add(1, std::memory_order_acq_rel);
    return result;
}

// One decoded envelope: "success" required; "data" and "error" optional
// (absent and null alike give none).
template <typename T> struct Envelope
{
    bool success = false;
    std::optional<T> data;
    std::optional<QString> error;
};

template <typename T, typename Decode>
BridgeResult<Envelope<T>> decodeEnvelope(const QByteArray &bytes, Decode decodeData)
{
    // The block covers decodeData as well, so a wrong type inside the data gives the same kind of
    // error as broken JSON.
    try {
        const auto root = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd());
        json::requireObject(root, "the response envelope");
        Envelope<T> envelope;
        envelope.success = json::requireBool(root, "success");
        auto data = root.find("data");
        // The data is decoded whatever "success" says, so malformed data in a failed envelope is
        // reported as a decoding error, not as the library's own error.
        if (data != root.end() && !data->is_null())
            envelope.data = decodeData(*data);
        envelope.error = json::optionalString(root, "error");
        return envelope;
    } catch (const std::exception &e) {
        return CoreBridgeError::decoding(QString::fromUtf8(e.what()));
    }
}

// A call whose success must carry data: success without data is a failure.
template <typename T, typename Decode>
BridgeResult<T> readRequired(const QByteArray &bytes, Decode decodeData)
{
    auto decoded = decodeEnvelope<T>(bytes, decodeData);
    if (!decoded)
        return decoded.error();
    Envelope<T> envelope = std::move(decoded).value();
    // Success without data falls through to the error below, which reads "unknown" when the
    // envelope gives no reason.
    if (envelope.success && envelope.data)
        return std::move(*envelope.data);
    return CoreBridgeError::libraryError(envelope.error.value_or(QStringLiteral("unknown")));
}

// A call whose success may carry no data.
template <typename T, typename Decode>
BridgeResult<std::optional<T>> readOptional(const QByteArray &bytes, Decode decodeData)
{
    auto decoded = decodeEnvelope<T>(bytes, decodeData);
    if (!decoded)
        return decoded.error();
    Envelope<T> envelope = std::move(decoded).value();
    // An empty optional is a valid answer here, so callers must check for an error first and for a
    // value second.
    if (envelope.success)
        return std::move(envelope.data);
    return CoreBridgeError::libraryError(envelope.error.value_or(QStringLiteral("unknown")));
}

// Makes the C call, copies its answer (invalid UTF-8 replaced by U+FFFD) and
// releases the library's text at once, before the copy is looked at.
template <typename CCall> BridgeResult<QByteArray> takeAnswer(CCall call)
{
    char *raw = call();
    if (raw == nullptr)
        return CoreBridgeError::nullResult();
    // The copy must come before the free, which ends the life of raw. Replacing invalid UTF-8 also
    // keeps the JSON parser from rejecting the whole answer over one bad byte.
    const QString copy = QString::fromUtf8(raw);
    tanviro_free_string(raw);
    return copy.toUtf8();
}

const auto decodeFsrs = [](const nlohmann::json &value) { return FsrsNextState::fromJson(value); };
const auto decodeBool = [](const nlohmann::json &value) {
    // Numbers are refused too: 1 does not count as true.
    if (!value.is_boolean())
        throw RecordDecodeError("data: expected a boolean");
    return value.get<bool>();
};
const auto decodeText = [](const nlohmann::json &value) {
    if (!value.is_string())
        throw RecordDecodeError("data: expected a string");
    return QString::fromStdString(value.get<std::string>());
};
const auto decodeVaultItem = [](const nlohmann::json &value) { return VaultItemState::fromJson(value); };
// One bad element throws and fails the whole list, so a caller never gets a shortened one. An
// empty array is a valid empty list.
const auto decodeVaultItems = [](const nlohmann::json &value) {
    if (!value.is_array())
        throw RecordDecodeError("data: expected an array of cards");
    QList<VaultItemState> items;
    for (const auto &element : value)
        items.append(VaultItemState::fromJson(element));
    return items;
};
const auto decodeConjugation = [](const nlohmann::json &value) { return ConjugationResult::fromJson(value); };

// Runs cCall before it returns, which is why the callers' lambdas may capture their locals by
// reference.
template <typename T, typename CCall, typename Decode> BridgeResult<T> call(CCall cCall, Decode decodeData)
{
    auto answer = takeAnswer(cCall);
    if (!answer)
        return answer.error();
    return readRequired<T>(answer.value(), decodeData);
}

template <typename T, typename CCall, typename Decode>
BridgeResult<std::optional<T>> callOptional(CCall cCall, Decode decodeData)
{
    auto answer = takeAnswer(cCall);
    if (!answer)
        return answer.error();
    return readOptional<T>(answer.value(), decodeData);
}

// A text argument: NULL for none, else a UTF-8 copy that lives for the call.
const char *argument(const std::optional<QByteArray> &bytes)
{
    // Points into the optional's own buffer, so that optional has to outlive the C call. A text
    // that is present but empty gives a pointer to a terminating zero, not NULL.
    return bytes ? bytes->constData() : nullptr;
}

std::optional<QByteArray> utf8(const std::optional<QString> &text)
{
    return text ? std::optional<QByteArray>(text->toUtf8()) : std::nullopt;
}

std::optional<QByteArray> presentUnlessBlank(const QString &text)
{
    // Trimming serves the test only: " N3 " is passed on with its spaces.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return text.toUtf8();
}

// The term and level under which a card enters the vault, for every call that
// may insert it. The library refuses a blank term or level (lesson cards carry
// no level): a blank term gives way to the item key (none passed) and a blank
// level to "N5", the level the library gives the cards it inserts itself.
struct InsertedAs
{
    // None reaches the library as NULL in a single call and as a JSON null in a batch.
    std::optional<QByteArray> term;
    QByteArray level;
};

InsertedAs insertedAs(const Card &card)
{
    // An expression of spaces and an empty level become no term and "N5"; a level of "N3" stays as
    // it is.
    return InsertedAs{presentUnlessBlank(card.expression),
                      presentUnlessBlank(card.level).value_or(QByteArrayLiteral("N5"))};
}

} // namespace

bool vaultReady()
{
    // Pairs with the release store in initializeVault(): a thread that reads true also sees what
    // the opening thread wrote before it.
    return g_vaultReady.load(std::memory_order_acquire);
}

quint64 vaultWrites()
{
    return g_vaultWrites.load(std::memory_order_acquire);
}

BridgeResult<QString> initializeVault(const QString &path)
{
    const QByteArray pathBytes = path.toUtf8();
    auto result = call<QString>([&] { return tanviro_init_db(pathBytes.constData()); }, decodeText);
    // Only a success sets the flag, while the write counter below goes up either way.
    if (result)
        g_vaultReady.store(true, std::memory_order_release);
    return counted(std::move(result));
}

BridgeResult<FsrsNextState> calculateFsrs(Rating rating, const MemoryState &memory, const QDateTime &now)
{
    // A memory counts when the card has been reviewed, whatever its repetition count.
    const quint32 hasMemory = memory.lastReview ? 1u : 0u;
    // Fractional days: a review 36 hours ago is 129,600,000 ms, or 129,600 s, which gives 1.5. The
    // division is done in double and narrowed to float last.
    const float elapsedDays =
        memory.lastReview
            ? static_cast<float>(static_cast<double>(memory.lastReview->msecsTo(now)) / 1000.0 / 86400.0)
            : 0.0f;
    // Works on the memory passed in and does not count as a vault write.
    return call<FsrsNextState>(
        [&] {
            return tanviro_calculate_fsrs(static_cast<uint8_t>(ratingRawValue(rating)), hasMemory,
                                          static_cast<float>(memory.stability),
                                          static_cast<float>(memory.difficulty), elapsedDays);
        },
        decodeFsrs);
}

// Sends the card's key, term and level with the rating and the time, but not the card's own
// memory, unlike calculateFsrs().
BridgeResult<FsrsNextState> vaultReview(const Card &card, Rating rating, const QDateTime &now)
{
    const VaultItemId id = VaultItemId::of(card);
    const QByteArray type = id.itemType.toUtf8();
    const QByteArray key = id.itemKey.toUtf8();
    const InsertedAs as = insertedAs(card);
    return counted(call<FsrsNextState>(
        [&] {
            return tanviro_vault_review(type.constData(), key.constData(), argument(as.term),
                                        as.level.constData(), static_cast<uint8_t>(ratingRawValue(rating)),
                                        toUnixSeconds(now));
        },
        decodeFsrs));
}

BridgeResult<bool> vaultUpsert(const Card &card)
{
    const VaultItemId id = VaultItemId::of(card);
    const QByteArray type = id.itemType.toUtf8();
    const QByteArray key = id.itemKey.toUtf8();
    const InsertedAs as = insertedAs(card);
    // An empty reading or meaning goes out as empty text, while a missing hanViet goes out as
    // NULL. No scheduling values are sent.
    const QByteArray reading = card.reading.toUtf8();
    const std::optional<QByteArray> hanViet = utf8(card.hanViet);
    const QByteArray meaning = card.meaning.toUtf8();
    return counted(call<bool>(
        [&] {
            return tanviro_vault_upsert(type.constData(), key.constData(), argument(as.term),
                                        reading.constData(), argument(hanViet), meaning.constData(),
                                        as.level.constData());
        },
        decodeBool));
}

BridgeResult<QList<VaultItemState>> vaultDue(const std::optional<QString> &level,
                                             const std::optional<QString> &itemType, quint32 limit,
                                             const QDateTime &now)
{
    const std::optional<QByteArray> levelBytes = utf8(level);
    const std::optional<QByteArray> typeBytes = utf8(itemType);
    // A read, so the write counter stays as it is.
    return call<QList<VaultItemState>>(
        [&] {
            return tanviro_vault_due(argument(levelBytes), argument(typeBytes), limit, toUnixSeconds(now));
        },
        decodeVaultItems);
}

BridgeResult<QList<VaultItemState>> vaultAll()
{
    // 9999-12-31 23:59:59 UTC.
    static const QDateTime lastVaultSecond = QDateTime::fromSecsSinceEpoch(253402300799LL, Qt::UTC);
    // Reuses the due query with no level or type filter and a far-off "now", so it shares that
    // call's decoding and errors.
    return vaultDue(std::nullopt, std::nullopt, 0, lastVaultSecond);
}

namespace {

// The synced state as the library reads it; throws std::invalid_argument for a
// number JSON cannot write.
nlohmann::json syncedStateObject(const CardSyncDTO &state)
{
    // JSON has no text for these; the writer would turn them into null.
    const bool finite = std::isfinite(state.stability) && std::isfinite(state.difficulty);
    // The times need no such test, since toUnixSeconds() divides a whole number of milliseconds
    // and is always finite.
    if (!finite)
        throw std::invalid_argument("synced state holds a number JSON cannot write");
    // A state never reviewed keeps its "last_review_unix" key with a null, whereas
    // VaultItemState::toJson() leaves the key out.
    return {
        {"stability", state.stability},
        {"difficulty", state.difficulty},
        {"fsrs_state", state.fsrsState},
        {"reps", state.reps},
        {"lapses", state.lapses},
        {"due_unix", toUnixSeconds(state.dueDate)},
        {"last_review_unix",
         state.lastReview ? nlohmann::json(toUnixSeconds(*state.lastReview)) : nlohmann::json()},
        {"updated_unix", toUnixSeconds(state.updatedAt)},
    };
}

} // namespace

QByteArray syncedStateJson(const CardSyncDTO &state)
{
    // Lets the exception for a non-finite number through; vaultApply() turns it into a decoding
    // error.
    return QByteArray::fromStdString(syncedStateObject(state).dump());
}

BridgeResult<bool> vaultApply(const QString &itemType, const QString &itemKey, const CardSyncDTO &state)
{
    QByteArray stateText;
    try {
        stateText = syncedStateJson(state);
    } catch (const std::exception &) {
        // Returns before the C call, so nothing reaches the library and the write counter does not
        // move.
        return CoreBridgeError::decoding(QStringLiteral("synced state json"));
    }
    const QByteArray type = itemType.toUtf8();
    const QByteArray key = itemKey.toUtf8();
    return counted(call<bool>(
        [&] { return tanviro_vault_apply(type.constData(), key.constData(), stateText.constData()); },
        decodeBool));
}

BridgeResult<bool> vaultDelete(const QString &itemType, const QString &itemKey)
{
    const QByteArray type = itemType.toUtf8();
    const QByteArray key = itemKey.toUtf8();
    // A result may hold false without being an error, so callers have to check both the error and
    // the value.
    return counted(
        call<bool>([&] { return tanviro_vault_delete(type.constData(), key.constData()); }, decodeBool));
}

BridgeResult<std::optional<VaultItemState>> vaultState(const QString &itemType, const QString &itemKey)
{
    const QByteArray type = itemType.toUtf8();
    const QByteArray key = itemKey.toUtf8();
    return callOptional<VaultItemState>(
        [&] { return tanviro_vault_state(type.constData(), key.constData()); }, decodeVaultItem);
}

BridgeResult<std::optional<ConjugationResult>> conjugate(const QString &expression, const QString &reading,
                                                         const QStringList &pos)
{
    QByteArray posText;
    try {
        // The list travels as one JSON text, since the C function takes it as a single string
        // argument.
        posText = QByteArray::fromStdString(json::stringList(pos).dump());
    } catch (const std::exception &) {
        return CoreBridgeError::decoding(QStringLiteral("pos json"));
    }
    const QByteArray expressionBytes = expression.toUtf8();
    const QByteArray readingBytes = reading.toUtf8();
    return callOptional<ConjugationResult>(
        [&] {
            return tanviro_conjugate(expressionBytes.constData(), readingBytes.constData(),
                                     posText.constData());
        },
        decodeConjugation);
}

namespace {

nlohmann::json nullableText(const std::optional<QByteArray> &bytes)
{
    return bytes ? nlohmann::json(bytes->toStdString()) : nlohmann::json();
}

nlohmann::json operationJson(const VaultOperation &operation)
{
    // Indexed by the enum's value, so this order must match VaultOperation::Kind. A kind added or
    // moved there without a change here would pick the wrong name or read past the end.
    static const char *const names[] = {"upsert", "apply", "delete", "state"};
    nlohmann::json object = {{"op", names[static_cast<int>(operation.kind)]},
                             {"item_type", operation.itemType.toStdString()},
                             {"item_key", operation.itemKey.toStdString()}};
    // A delete or state operation needs only the type and key set above. An upsert takes its term
    // and level from insertedAs(), as vaultUpsert() does, so a card enters the vault under the
    // same values either way.
    if (operation.kind == VaultOperation::Kind::upsert) {
        const Card &card = operation.card;
        const InsertedAs as = insertedAs(card);
        object["term_display"] = nullableText(as.term);
        object["reading"] = card.reading.toStdString();
        object["han_viet"] = nullableText(utf8(card.hanViet));
        object["meaning_vi"] = card.meaning.toStdString();
        object["level"] = as.level.toStdString();
    } else if (operation.kind == VaultOperation::Kind::apply) {
        try {
            object["state"] = syncedStateObject(operation.synced);
        } catch (const std::exception &) {
            // The operation keeps its place in the array, so the answers after it still line up.
            // The same state given to vaultApply() alone would fail before the call.
            object["state"] = nullptr; // the library refuses this one operation
        }
    }
    return object;
}

VaultOperationAnswer operationAnswer(const nlohmann::json &envelope)
{
    json::requireObject(envelope, "an operation's envelope");
    VaultOperationAnswer answer;
    answer.success = json::requireBool(envelope, "success");
    answer.error = json::optionalString(envelope, "error").value_or(QString());
    const auto data = envelope.find("data");
    // Not a failure: the answer then holds only the success flag and the error text, which is
    // empty when there is none.
    if (data == envelope.end() || data->is_null())
        return answer;
    // The type of the data picks the field, not the kind of operation. Anything but a boolean has
    // to decode as a card; if it does not, the exception fails the whole batch.
    if (data->is_boolean())
        answer.flag = data->get<bool>();
    else
        answer.item = VaultItemState::fromJson(*data);
    return answer;
}

} // namespace

BridgeResult<QList<VaultOperationAnswer>> vaultBatch(const QList<VaultOperation> &operations)
{
    nlohmann::json array = nlohmann::json::array();
    for (const VaultOperation &operation : operations)
        array.push_back(operationJson(operation));
    const std::string text = array.dump();
    // The counter rises by one for the whole batch, whatever its size and even if it holds only
    // reads.
    auto answers = counted(call<QList<VaultOperationAnswer>>(
        [&] { return tanviro_vault_batch(text.c_str()); },
        [](const nlohmann::json &value) {
            if (!value.is_array())
                throw RecordDecodeError("data: expected an array of answers");
            QList<VaultOperationAnswer> list;
            list.reserve(static_cast<qsizetype>(value.size()));
            for (const auto &element : value)
                list.append(operationAnswer(element));
            return list;
        }));
    // Answers carry no key of their own and match operations by position, so two answers to three
    // operations could not be assigned. By now the library has run the batch, so the vault may
    // have changed although the caller gets an error.
    if (answers && answers.value().size() != operations.size())
        return CoreBridgeError::decoding(QStringLiteral("the batch answered another number of operations"));
    return answers;
}

namespace envelope {

BridgeResult<FsrsNextState> readFsrsNextState(const QByteArray &text)
{
    // Decodes a given text just as a live call decodes its answer, without calling the library.
    return readRequired<FsrsNextState>(text, decodeFsrs);
}

BridgeResult<std::optional<ConjugationResult>> readConjugation(const QByteArray &text)
{
    // Success without data gives an empty optional here, where readFsrsNextState() gives an error.
    return readOptional<ConjugationResult>(text, decodeConjugation);
}

} // namespace envelope
} // namespace tanviro::CoreBridge
