#include "counter_readings.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace tanviro {
namespace {

using Kana = std::u16string_view;

// The reading of each place of a number (ones, tens, hundreds, thousands, ten
// thousands) by its digit, with the sound changes of 百 and 千.
constexpr std::array<std::array<Kana, 10>, 5> placeKana = {{
    {u"", u"いち", u"に", u"さん", u"よん", u"ご", u"ろく", u"なな", u"はち", u"きゅう"},
    {u"", u"じゅう", u"にじゅう", u"さんじゅう", u"よんじゅう", u"ごじゅう", u"ろくじゅう", u"ななじゅう",
     u"はちじゅう", u"きゅうじゅう"},
    {u"", u"ひゃく", u"にひゃく", u"さんびゃく", u"よんひゃく", u"ごひゃく", u"ろっぴゃく", u"ななひゃく",
     u"はっぴゃく", u"きゅうひゃく"},
    {u"", u"せん", u"にせん", u"さんぜん", u"よんせん", u"ごせん", u"ろくせん", u"ななせん", u"はっせん",
     u"きゅうせん"},
    {u"", u"いちまん", u"にまん", u"さんまん", u"よんまん", u"ごまん", u"ろくまん", u"ななまん", u"はちまん",
     u"きゅうまん"},
}};

struct Whole
{
    int number;
    Kana kana;
};

// How a counter sounds after a number. A form left empty is the number's own
// reading followed by `kana`.
struct Counter
{
    Kana surface;
    Kana kana;
    Kana ones[9] = {};       // 1 to 9 and the counter together, when any of them changes
    Kana ten = {};           // 十 and the counter together: じゅっぽん
    Kana afterHundred = {};  // after 百's reading; a leading っ takes the place of its く
    Kana afterThousand = {}; // after せん and まん
    std::span<const Whole> whole = {};
};

constexpr Whole people[] = {{1, u"ひとり"}, {2, u"ふたり"}};
constexpr Whole days[] = {{2, u"ふつか"}, {3, u"みっか"},   {5, u"いつか"},  {6, u"むいか"}, {7, u"なのか"},
                          {8, u"ようか"}, {9, u"ここのか"}, {10, u"とおか"}, {20, u"はつか"}};
constexpr Whole ages[] = {{20, u"はたち"}};
constexpr Whole things[] = {{1, u"ひとつ"}, {2, u"ふたつ"}, {3, u"みっつ"}, {4, u"よっつ"},  {5, u"いつつ"},
                            {6, u"むっつ"}, {7, u"ななつ"}, {8, u"やっつ"}, {9, u"ここのつ"}};

constexpr Counter counters[] = {
    {.surface = u"人",
     .kana = u"にん",
     .ones = {u"いちにん", u"ににん", u"さんにん", u"よにん", u"ごにん", u"ろくにん", u"しちにん",
              u"はちにん", u"きゅうにん"},
     .whole = people},
    {.surface = u"日",
     .kana = u"にち",
     .ones = {u"いちにち", u"ににち", u"さんにち", u"よっか", u"ごにち", u"ろくにち", u"しちにち",
              u"はちにち", u"くにち"},
     .whole = days},
    {.surface = u"時",
     .kana = u"じ",
     .ones = {u"いちじ", u"にじ", u"さんじ", u"よじ", u"ごじ", u"ろくじ", u"しちじ", u"はちじ", u"くじ"}},
    {.surface = u"分",
     .kana = u"ふん",
     .ones = {u"いっぷん", u"にふん", u"さんぷん", u"よんぷん", u"ごふん", u"ろっぷん", u"ななふん",
              u"はっぷん", u"きゅうふん"},
     .ten = u"じゅっぷん",
     .afterHundred = u"っぷん",
     .afterThousand = u"ぷん"},
    {.surface = u"本",
     .kana = u"ほん",
     .ones = {u"いっぽん", u"にほん", u"さんぼん", u"よんほん", u"ごほん", u"ろっぽん", u"ななほん",
              u"はっぽん", u"きゅうほん"},
     .ten = u"じゅっぽん",
     .afterHundred = u"っぽん",
     .afterThousand = u"ぼん"},
    {.surface = u"匹",
     .kana = u"ひき",
     .ones = {u"いっぴき", u"にひき", u"さんびき", u"よんひき", u"ごひき", u"ろっぴき", u"ななひき",
              u"はっぴき", u"きゅうひき"},
     .ten = u"じゅっぴき",
     .afterHundred = u"っぴき",
     .afterThousand = u"びき"},
    {.surface = u"杯",
     .kana = u"はい",
     .ones = {u"いっぱい", u"にはい", u"さんばい", u"よんはい", u"ごはい", u"ろっぱい", u"ななはい",
              u"はっぱい", u"きゅうはい"},
     .ten = u"じゅっぱい",
     .afterHundred = u"っぱい",
     .afterThousand = u"ばい"},
    {.surface = u"回",
     .kana = u"かい",
     .ones = {u"いっかい", u"にかい", u"さんかい", u"よんかい", u"ごかい", u"ろっかい", u"ななかい",
              u"はっかい", u"きゅうかい"},
     .ten = u"じゅっかい",
     .afterHundred = u"っかい"},
    {.surface = u"個",
     .kana = u"こ",
     .ones = {u"いっこ", u"にこ", u"さんこ", u"よんこ", u"ごこ", u"ろっこ", u"ななこ", u"はっこ",
              u"きゅうこ"},
     .ten = u"じゅっこ",
     .afterHundred = u"っこ"},
    {.surface = u"階",
     .kana = u"かい",
     .ones = {u"いっかい", u"にかい", u"さんがい", u"よんかい", u"ごかい", u"ろっかい", u"ななかい",
              u"はっかい", u"きゅうかい"},
     .ten = u"じゅっかい",
     .afterHundred = u"っかい",
     .afterThousand = u"がい"},
    {.surface = u"歳",
     .kana = u"さい",
     .ones = {u"いっさい", u"にさい", u"さんさい", u"よんさい", u"ごさい", u"ろくさい", u"ななさい",
              u"はっさい", u"きゅうさい"},
     .ten = u"じゅっさい",
     .whole = ages},
    {.surface = u"冊",
     .kana = u"さつ",
     .ones = {u"いっさつ", u"にさつ", u"さんさつ", u"よんさつ", u"ごさつ", u"ろくさつ", u"ななさつ",
              u"はっさつ", u"きゅうさつ"},
     .ten = u"じゅっさつ"},
    {.surface = u"週間",
     .kana = u"しゅうかん",
     .ones = {u"いっしゅうかん", u"にしゅうかん", u"さんしゅうかん", u"よんしゅうかん", u"ごしゅうかん",
              u"ろくしゅうかん", u"ななしゅうかん", u"はっしゅうかん", u"きゅうしゅうかん"},
     .ten = u"じゅっしゅうかん"},
    {.surface = u"月",
     .kana = u"がつ",
     .ones = {u"いちがつ", u"にがつ", u"さんがつ", u"しがつ", u"ごがつ", u"ろくがつ", u"しちがつ",
              u"はちがつ", u"くがつ"}},
    {.surface = u"年",
     .kana = u"ねん",
     .ones = {u"いちねん", u"にねん", u"さんねん", u"よねん", u"ごねん", u"ろくねん", u"ななねん",
              u"はちねん", u"きゅうねん"}},
    {.surface = u"円",
     .kana = u"えん",
     .ones = {u"いちえん", u"にえん", u"さんえん", u"よえん", u"ごえん", u"ろくえん", u"ななえん",
              u"はちえん", u"きゅうえん"}},
    {.surface = u"枚", .kana = u"まい"},
    {.surface = u"台", .kana = u"だい"},
    {.surface = u"つ", .kana = u"つ", .whole = things},
};

QString kanaText(Kana kana)
{
    return QString::fromUtf16(kana.data(), qsizetype(kana.size()));
}

const Counter *counterNamed(QStringView surface)
{
    const auto found = std::find_if(std::begin(counters), std::end(counters),
                                    [&](const Counter &c) { return QStringView(c.surface) == surface; });
    return found == std::end(counters) ? nullptr : found;
}

// A number's last place that is not zero, with its digit, and the reading of
// the places before it (3,608: さんぜんろっぴゃく, then ones and 8).
struct Places
{
    QString head;
    int place = 0;
    int digit = 0;
};

Places placesOf(int number)
{
    Places places;
    for (int place = 4, power = 10000; place >= 0; --place, power /= 10) {
        if (const int digit = number / power % 10) {
            places.head += kanaText(placeKana[std::size_t(places.place)][std::size_t(places.digit)]);
            places.place = place;
            places.digit = digit;
        }
    }
    return places;
}

QString readingOf(int number, const Counter &counter)
{
    for (const Whole &whole : counter.whole) {
        if (whole.number == number)
            return kanaText(whole.kana);
    }
    const Places places = placesOf(number);
    const auto digit = std::size_t(places.digit);
    const QString last = kanaText(placeKana[std::size_t(places.place)][digit]);
    const auto orKana = [&](Kana form) { return kanaText(form.empty() ? counter.kana : form); };
    switch (places.place) {
    case 0:
        return places.head +
               (counter.ones[0].empty() ? last + kanaText(counter.kana) : kanaText(counter.ones[digit - 1]));
    case 1:
        return places.head + (counter.ten.empty() ? last : last.chopped(3)) + orKana(counter.ten);
    case 2:
        return places.head + (counter.afterHundred.starts_with(u'っ') ? last.chopped(1) : last) +
               orKana(counter.afterHundred);
    default:
        return places.head + last + orKana(counter.afterThousand);
    }
}

} // namespace

QString numberReading(int number)
{
    const Places places = placesOf(number);
    return places.head + kanaText(placeKana[std::size_t(places.place)][std::size_t(places.digit)]);
}

std::optional<QString> countedReading(int number, QStringView counter)
{
    if (const Counter *known = counterNamed(counter))
        return readingOf(number, *known);
    // 日間, 時間, 年間…: the counter with かん after it.
    if (counter.size() > 1 && counter.endsWith(u'間')) {
        if (const Counter *known = counterNamed(counter.chopped(1)))
            return readingOf(number, *known) + QStringLiteral("かん");
    }
    return std::nullopt;
}

bool isKnownCounter(QStringView counter)
{
    return counterNamed(counter) != nullptr;
}

} // namespace tanviro
