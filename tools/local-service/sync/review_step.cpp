/*
 * Turns one graded review into the card's next state by asking the core library for the FSRS
 * result as JSON. Nothing is stored here; the caller decides whether the review applies and saves
 * what comes back.
 */
#include "sync/review_step.h"

#include "tanviro/tanviro.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace tanviro::service {

namespace {

// The 64-bit type matters: 25 days are already 2,160,000,000 ms, more than a 32-bit int holds.
constexpr qint64 msPerDay = 86400LL * 1000;

} // namespace

// The match is exact and case-sensitive; "good" sits at index 2 and gives 3.
std::optional<int> gradeOf(const QString &rating)
{
    static const QString names[] = {QStringLiteral("again"), QStringLiteral("hard"), QStringLiteral("good"),
                                    QStringLiteral("easy")};
    for (int i = 0; i < 4; ++i) {
        if (rating == names[i])
            return i + 1;
    }
    return std::nullopt;
}

std::optional<CardRow> reviewStep(const std::optional<CardRow> &card, const QString &itemKey, int grade,
                                  qint64 reviewedMs)
{
    // A card that was reset has a row but no last review, so it is scheduled like a new one.
    const bool reviewed = card && card->lastReviewMs;
    float elapsedDays = 0;
    if (reviewed) {
        // Whole seconds, as the vault counts them.
        const qint64 seconds = (reviewedMs - *card->lastReviewMs) / 1000;
        // 129,600,500 ms give 129,600 seconds and so 1.5 days. A review dated before the last one
        // counts as zero days.
        elapsedDays = std::max(static_cast<float>(seconds) / 86400.0f, 0.0f);
    }
    // The text belongs to the library, so its own function frees it on each return path.
    const std::unique_ptr<char, decltype(&tanviro_free_string)> answer(
        tanviro_calculate_fsrs(static_cast<uint8_t>(grade), reviewed ? 1u : 0u,
                               reviewed ? static_cast<float>(card->stability) : 0.0f,
                               reviewed ? static_cast<float>(card->difficulty) : 0.0f, elapsedDays),
        &tanviro_free_string);
    if (!answer)
        return std::nullopt;
    // The `false` turns parse errors into a discarded value instead of an exception.
    const nlohmann::json envelope = nlohmann::json::parse(answer.get(), nullptr, false);
    if (envelope.is_discarded() || !envelope.value("success", false) || !envelope.contains("data"))
        return std::nullopt;
    const nlohmann::json &data = envelope["data"];

    CardRow next = card.value_or(CardRow{});
    next.itemKey = itemKey;
    next.stability = data.at("stability").get<double>();
    next.difficulty = data.at("difficulty").get<double>();
    next.fsrsState = data.at("fsrs_state").get<qint64>();
    next.reps += 1;
    // "again" on a card not reviewed before raises reps but not lapses.
    if (grade == 1 && reviewed)
        next.lapses += 1;
    next.dueMs = reviewedMs + data.at("interval_days").get<qint64>() * msPerDay;
    next.lastReviewMs = reviewedMs;
    next.updatedMs = reviewedMs;
    return next;
}

} // namespace tanviro::service
