/*
 * Supplies the choice lists of the passive settings, the wording of their labels, and the cards
 * for the preview. The lists are built once and returned by reference, and callers address their
 * entries by index. Labels are translated first and get their numbers filled in afterwards.
 */
#include "passive/passive_settings_rules.h"

#include "text/count_text.h"

#include <QCoreApplication>

namespace tanviro {

namespace {

QString settingsText(const char *key)
{
    // A key with no translation comes back unchanged, its %1 still there to be filled.
    return QCoreApplication::translate("PassiveSettings", key);
}

} // namespace

const QList<qint64> &passiveIntervalPresets()
{
    // Reordering changes what an index means to the controls, but not the stored records, which
    // hold seconds.
    static const QList<qint64> presets{10, 20, 30, 45, 60, 120, 300, 600, 900, 1800, 3600, 7200};
    return presets;
}

const QList<qint64> &passiveDwellPresets()
{
    static const QList<qint64> presets{0, 5, 10, 15, 20, 30, 45, 60, 120};
    return presets;
}

QString passiveIntervalLabel(qint64 seconds)
{
    if (seconds <= 59)
        return countText(seconds, settingsText("Every %1 second"), settingsText("Every %1 seconds"));
    // Hours must be tested before minutes, since every multiple of 3600 is also one of 60. 7200
    // gives 2 hours, while 5400 falls through to 90 minutes.
    if (seconds % 3600 == 0)
        return countText(seconds / 3600, settingsText("Every %1 hour"), settingsText("Every %1 hours"));
    if (seconds % 60 == 0)
        return countText(seconds / 60, settingsText("Every %1 minute"), settingsText("Every %1 minutes"));
    return settingsText("Every %1 min %2 s").arg(seconds / 60).arg(seconds % 60);
}

QString passiveDwellLabel(qint64 seconds)
{
    // Zero is tested first because 0 % 60 is 0 too and would read "0 min".
    if (seconds == 0)
        return settingsText("Until interaction");
    if (seconds % 60 == 0)
        return settingsText("%1 min").arg(seconds / 60);
    return settingsText("%1 s").arg(seconds);
}

QList<Card> previewSampleDeck(const QDateTime &now)
{
    struct Sample
    {
        const char *key, *expression, *reading, *hanViet, *meaning, *english, *exampleJa, *exampleVi, *image;
    };
    static const Sample samples[] = {
        {"demo:taberu", "食べる", "たべる", "THỰC", "ăn, dùng bữa", "eat", "毎日朝ごはんを食べます。",
         "Mỗi ngày tôi đều ăn sáng.", "/assets/vocab_illustrations/taberu.png"},
        {"demo:sakura", "桜", "さくら", "ANH", "hoa anh đào", "cherry blossom", "春に桜が咲きます。",
         "Mùa xuân hoa anh đào nở.", "/assets/vocab_illustrations/sakura.png"},
        {"demo:yomu", "読む", "よむ", "ĐỘC", "đọc sách", "read", "本を読みます。", "Tôi đọc sách.",
         "/assets/vocab_illustrations/yomu.png"},
    };
    QList<Card> deck;
    for (const Sample &sample : samples) {
        Card card;
        card.itemKey = QString::fromUtf8(sample.key);
        card.kind = CardKind::vocab;
        card.expression = QString::fromUtf8(sample.expression);
        card.reading = QString::fromUtf8(sample.reading);
        card.hanViet = QString::fromUtf8(sample.hanViet);
        card.meaning = QString::fromUtf8(sample.meaning);
        // The "vi" gloss reuses card.meaning, so the meaning has to be set before this.
        card.glossI18n = {{QStringLiteral("vi"), card.meaning},
                          {QStringLiteral("en"), QString::fromUtf8(sample.english)}};
        card.exampleJa = QString::fromUtf8(sample.exampleJa);
        card.exampleVi = QString::fromUtf8(sample.exampleVi);
        card.level = QStringLiteral("N5");
        card.imagePath = QString::fromUtf8(sample.image);
        card.memory = MemoryState::fresh(now);
        deck.append(card);
    }
    return deck;
}

QList<Card> previewDeckOrder(const QList<Card> &ordered)
{
    // Two lists keep the study order within each half: plain A, pictured B, pictured C come out as
    // B, C, A. A missing path and an empty one both count as plain.
    QList<Card> pictured;
    QList<Card> plain;
    for (const Card &card : ordered) {
        if (card.kind != CardKind::vocab && card.kind != CardKind::kanji)
            continue;
        (card.imagePath && !card.imagePath->isEmpty() ? pictured : plain).append(card);
    }
    return pictured + plain;
}

} // namespace tanviro
