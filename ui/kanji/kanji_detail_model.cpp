/*
 * Keeps one kanji record in two forms, the wire map that QML reads and writes and the decoded
 * record that the texts, rows and diagram address are built from on every read. The two setters
 * replace both forms before they emit, so a handler that reads back sees the new record
 * throughout. Signals fall into two groups: kanjiChanged for what depends on the record alone, and
 * meaningChanged for what also depends on the gloss language, which the app model can change by
 * itself.
 */
#include "kanji/kanji_detail_model.h"

#include "api/request_url.h"
#include "kanji/kanji_text.h"
#include "state/app_model.h"
#include "study/card_speaker.h"
#include "study/study_session_host.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <climits>

namespace tanviro {
namespace {

constexpr float speechRate = 0.85f;

// The record decoder takes an nlohmann value, so the Qt map goes through JSON text to reach it.
std::optional<KanjiDTO> kanjiFromValue(const QVariantMap &value)
{
    const QByteArray bytes = QJsonDocument(QJsonObject::fromVariantMap(value)).toJson(QJsonDocument::Compact);
    // The last argument turns parse exceptions off: bad text comes back as a discarded value,
    // which is tested next.
    const auto json =
        nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (json.is_discarded())
        return std::nullopt;
    try {
        return KanjiDTO::fromJson(json);
    } catch (const RecordDecodeError &) {
        return std::nullopt;
    }
}

QString orEmpty(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

} // namespace

// Both environment pointers are dereferenced here, so the screen environment must hold an app and
// a speaker before QML creates this type.
KanjiDetailModel::KanjiDetailModel(QObject *parent)
    : KanjiDetailModel(*StudySessionHost::screenEnvironment().app,
                       *StudySessionHost::screenEnvironment().speaker, parent)
{}

KanjiDetailModel::KanjiDetailModel(AppModel &app, CardSpeaker &speaker, QObject *parent)
    : QObject(parent), m_app(&app), m_speaker(speaker)
{
    connect(&app, &AppModel::glossLangChanged, this, &KanjiDetailModel::meaningChanged);
}

QVariantMap KanjiDetailModel::valueOf(const KanjiDTO &kanji)
{
    const QByteArray bytes = QByteArray::fromStdString(kanji.toJson().dump());
    return QJsonDocument::fromJson(bytes).object().toVariantMap();
}

void KanjiDetailModel::setKanji(const KanjiDTO &kanji)
{
    m_value = valueOf(kanji);
    // There is no equality check as in setKanjiValue(), so setting the same record again still
    // emits both signals.
    m_kanji = kanji;
    Q_EMIT kanjiChanged();
    Q_EMIT meaningChanged();
}

void KanjiDetailModel::setKanjiValue(const QVariantMap &value)
{
    if (value == m_value)
        return;
    // The map is kept even when it does not decode, so setting the same map again changes nothing
    // and emits nothing.
    m_value = value;
    m_kanji = kanjiFromValue(value).value_or(KanjiDTO());
    Q_EMIT kanjiChanged();
    Q_EMIT meaningChanged();
}

int KanjiDetailModel::strokeCount() const
{
    // A count of -3 gives 0, not a negative number, so -1 stays reserved for a record without a
    // count.
    return m_kanji.strokes ? int(std::clamp<qint64>(*m_kanji.strokes, 0, INT_MAX)) : -1;
}

QString KanjiDetailModel::hanViet() const
{
    return kanji::joinReadings(m_kanji.hanViet);
}

QString KanjiDetailModel::onReadings() const
{
    return kanji::joinReadings(m_kanji.onReadings);
}

QString KanjiDetailModel::kunReadings() const
{
    return kanji::joinReadings(m_kanji.kunReadings);
}

QString KanjiDetailModel::meaning() const
{
    return m_app ? m_kanji.displayMeaning(m_app->glossLang()) : QString();
}

QString KanjiDetailModel::formula() const
{
    return orEmpty(m_kanji.structureFormula);
}

QVariantList KanjiDetailModel::pieces() const
{
    QVariantList rows;
    for (const KanjiDTO::RadicalPiece &piece : m_kanji.radicalBreakdown()) {
        const QString glyph = orEmpty(piece.ch);
        rows.append(QVariantMap{{QStringLiteral("glyph"), glyph.isEmpty() ? QStringLiteral("?") : glyph},
                                {QStringLiteral("hanViet"), orEmpty(piece.hanViet)},
                                {QStringLiteral("position"), orEmpty(piece.position)},
                                {QStringLiteral("jaName"), orEmpty(piece.jaName)},
                                {QStringLiteral("meaningVi"), orEmpty(piece.meaningVi)}});
    }
    return rows;
}

QVariantList KanjiDetailModel::relatedWords() const
{
    QVariantList rows;
    if (!m_kanji.relatedWords)
        return rows;
    for (const RelatedWordDTO &word : *m_kanji.relatedWords) {
        // speakRelated() uses the same limit, so a row's position here is the index it takes.
        if (rows.size() == kanji::shownRelatedWords)
            break;
        rows.append(QVariantMap{{QStringLiteral("expression"), word.expression},
                                {QStringLiteral("reading"), kanji::relatedWordReading(word)},
                                {QStringLiteral("meaning"), word.meaning}});
    }
    return rows;
}

QUrl KanjiDetailModel::strokeUrl() const
{
    // An empty address also makes hasDiagram() false.
    if (!m_app || m_kanji.ch.isEmpty())
        return {};
    const QString path =
        QStringLiteral("/assets/kanji/") + encodePathComponent(m_kanji.ch) + QStringLiteral(".svg");
    return m_app->imageURL(path).value_or(QUrl());
}

QString KanjiDetailModel::shareText() const
{
    // Once the app model is gone there is no gloss language, so the line shrinks to the character.
    return m_app ? kanji::shareText(m_kanji, m_app->glossLang()) : m_kanji.ch;
}

void KanjiDetailModel::redraw()
{
    ++m_replay;
    Q_EMIT replayChanged();
}

void KanjiDetailModel::speakRelated(int index)
{
    // The sign is tested before the cast, which would turn -1 into a huge index. With three
    // related words, index 3 is refused by the size test.
    if (!m_kanji.relatedWords || index < 0 || index >= kanji::shownRelatedWords ||
        std::size_t(index) >= m_kanji.relatedWords->size())
        return;
    m_speaker.speak(m_kanji.relatedWords->at(std::size_t(index)).expression, speechRate);
}

void KanjiDetailModel::share()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(shareText());
}

} // namespace tanviro
