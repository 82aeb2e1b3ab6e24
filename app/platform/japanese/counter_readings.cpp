#include "counter_readings.h"

#include "kana_tables.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace tanviro {
namespace {

// The reading of each place of a group of four (ones, tens, hundreds,
// thousands) by its digit, with the sound changes of 百 and 千.
constexpr std::array<std::array<Kana, 10>, 4> placeKana = {{
    {u"", u"いち", u"に", u"さん", u"よん", u"ご", u"ろく", u"なな", u"はち", u"きゅう"},
    {u"", u"じゅう", u"にじゅう", u"さんじゅう", u"よんじゅう", u"ごじゅう", u"ろくじゅう", u"ななじゅう",
     u"はちじゅう", u"きゅうじゅう"},
    {u"", u"ひゃく", u"にひゃく", u"さんびゃく", u"よんひゃく", u"ごひゃく", u"ろっぴゃく", u"ななひゃく",
     u"はっぴゃく", u"きゅうひゃく"},
    {u"", u"せん", u"にせん", u"さんぜん", u"よんせん", u"ごせん", u"ろくせん", u"ななせん", u"はっせん",
     u"きゅうせん"},
}};

// The units of the groups of four above the ones, highest first, with the
// place a counter after them counts as (afterThousand after 万; the counter's
// own reading after 億).
struct GroupUnit
{
    qint64 value;
    Kana kana;
    int place;
};
constexpr GroupUnit groupUnits[] = {{100'000'000, u"おく", 5}, {10'000, u"まん", 4}};

// Each figure read alone.
constexpr std::array<Kana, 10> digitKana = {u"ぜろ", u"いち", u"に",   u"さん", u"よん",
                                            u"ご",   u"ろく", u"なな", u"はち", u"きゅう"};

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
constexpr Whole nights[] = {{1, u"ひとばん"}, {2, u"ふたばん"}};
// Counters read with the native ひと after 一, and ふた after 二 where that is
// the usual reading (二切れ ふたきれ, 二粒 ふたつぶ); 二皿, 二箱 and 二駅 keep に, as
// both are common. From 三 on they take the Sino-Japanese numbers (三箱 さんはこ).
constexpr Whole mouthfuls[] = {{1, u"ひとくち"}, {2, u"ふたくち"}};
constexpr Whole slices[] = {{1, u"ひときれ"}, {2, u"ふたきれ"}};
constexpr Whole bags[] = {{1, u"ひとふくろ"}, {2, u"ふたふくろ"}};
constexpr Whole rooms[] = {{1, u"ひとへや"}, {2, u"ふたへや"}};
constexpr Whole boxes[] = {{1, u"ひとはこ"}};
constexpr Whole plates[] = {{1, u"ひとさら"}};
constexpr Whole stations[] = {{1, u"ひとえき"}};
constexpr Whole grains[] = {{1, u"ひとつぶ"}, {2, u"ふたつぶ"}};
constexpr Whole bundles[] = {{1, u"ひとたば"}, {2, u"ふたたば"}};
constexpr Whole bunches[] = {{1, u"ひとふさ"}, {2, u"ふたふさ"}};
constexpr Whole balls[] = {{1, u"ひとたま"}, {2, u"ふたたま"}};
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
    {.surface = u"か月",
     .kana = u"かげつ",
     .ones = {u"いっかげつ", u"にかげつ", u"さんかげつ", u"よんかげつ", u"ごかげつ", u"ろっかげつ",
              u"ななかげつ", u"はっかげつ", u"きゅうかげつ"},
     .ten = u"じゅっかげつ",
     .afterHundred = u"っかげつ"},
    {.surface = u"泊",
     .kana = u"はく",
     .ones = {u"いっぱく", u"にはく", u"さんぱく", u"よんはく", u"ごはく", u"ろっぱく", u"ななはく",
              u"はっぱく", u"きゅうはく"},
     .ten = u"じゅっぱく",
     .afterHundred = u"っぱく",
     .afterThousand = u"ぱく"},
    {.surface = u"点",
     .kana = u"てん",
     .ones = {u"いってん", u"にてん", u"さんてん", u"よんてん", u"ごてん", u"ろくてん", u"ななてん",
              u"はってん", u"きゅうてん"},
     .ten = u"じゅってん"},
    {.surface = u"軒",
     .kana = u"けん",
     .ones = {u"いっけん", u"にけん", u"さんげん", u"よんけん", u"ごけん", u"ろっけん", u"ななけん",
              u"はっけん", u"きゅうけん"},
     .ten = u"じゅっけん",
     .afterHundred = u"っけん",
     .afterThousand = u"げん"},
    {.surface = u"頭",
     .kana = u"とう",
     .ones = {u"いっとう", u"にとう", u"さんとう", u"よんとう", u"ごとう", u"ろくとう", u"ななとう",
              u"はっとう", u"きゅうとう"},
     .ten = u"じゅっとう"},
    {.surface = u"件",
     .kana = u"けん",
     .ones = {u"いっけん", u"にけん", u"さんけん", u"よんけん", u"ごけん", u"ろっけん", u"ななけん",
              u"はっけん", u"きゅうけん"},
     .ten = u"じゅっけん",
     .afterHundred = u"っけん"},
    {.surface = u"通",
     .kana = u"つう",
     .ones = {u"いっつう", u"につう", u"さんつう", u"よんつう", u"ごつう", u"ろくつう", u"ななつう",
              u"はっつう", u"きゅうつう"},
     .ten = u"じゅっつう"},
    {.surface = u"着",
     .kana = u"ちゃく",
     .ones = {u"いっちゃく", u"にちゃく", u"さんちゃく", u"よんちゃく", u"ごちゃく", u"ろくちゃく",
              u"ななちゃく", u"はっちゃく", u"きゅうちゃく"},
     .ten = u"じゅっちゃく"},
    {.surface = u"足",
     .kana = u"そく",
     .ones = {u"いっそく", u"にそく", u"さんぞく", u"よんそく", u"ごそく", u"ろくそく", u"ななそく",
              u"はっそく", u"きゅうそく"},
     .ten = u"じゅっそく",
     .afterThousand = u"ぞく"},
    {.surface = u"曲",
     .kana = u"きょく",
     .ones = {u"いっきょく", u"にきょく", u"さんきょく", u"よんきょく", u"ごきょく", u"ろっきょく",
              u"ななきょく", u"はっきょく", u"きゅうきょく"},
     .ten = u"じゅっきょく",
     .afterHundred = u"っきょく"},
    {.surface = u"課",
     .kana = u"か",
     .ones = {u"いっか", u"にか", u"さんか", u"よんか", u"ごか", u"ろっか", u"ななか", u"はっか",
              u"きゅうか"},
     .ten = u"じゅっか"},
    // A block of a town's addresses: 一丁目 いっちょうめ, 十丁目 じゅっちょうめ.
    {.surface = u"丁目",
     .kana = u"ちょうめ",
     .ones = {u"いっちょうめ", u"にちょうめ", u"さんちょうめ", u"よんちょうめ", u"ごちょうめ",
              u"ろくちょうめ", u"ななちょうめ", u"はっちょうめ", u"きゅうちょうめ"},
     .ten = u"じゅっちょうめ",
     .afterHundred = u"っちょうめ"},
    {.surface = u"歩",
     .kana = u"ほ",
     .ones = {u"いっぽ", u"にほ", u"さんぽ", u"よんほ", u"ごほ", u"ろっぽ", u"ななほ", u"はっぽ",
              u"きゅうほ"},
     .ten = u"じゅっぽ",
     .afterHundred = u"っぽ",
     .afterThousand = u"ぽ"},
    {.surface = u"晩", .kana = u"ばん", .whole = nights},
    {.surface = u"口", .kana = u"くち", .whole = mouthfuls},
    {.surface = u"切れ", .kana = u"きれ", .whole = slices},
    {.surface = u"袋", .kana = u"ふくろ", .whole = bags},
    {.surface = u"部屋", .kana = u"へや", .whole = rooms},
    {.surface = u"箱", .kana = u"はこ", .ten = u"じゅっぱこ", .whole = boxes},
    {.surface = u"皿", .kana = u"さら", .whole = plates},
    {.surface = u"駅", .kana = u"えき", .whole = stations},
    {.surface = u"粒", .kana = u"つぶ", .whole = grains},
    {.surface = u"束", .kana = u"たば", .whole = bundles},
    // MeCab reads 房 after a number as the noun ぼう; the table makes it a counter.
    {.surface = u"房", .kana = u"ふさ", .whole = bunches},
    {.surface = u"玉", .kana = u"たま", .whole = balls},
    // Portions of food, read with the Sino-Japanese numbers (二人前 ににんまえ,
    // where 二人 alone is ふたり).
    {.surface = u"人前",
     .kana = u"にんまえ",
     .ones = {u"いちにんまえ", u"ににんまえ", u"さんにんまえ", u"よにんまえ", u"ごにんまえ", u"ろくにんまえ",
              u"しちにんまえ", u"はちにんまえ", u"きゅうにんまえ"}},
    // Pages and units whose ten changes as 十回's does (十ページ じゅっぺーじ, 10キロ
    // じゅっきろ); other units keep the number's reading (十メートル じゅうめーとる).
    {.surface = u"ページ", .kana = u"ぺーじ", .ten = u"じゅっぺーじ"},
    {.surface = u"キロ", .kana = u"きろ", .ten = u"じゅっきろ"},
    {.surface = u"センチ", .kana = u"せんち", .ten = u"じゅっせんち"},
    {.surface = u"パーセント", .kana = u"ぱーせんと", .ten = u"じゅっぱーせんと"},
    {.surface = u"メートル", .kana = u"めーとる"},
    {.surface = u"ミリ", .kana = u"みり"},
    {.surface = u"グラム", .kana = u"ぐらむ"},
    {.surface = u"ミリグラム", .kana = u"みりぐらむ"},
    {.surface = u"リットル", .kana = u"りっとる"},
    {.surface = u"ミリリットル", .kana = u"みりりっとる"},
    // Degrees written as a sign (25℃); 度 itself keeps MeCab's word (何度 なん ど).
    {.surface = u"℃", .kana = u"ど"},
    // After 何 only: 何曜日 なんようび.
    {.surface = u"曜日", .kana = u"ようび"},
    {.surface = u"枚", .kana = u"まい"},
    {.surface = u"名", .kana = u"めい"},
    // Lines of a text (三行目); MeCab reads the counter こう.
    {.surface = u"行", .kana = u"ぎょう"},
    {.surface = u"台", .kana = u"だい"},
    {.surface = u"つ", .kana = u"つ", .whole = things},
};

// Other spellings of a counter of the table: units written in Latin letters
// or a sign after a number (2km にきろ, 300g さんびゃくぐらむ, 20% にじゅっぱーせんと);
// other letters after a number are no counter (3MB, 2F).
constexpr std::pair<Kana, Kana> spellings[] = {
    {u"ヶ月", u"か月"},       {u"ヵ月", u"か月"},       {u"カ月", u"か月"},     {u"ケ月", u"か月"},
    {u"才", u"歳"},           {u"km", u"キロ"},         {u"ｋｍ", u"キロ"},     {u"kg", u"キロ"},
    {u"ｋｇ", u"キロ"},       {u"cm", u"センチ"},       {u"ｃｍ", u"センチ"},   {u"mm", u"ミリ"},
    {u"m", u"メートル"},      {u"g", u"グラム"},        {u"mg", u"ミリグラム"}, {u"L", u"リットル"},
    {u"ml", u"ミリリットル"}, {u"mL", u"ミリリットル"}, {u"%", u"パーセント"},  {u"％", u"パーセント"},
};

const Counter *counterNamed(QStringView surface)
{
    for (const auto &[other, usual] : spellings) {
        if (QStringView(other) == surface)
            surface = usual;
    }
    const auto found = std::find_if(std::begin(counters), std::end(counters),
                                    [&](const Counter &c) { return QStringView(c.surface) == surface; });
    return found == std::end(counters) ? nullptr : found;
}

// The reading of one place of a group by its digit; a 1 before 千 is said
// where it is written (一千 いっせん) or where the thousand is the whole group
// before 万 or 億 (1000万 いっせんまん).
QString placeText(const WrittenNumber &number, int place, int digit, bool wholeThousand)
{
    if (place == 3 && digit == 1 && (number.oneThousand || wholeThousand))
        return QStringLiteral("いっせん");
    return kanaText(placeKana[std::size_t(place)][std::size_t(digit)]);
}

// A number's last part that is not zero (a place of its last group of four,
// or a whole group before 万 or 億), with its place and digit and reading, and
// the reading of the parts before it (3,608: さんぜんろっぴゃく, then ones, 8 and
// はち; 10万: none, then 万, じゅうまん).
struct Places
{
    QString head;
    int place = 0;
    int digit = 0;
    QString last;
};

Places placesOf(const WrittenNumber &number)
{
    Places places;
    const auto add = [&](int place, int digit, QString text) {
        places.head += places.last;
        places.place = place;
        places.digit = digit;
        places.last = std::move(text);
    };
    for (const GroupUnit &unit : groupUnits) {
        const int group = int(number.value / unit.value % 10000);
        if (!group)
            continue;
        QString text;
        for (int place = 3, power = 1000; place >= 0; --place, power /= 10) {
            if (const int digit = group / power % 10)
                text += placeText(number, place, digit, group == 1000);
        }
        add(unit.place, group, text + kanaText(unit.kana));
    }
    for (int place = 3, power = 1000; place >= 0; --place, power /= 10) {
        if (const int digit = int(number.value / power % 10))
            add(place, digit, placeText(number, place, digit, false));
    }
    return places;
}

// 何 stands where 三 would, and reads なん where 三 reads さん.
QString asHowMany(const WrittenNumber &number, const QString &reading)
{
    return number.asksHowMany ? QStringLiteral("なん") + reading.mid(2) : reading;
}

// The number and the counter read together by the number's places.
QString placesWithCounter(const WrittenNumber &number, const Counter &counter)
{
    const Places places = placesOf(number);
    const QString &last = places.last;
    const auto orKana = [&](Kana form) { return kanaText(form.empty() ? counter.kana : form); };
    switch (places.place) {
    case 0:
        return places.head + (counter.ones[0].empty()
                                  ? last + kanaText(counter.kana)
                                  : kanaText(counter.ones[std::size_t(places.digit) - 1]));
    case 1:
        return places.head + (counter.ten.empty() ? last : last.chopped(3)) + orKana(counter.ten);
    case 2:
        return places.head + (counter.afterHundred.starts_with(u'っ') ? last.chopped(1) : last) +
               orKana(counter.afterHundred);
    case 3:
    case 4:
        return places.head + last + orKana(counter.afterThousand);
    default: // after 億
        return places.head + last + kanaText(counter.kana);
    }
}

QString readingOf(const WrittenNumber &number, const Counter &counter)
{
    for (const Whole &whole : counter.whole) {
        if (whole.number == number.value && !number.secondOfTwo) {
            // 三日 is a word of its own; 何日 is なん and the counter.
            return number.asksHowMany ? QStringLiteral("なん") + kanaText(counter.kana)
                                      : kanaText(whole.kana);
        }
    }
    return asHowMany(number, placesWithCounter(number, counter));
}

} // namespace

QString numberReading(const WrittenNumber &number)
{
    const Places written = placesOf(number);
    return asHowMany(number, written.head + written.last);
}

QString digitsReading(QStringView figures)
{
    QString reading;
    for (const QChar c : figures) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            reading += kanaText(digitKana[std::size_t(u - u'0')]);
        else if (u >= u'０' && u <= u'９')
            reading += kanaText(digitKana[std::size_t(u - u'０')]);
    }
    return reading;
}

QString decimalReading(const WrittenNumber &whole, QStringView fraction)
{
    const QString point = whole.value == 0 ? QStringLiteral("れいてん") : *countedReading(whole, u"点");
    return point + digitsReading(fraction);
}

std::optional<QString> countedReading(const WrittenNumber &number, QStringView counter)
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

std::optional<QString> counterKana(QStringView counter)
{
    if (const Counter *known = counterNamed(counter))
        return kanaText(known->kana);
    return std::nullopt;
}

} // namespace tanviro
