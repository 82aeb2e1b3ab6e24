#pragma once

// The classes of words the reading rules share, each kept once and named for
// what it is: people, places and organisations, vehicles, directions and the
// words that point, verbs of being, giving and receiving, adverbs of how
// often. A class is made of parts, and a rule that needs a narrower class
// names one of its parts (plainKin of people, publicTransport of vehicles);
// a class also takes the words that end in one of its endings (パン屋 by 屋,
// 新聞社 by 社), but for the words that end so and are not of it (部屋).
// The marks of what a predicate is said of (は, も, が) are neighbours.h's.
// Pure; any thread.

#include "kana_tables.h"

#include <span>

namespace tanviro {

// A class of words: its parts, the parts of speech whose words are of it
// (MeCab's names of people: 名詞,固有名詞,人名), the endings of its words (屋 of
// パン屋) and the words that end so but are not of it (部屋).
struct WordClass
{
    const char *name;
    std::span<const std::span<const Kana>> parts;
    std::span<const Kana> tags = {};
    std::span<const Kana> endings = {};
    std::span<const Kana> notOfIt = {};
};

// People -------------------------------------------------------------------

// The one who speaks and their household (私の父, うちの母).
inline constexpr Kana speakers[] = {u"私", u"わたし", u"僕", u"ぼく", u"俺", u"あたし", u"自分", u"うち"};
// Others by pronoun, and who.
inline constexpr Kana pronounsOfOthers[] = {u"彼", u"彼女", u"彼氏", u"あなた"};
inline constexpr Kana whoWords[] = {u"誰", u"だれ", u"どなた"};
// Words for a person as such.
inline constexpr Kana personWords[] = {u"人", u"方", u"者"};
// Plain words for kin, as one names one's own family (父, 祖母, いとこ); said of
// someone else's family they take a suffix or a word before them.
inline constexpr Kana plainKin[] = {u"父",   u"母",   u"兄",   u"姉",   u"弟",     u"妹",   u"祖父",
                                    u"祖母", u"両親", u"兄弟", u"姉妹", u"夫",     u"妻",   u"主人",
                                    u"家内", u"息子", u"娘",   u"孫",   u"いとこ", u"おじ", u"おば",
                                    u"叔父", u"叔母", u"伯父", u"伯母", u"甥",     u"姪",   u"親戚"};
// Kin named with respect (お父さん, 奥様).
inline constexpr Kana kinWithRespect[] = {
    u"お父さん",   u"お父様",     u"お父さま",   u"お母さん",   u"お母様",     u"お母さま",
    u"お兄さん",   u"お姉さん",   u"兄さん",     u"姉さん",     u"おじいさん", u"お祖父さん",
    u"おじいさま", u"おばあさん", u"お祖母さん", u"おばあさま", u"奥様",       u"奥さん"};
// Friends, colleagues and people one knows.
inline constexpr Kana friends[] = {u"友達", u"友だち", u"友人", u"親友", u"恋人",
                                   u"仲間", u"同僚",   u"先輩", u"後輩", u"知り合い"};
// Everyone (みんなで, 皆さん), and a household (家族で, ご家族の方).
inline constexpr Kana everyone[] = {u"みんな", u"皆",       u"全員",   u"皆様",
                                    u"皆さま", u"みなさま", u"皆さん", u"みなさん"};
inline constexpr Kana households[] = {u"家族", u"一家"};
// Children.
inline constexpr Kana children[] = {u"子ども", u"子供", u"こども"};
// Nations' people and whole groups by age or sex (大人の方が高い).
inline constexpr Kana wholeGroups[] = {u"大人", u"男性", u"女性", u"若者"};
// Kinds of people as notices, shops, forms and neighbours name them: by what
// they are (学生, ご家族), where they live (近所, 地元), their age (年配).
inline constexpr Kana kindsOfPeople[] = {u"学生", u"大学生", u"高校生", u"中学生", u"小学生", u"留学生",
                                         u"生徒", u"一般",   u"団体",   u"本人",   u"お子様", u"お子さま",
                                         u"近所", u"地元",   u"地域",   u"町内",   u"町内会", u"自治会",
                                         u"近隣", u"高齢",   u"年配",   u"シニア"};
// Those who serve or work somewhere (係, 担当, 受付, スタッフ).
inline constexpr Kana servingRoles[] = {u"係",   u"担当", u"受付", u"スタッフ",    u"運転手",
                                        u"選手", u"講師", u"通訳", u"ボランティア"};
// Ranks and standing, and guests (先生, 社長, お客様).
inline constexpr Kana ranks[] = {u"先生", u"社長", u"部長",     u"課長",   u"店長",     u"上司",
                                 u"担任", u"歌手", u"リーダー", u"お客様", u"お客さま", u"お客さん"};
// Endings of words for a kind of people after the noun they end (関係 + 者,
// 外国 + 人, 駅員, 看護 + 師, 弁護士, 警察官, 観光 + 客).
inline constexpr Kana peopleEndings[] = {u"者", u"人", u"員", u"師", u"士", u"官", u"客"};

inline constexpr std::span<const Kana> peopleParts[] = {
    speakers, pronounsOfOthers, whoWords, personWords, plainKin,      kinWithRespect, friends,
    everyone, households,       children, wholeGroups, kindsOfPeople, servingRoles,   ranks};
inline constexpr Kana peopleTags[] = {u"名詞,固有名詞,人名", u"名詞,接尾,人名"};
// Anyone: a word of any part, a name or a name's suffix (田中 + さん).
inline constexpr WordClass people = {"people", peopleParts, peopleTags};

// People the one who speaks knows, by kin, friendship or pronoun, and
// children (友達が, 兄が, 彼女も), and people named.
inline constexpr std::span<const Kana> peopleOneKnowsParts[] = {speakers,       pronounsOfOthers, plainKin,
                                                                kinWithRespect, friends,          children};
inline constexpr WordClass peopleOneKnows = {"peopleOneKnows", peopleOneKnowsParts, peopleTags};

// Groups of people together (みんなで, 家族で, 友達で).
inline constexpr std::span<const Kana> groupsOfPeopleParts[] = {everyone, households, friends};
inline constexpr WordClass groupsOfPeople = {"groupsOfPeople", groupsOfPeopleParts};

// Kinds of people (学生の方, 近所の方, 係の方, 大人の方, ご家族の方), and whole
// groups.
inline constexpr std::span<const Kana> kindsParts[] = {kindsOfPeople, servingRoles, wholeGroups, children,
                                                       households};
inline constexpr WordClass kindOfPeople = {"kindOfPeople", kindsParts};

// Places ---------------------------------------------------------------------

// Shops, offices and services one goes to and that open and close.
inline constexpr Kana shopsAndServices[] = {
    u"店",     u"コンビニ",   u"スーパー", u"デパート", u"銀行",       u"病院",
    u"薬局",   u"カフェ",     u"食堂",     u"喫茶店",   u"レストラン", u"ジム",
    u"プール", u"クリニック", u"ホテル",   u"交番",     u"映画館",     u"図書館",
    u"美術館", u"博物館",     u"受付",     u"レジ",     u"歯医者",     u"ドラッグストア"};
// Places people go to and crowd.
inline constexpr Kana publicPlaces[] = {u"駅",   u"空港", u"公園",   u"動物園", u"遊園地",
                                        u"学校", u"広場", u"駐車場", u"バス停", u"商店街",
                                        u"駅前", u"町",   u"街"};
// Buildings, homes and rooms.
inline constexpr Kana buildings[] = {u"ビル", u"建物", u"家", u"部屋", u"マンション", u"一軒家",
                                     u"教室", u"庭",   u"席", u"実家", u"トイレ"};
// The sea, the shore and the hills, and far places.
inline constexpr Kana landscapes[] = {u"海", u"海岸", u"浜",   u"浜辺", u"砂浜", u"ビーチ",
                                      u"山", u"川",   u"海外", u"外国", u"田舎"};
// Ways and what stands on them (この道, 廊下, 信号, 角).
inline constexpr Kana ways[] = {u"道",   u"道路",   u"通路",   u"廊下",       u"坂",   u"橋",
                                u"階段", u"ホーム", u"交差点", u"信号",       u"踏切", u"横断歩道",
                                u"角",   u"路地",   u"歩道",   u"突き当たり", u"改札"};
// What stands on a street (角のポスト, 角の看板).
inline constexpr Kana streetThings[] = {u"ポスト", u"自販機", u"電柱", u"看板"};
// Endings of the names of ways (坂道, 大通り, 川沿い, 構内, 店内).
inline constexpr Kana wayEndings[] = {u"道", u"通り", u"沿い", u"内"};
// Places by where they stand from something (前, 横, 隣, 向こう).
inline constexpr Kana relativePlaces[] = {u"前",     u"後ろ", u"横",     u"隣",   u"近く",   u"そば", u"奥",
                                          u"向こう", u"手前", u"先",     u"脇",   u"裏",     u"中",   u"外",
                                          u"上",     u"下",   u"向かい", u"途中", u"ところ", u"周り"};
// Places pointed at (ここ, こちら, どこ).
inline constexpr Kana pointingPlaces[] = {u"ここ",   u"そこ",   u"あそこ", u"どこ",   u"こちら", u"そちら",
                                          u"あちら", u"どちら", u"こっち", u"そっち", u"あっち", u"どっち"};
// Endings of the names of places: a station, a port, a shop, a hall, a
// clinic, a garden or a nursery, a school, a temple, a company, an office, a
// ground, a gate (東京駅, パン屋, 図書館, 美術館, 小学校, 新聞社, 市役所, 運動場,
// 入口); 部屋, 小屋 and the like are rooms and huts, no shops.
inline constexpr Kana placeEndings[] = {u"駅", u"港", u"店", u"屋", u"館", u"院", u"園", u"校",
                                        u"寺", u"社", u"所", u"局", u"署", u"場", u"口", u"科"};
inline constexpr Kana notShops[] = {u"部屋", u"小屋", u"母屋", u"楽屋", u"岩屋", u"人口"};

inline constexpr std::span<const Kana> placesParts[] = {shopsAndServices, publicPlaces,  buildings,
                                                        landscapes,       ways,          streetThings,
                                                        relativePlaces,   pointingPlaces};
inline constexpr Kana placeTags[] = {u"名詞,固有名詞,地域"};
// Any place: a word of any part, a place MeCab names (京都, アメリカ), or a
// word ending in one of placeEndings.
inline constexpr WordClass places = {"places", placesParts, placeTags, placeEndings, notShops};

// Places one goes to and arrives at: shops, public places, far places and
// homes, by name (京都) or ending (東京駅, パン屋).
inline constexpr Kana homes[] = {u"家", u"実家"};
inline constexpr std::span<const Kana> destinationsParts[] = {shopsAndServices, publicPlaces, landscapes,
                                                              homes};
inline constexpr WordClass destinations = {"destinations", destinationsParts, placeTags, placeEndings,
                                           notShops};

// Ways one goes along or passes, and places one passes by (この道を, 廊下は, 駅の
// 前を, ここを, 川沿いを).
inline constexpr std::span<const Kana> waysPassedParts[] = {ways, relativePlaces, pointingPlaces};
inline constexpr WordClass waysPassed = {"waysPassed", waysPassedParts, {}, wayEndings};

// Organisations -------------------------------------------------------------

// Organisations that carry things out: towns and their offices, schools,
// companies, clubs and teams, and groups of neighbours.
inline constexpr Kana organisationNames[] = {u"市",     u"町",     u"村",     u"県",     u"区",
                                             u"国",     u"大学",   u"警察",   u"政府",   u"企業",
                                             u"団体",   u"クラブ", u"チーム", u"商店街", u"銀行",
                                             u"町内会", u"自治会", u"委員会", u"生徒会", u"子ども会"};
// Endings of the names of organisations: a society, a company, a school, a
// hall, an office, a clinic, a garden, a shop (町内 + 会, 新聞社, 小学校, 公民館,
// 市役所, パン屋); 部屋 and 小屋 are none.
inline constexpr Kana organisationEndings[] = {u"会", u"社", u"校", u"館", u"局", u"署",
                                               u"所", u"院", u"園", u"店", u"屋"};
inline constexpr std::span<const Kana> organisationParts[] = {organisationNames};
inline constexpr Kana organisationTags[] = {u"名詞,固有名詞,組織", u"名詞,接尾,地域"};
inline constexpr WordClass organisations = {"organisations", organisationParts, organisationTags,
                                            organisationEndings, notShops};

// Containers ---------------------------------------------------------------------

// Containers, by name or by a word ending in one (弁当箱, 水筒, 容器, ビール瓶):
// what is empty (空の瓶, から) and what opens (水筒が開いてる, あいてる).
inline constexpr Kana containerNames[] = {
    u"瓶",       u"びん",         u"ビン",     u"箱",       u"缶",     u"コップ", u"グラス",
    u"カップ",   u"ペットボトル", u"ボトル",   u"袋",       u"財布",   u"かばん", u"カバン",
    u"鞄",       u"バッグ",       u"リュック", u"鍋",       u"弁当箱", u"バケツ", u"冷蔵庫",
    u"引き出し", u"皿",           u"ロッカー", u"トランク", u"金庫",   u"倉庫",   u"車庫"};
inline constexpr Kana containerEndings[] = {
    u"箱", u"缶", u"瓶", u"筒",     u"袋",     u"器",     u"皿",     u"鍋",     u"桶",
    u"樽", u"壺", u"籠", u"ボトル", u"ケース", u"カップ", u"パック", u"タンク", u"ボックス"};
inline constexpr std::span<const Kana> containersParts[] = {containerNames};
inline constexpr WordClass containers = {"containers", containersParts, {}, containerEndings};

// Things, their parts, their qualities and amounts ------------------------------------

// Things one eats or drinks, buys, uses or hands over: 方 after one and の is
// that thing or one of two of them (季節のケーキの方, 携帯の方の電話番号). What one
// wears is left out: 着物の方 is the one who wears it.
inline constexpr Kana foodAndDrink[] = {
    u"ケーキ",   u"料理",   u"おかず",   u"飲み物",   u"食べ物",   u"弁当",   u"パン",
    u"ご飯",     u"お菓子", u"果物",     u"野菜",     u"コーヒー", u"お茶",   u"紅茶",
    u"ジュース", u"スープ", u"サラダ",   u"デザート", u"ラーメン", u"カレー", u"定食",
    u"セット",   u"ランチ", u"メニュー", u"ソース",   u"ドリンク"};
inline constexpr Kana goods[] = {u"商品", u"品物",       u"製品",   u"本",       u"雑誌", u"新聞",
                                 u"切符", u"チケット",   u"紙",     u"資料",     u"写真", u"絵",
                                 u"花",   u"プレゼント", u"荷物",   u"おもちゃ", u"傘",   u"鍵",
                                 u"ペン", u"ノート",     u"シール", u"ボール"};
inline constexpr Kana devices[] = {u"携帯",     u"スマホ", u"携帯電話",  u"電話", u"パソコン",
                                   u"カメラ",   u"テレビ", u"時計",      u"電池", u"充電器",
                                   u"エアコン", u"機械",   u"プリンター"};
inline constexpr std::span<const Kana> thingsParts[] = {foodAndDrink, goods, devices, containerNames};
inline constexpr Kana thingEndings[] = {u"品", u"機", u"器", u"券", u"箱"};
inline constexpr Kana notThings[] = {u"作品"};
inline constexpr WordClass things = {"things", thingsParts, {}, thingEndings, notThings};

// Parts a thing has or lacks, and marks on it (傷のある方, 骨のない方, シールのな
// い方).
inline constexpr Kana partsOfThings[] = {
    u"傷",     u"骨",     u"ポケット", u"穴",       u"ふた", u"蓋",     u"袖",         u"襟",       u"ボタン",
    u"取っ手", u"持ち手", u"柄",       u"模様",     u"ひも", u"紐",     u"ファスナー", u"チャック", u"種",
    u"皮",     u"値札",   u"ラベル",   u"タグ",     u"飾り", u"リボン", u"フード",     u"汚れ",     u"しみ",
    u"染み",   u"窓",     u"屋根",     u"ベランダ", u"庭",   u"シール"};

// Adjectives of a thing's size, shape, colour, weight, newness, price, taste
// or feel (白い方, 古い方, 大きい方), and the subjects of the body or of health
// that make one said of a person (背の高い方, 目の大きい方).
inline constexpr Kana qualitiesOfThings[] = {
    u"大きい",   u"小さい",     u"長い", u"短い",   u"高い", u"低い",     u"太い",   u"細い",   u"厚い",
    u"薄い",     u"広い",       u"狭い", u"丸い",   u"白い", u"黒い",     u"赤い",   u"青い",   u"黄色い",
    u"茶色い",   u"重い",       u"軽い", u"新しい", u"古い", u"安い",     u"甘い",   u"辛い",   u"苦い",
    u"酸っぱい", u"しょっぱい", u"濃い", u"硬い",   u"固い", u"柔らかい", u"冷たい", u"温かい", u"熱い"};
inline constexpr Kana bodyAndHealth[] = {u"背",   u"身長", u"体",   u"目",   u"耳",   u"鼻", u"髪", u"足",
                                         u"手",   u"顔",   u"声",   u"歯",   u"腰",   u"頭", u"肌", u"熱",
                                         u"血圧", u"具合", u"体調", u"気分", u"調子", u"年"};

// Amounts (たくさんの方, 多くの方): of people where nothing else is spoken of, of
// a thing where a thing is the topic (おかずはたくさんの方がいい).
inline constexpr Kana amounts[] = {u"たくさん", u"多く", u"多数", u"少し", u"少量", u"大量", u"半分"};

// Places whose people 方 after them may be (地元の方, 近所の方), and seats or
// sides where someone sits or stands by one (隣の方, 周りの方, 後ろの席の方).
inline constexpr Kana placesOfLocals[] = {u"地元", u"近所", u"地域", u"町内", u"近隣"};
inline constexpr Kana seats[] = {u"席", u"座席"};

// Events ---------------------------------------------------------------------------

// The events a notice or a shop announces, and an exam of a course: a sale or
// a campaign, a concert or a tour, a course, a meeting or a show (説明会, 講習
// 会, 発表会, 展示会, 体験会, 抽選会), training and trips, works and surveys, a
// shop's offers.
inline constexpr Kana eventsAnnounced[] = {
    u"セール", u"キャンペーン", u"イベント",     u"ツアー", u"ライブ", u"コンサート",
    u"フェア", u"コンテスト",   u"プロジェクト", u"プラン", u"講座",   u"コース",
    u"試験",   u"展覧会",       u"講演会",       u"説明会", u"講習会", u"発表会",
    u"展示会", u"体験会",       u"抽選会",       u"研修",   u"合宿",   u"旅行",
    u"工事",   u"調査",         u"募集",         u"特集",   u"福袋"};

// Vehicles, directions and pointing words -------------------------------------

// Vehicles that carry many, whose being crowded is said of them (バスは空い
// ていた).
inline constexpr Kana publicTransport[] = {u"電車", u"バス", u"地下鉄", u"列車", u"新幹線", u"車内"};
// Other vehicles and ways of going.
inline constexpr Kana ownVehicles[] = {u"車", u"自転車", u"タクシー", u"飛行機", u"船", u"バイク", u"徒歩"};
inline constexpr std::span<const Kana> vehiclesParts[] = {publicTransport, ownVehicles};
// Means of travel: で after one is how one goes (バスで行った, 徒歩で).
inline constexpr WordClass vehicles = {"vehicles", vehiclesParts};

// Directions one goes or faces in (右に, 東へ, 反対側に).
inline constexpr Kana directions[] = {u"右", u"左", u"右側", u"左側", u"右手",  u"左手",
                                      u"東", u"西", u"南",   u"北",   u"反対側"};

// Adnominals that point (この, その, あの, どの).
inline constexpr Kana pointingAdnominals[] = {u"この", u"その", u"あの", u"どの"};

// Verbs, adverbs ----------------------------------------------------------------

// Verbs of being: of someone or something alive, and of something going on
// after て (いる, おる, いらっしゃる), and of things (ある, ござる).
inline constexpr Kana plainBeingThere[] = {u"いる", u"おる"};
// いらっしゃる is someone's being there and coming, said with respect.
inline constexpr Kana respectfulBeingAndComing[] = {u"いらっしゃる"};
inline constexpr auto beingThere = joinedTable(plainBeingThere, respectfulBeingAndComing);
inline constexpr Kana beingOfThings[] = {u"ある", u"ござる"};
inline constexpr std::span<const Kana> verbsOfBeingParts[] = {beingThere, beingOfThings};
inline constexpr WordClass verbsOfBeing = {"verbsOfBeing", verbsOfBeingParts};

// Verbs said of someone with respect: being there or coming, saying, doing,
// eating (いらっしゃる, おっしゃる, なさる, 召し上がる).
inline constexpr Kana respectfulActs[] = {u"おっしゃる", u"なさる", u"召し上がる"};
inline constexpr auto respectfulVerbs = joinedTable(respectfulBeingAndComing, respectfulActs);

// Verbs of a favour given to the one who speaks (手伝ってくれた, ご協力くださった)
// and of one received (教えてもらった, 分かってもらえる, ご参加いただいた), plainly
// and with respect; and one that may be received with respect (ご利用いただけます).
inline constexpr Kana plainFavoursGiven[] = {u"くれる"};
inline constexpr Kana favoursGivenWithRespect[] = {u"くださる", u"下さる"};
inline constexpr auto favoursGiven = joinedTable(plainFavoursGiven, favoursGivenWithRespect);
inline constexpr Kana plainFavoursReceived[] = {u"もらう", u"もらえる"};
inline constexpr Kana favoursReceivedWithRespect[] = {u"いただく", u"頂く"};
inline constexpr Kana favoursThatMayBeReceived[] = {u"いただける", u"頂ける"};
inline constexpr auto favoursReceived =
    joinedTable(plainFavoursReceived, favoursReceivedWithRespect, favoursThatMayBeReceived);

// The endings of the past (見た, 読んだ), and those that make a verb passive
// (壊された) or respectful (来られた).
inline constexpr Kana pastEndings[] = {u"た", u"だ"};
inline constexpr Kana passiveEndings[] = {u"れる", u"られる"};

// Verbs of coming and going, by dictionary form, and the kana MeCab writes
// them in after て (持っていく, 持ってくる); verbs of visiting (見える, 訪れる).
inline constexpr Kana comingVerbs[] = {u"来る"};
inline constexpr Kana goingVerbs[] = {u"行く"};
inline constexpr Kana goingAndComingInKana[] = {u"いく", u"くる"};
inline constexpr Kana visitingVerbs[] = {u"見える", u"訪れる"};

// Verbs of moving: walking and running, heading on, flying and swimming, and
// going home, out, on or off, in a hurry.
inline constexpr Kana walkingAndRunning[] = {u"歩く", u"走る"};
inline constexpr Kana headingOn[] = {u"進む", u"向かう"};
inline constexpr Kana flyingAndSwimming[] = {u"飛ぶ", u"泳ぐ"};
inline constexpr Kana leavingAndBoarding[] = {u"帰る", u"出る", u"急ぐ", u"降りる", u"乗る"};

// Verbs of telling: saying and teaching, talking, asking and letting know.
inline constexpr Kana sayingAndTeaching[] = {u"言う", u"教える"};
inline constexpr Kana talking[] = {u"話す"};
inline constexpr Kana askingVerbs[] = {u"聞く", u"尋ねる"};
inline constexpr Kana informingVerbs[] = {u"知らせる"};

// Times of one's own life (子どもの時, 学生のころ, 若い頃, 学生時代), and the
// adjectives of an age before one.
inline constexpr Kana timesOfLife[] = {u"時", u"とき", u"ころ", u"頃", u"時代"};
inline constexpr Kana ofAge[] = {u"若い", u"小さい", u"幼い"};

// Adverbs of how often (いつも, よく) and of how long (しばらく, ずっと).
inline constexpr Kana howOften[] = {u"いつも", u"時々", u"ときどき", u"よく"};
inline constexpr Kana howLong[] = {u"しばらく", u"ずっと"};

// The words of every part above, by table (readingTables of
// context_readings.h); the endings are left out.
QList<TableWords> wordClassTables();

} // namespace tanviro
