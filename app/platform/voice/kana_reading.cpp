#include "kana_reading.h"

#include <mecab.h>
#include <mutex>
#include <vector>

namespace tanviro {
namespace {

std::mutex taggerLock;

mecab_t *tagger()
{
    // Made on first use and kept: loading the dictionary is the slow part.
    static mecab_t *const instance = mecab_new2("");
    return instance;
}

// UTF-16 offset of every UTF-8 byte offset of `text` (and of its end).
std::vector<qsizetype> utf16Offsets(const QByteArray &utf8)
{
    std::vector<qsizetype> offsets(std::size_t(utf8.size()) + 1, 0);
    qsizetype utf16 = 0;
    for (qsizetype i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const qsizetype bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        for (qsizetype k = 0; k < bytes && i + k < utf8.size(); ++k)
            offsets[std::size_t(i + k)] = utf16;
        i += bytes;
        utf16 += bytes == 4 ? 2 : 1;
    }
    offsets.back() = utf16;
    return offsets;
}

} // namespace

QList<KanaToken> readKana(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QByteArray utf8 = text.toUtf8();
    std::lock_guard guard(taggerLock);
    mecab_t *mecab = tagger();
    const mecab_node_t *node =
        mecab ? mecab_sparse_tonode2(mecab, utf8.constData(), std::size_t(utf8.size())) : nullptr;
    if (!node)
        return {{text, 0, text.size()}};

    const std::vector<qsizetype> offsets = utf16Offsets(utf8);
    QList<KanaToken> tokens;
    for (; node; node = node->next) {
        if (node->stat != MECAB_NOR_NODE && node->stat != MECAB_UNK_NODE)
            continue;
        const qsizetype begin = node->surface - utf8.constData();
        const qsizetype end = begin + node->length;
        if (begin < 0 || end > utf8.size() || end <= begin)
            continue;
        const QString surface = QString::fromUtf8(node->surface, node->length);
        // IPA dictionary features: ..., 7 reading, 8 pronunciation.
        const QStringList features = QString::fromUtf8(node->feature).split(QLatin1Char(','));
        QString kana = surface;
        if (features.size() > 8 && features[8] != QLatin1String("*"))
            kana = features[8];
        else if (features.size() > 7 && features[7] != QLatin1String("*"))
            kana = features[7];
        const qsizetype location = offsets[std::size_t(begin)];
        tokens.append({kana, location, offsets[std::size_t(end)] - location});
    }
    if (tokens.isEmpty())
        return {{text, 0, text.size()}};
    return tokens;
}

} // namespace tanviro
