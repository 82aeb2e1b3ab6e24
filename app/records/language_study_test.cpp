/*
 * Tests decoding and encoding of the study records together with the device, friend, leaderboard
 * and challenge records of social.h. Valid JSON constants serve as the base, and with() and
 * without() change one key of them per case. The first test runs a table of inputs, where a last
 * column names the place of the expected error and its absence means success; the second checks
 * that optional fields without a value leave no key behind.
 */
#include "records/language_study.h"
#include "records/social.h"

#include "coding/decode_test_support.h"

#include <gtest/gtest.h>

namespace tanviro {
namespace {

using namespace tanviro::testing;

const Json tokenJson = {{"surface", "学生"}, {"is_kanji", true}};

// particle_target is given and particle_partner is not, which the encoding test below relies on.
const Json wordPair = Json::parse(R"({
  "id": 1, "pair_type": "transitivity", "type_label": "Tự/tha", "target_word": "開く", "target_meaning": "mở",
  "partner_word": "開ける", "partner_meaning": "mở [tha]", "particle_target": "が", "level": "N4", "lesson_no": 3
})");

// accuracy is left out, and hv_rimes shows that a required list may be empty.
const Json rule =
    Json::parse(R"({"name": "k→c", "hits": 3, "total": 4, "hv_onsets": ["c"], "hv_rimes": []})");

const Json senseExample = Json::parse(R"({
  "id": 1, "grammar_id": 2, "pattern": "p", "level": "N3", "sense_no": 1, "sense_tag": "t", "formula": "f",
  "sentence_ja": "…", "sentence_vi": "…", "sentence_en": "…", "focus_grammar": "…", "cloze_sentence": "…",
  "cloze_answer": "…", "cloze_distractors": []
})");

// The answer "z" is not among the options on purpose: decoding must not insist on a match.
const Json bottleneck = Json::parse(R"({
  "id": "b1", "category": "c", "tested_root": "r", "question": "?", "options": ["a", "b"], "answer": "z",
  "impact_lexicon_size": 120, "explanation": "…", "prescription": "…"
})");

// Challenge keys are in camel case, unlike the snake case of the study records above. startsAt and
// endsAt are missing, as they are optional.
const Json challenge = Json::parse(R"({
  "id": 4, "creatorId": "u1", "inviteeId": "u2", "opponentName": "Minh", "days": 7, "status": "pending",
  "myScore": 0, "theirScore": 0, "direction": "incoming"
})");

TEST(StudyExtraAndSocialRecords, DecodeFollowsTheRequiredAndOptionalRules)
{
    // Key spelling is part of the contract: a friend with user_id instead of the expected spelling
    // counts as lacking a required key, hence <top>. Zero and empty text are real values, so
    // cards7d of 0 and an empty last_active pass, while a missing isSelf is not taken as false. An
    // optional key that is present must still have the right type, so a numeric startsAt fails at
    // its own path.
    runDecodeCases({
        {"token with surface and kanji flag", decoderOf<AnnotatedTokenDTO>(), tokenJson},
        {"token without kanji flag", decoderOf<AnnotatedTokenDTO>(), without(tokenJson, "is_kanji"), "<top>"},
        {"collocation without lesson", decoderOf<CollocationDTO>(),
         Json::parse(R"({"id": 1, "vocab_expr": "v", "expression": "e", "meaning_vi": "m", "level": "N5"})"),
         "<top>"},
        {"word pair", decoderOf<WordPairDTO>(), wordPair},
        {"rule without accuracy", decoderOf<HanvietRuleDTO>(), rule},
        {"rule with null accuracy", decoderOf<HanvietRuleDTO>(), with(rule, "accuracy", nullptr)},
        {"rule with whole-number accuracy", decoderOf<HanvietRuleDTO>(), with(rule, "accuracy", 1)},
        {"rule without hits", decoderOf<HanvietRuleDTO>(), without(rule, "hits"), "<top>"},
        {"sense example with no distractors", decoderOf<GrammarSenseExampleDTO>(), senseExample},
        {"sense example without cloze answer", decoderOf<GrammarSenseExampleDTO>(),
         without(senseExample, "cloze_answer"), "<top>"},
        {"diagnostic whose answer is no option", decoderOf<RootBottleneckDTO>(), bottleneck},
        {"device with empty last_active", decoderOf<DeviceDTO>(),
         Json::parse(R"({"device_id": "d", "device_type": "macos", "os_name": "o", "device_name": "n",
                         "is_active": true, "last_active": ""})")},
        {"friend spelled in snake case", decoderOf<FriendEntryDTO>(),
         Json{{"user_id", "u1"}, {"name", "Minh"}}, "<top>"},
        {"leaderboard row with zero cards", decoderOf<WeeklyRankEntryDTO>(),
         Json{{"userId", "u1"}, {"name", "Minh"}, {"cards7d", 0}, {"isSelf", false}}},
        {"leaderboard row without isSelf", decoderOf<WeeklyRankEntryDTO>(),
         Json{{"userId", "u1"}, {"name", "Minh"}, {"cards7d", 0}}, "<top>"},
        {"pending challenge", decoderOf<ChallengeEntryDTO>(), challenge},
        {"challenge with a numeric start", decoderOf<ChallengeEntryDTO>(), with(challenge, "startsAt", 1),
         "startsAt"},
    });
}

TEST(StudyExtraAndSocialRecords, AbsentOptionalsAreLeftOut)
{
    // The exact key list shows that the five optional members of the token are dropped, not
    // written as null.
    EXPECT_EQ(keysOf(AnnotatedTokenDTO::fromJson(tokenJson).toJson()),
              (std::vector<std::string>{"surface", "is_kanji"}));
    EXPECT_FALSE(WordPairDTO::fromJson(wordPair).toJson().contains("particle_partner"));
    const auto encoded = ChallengeEntryDTO::fromJson(challenge).toJson();
    EXPECT_FALSE(encoded.contains("startsAt"));
    EXPECT_FALSE(encoded.contains("endsAt"));
    // Leaving keys out must lose nothing: decoding the shortened output has to give the same
    // record as the first input.
    EXPECT_EQ(ChallengeEntryDTO::fromJson(Json::parse(encoded.dump())),
              ChallengeEntryDTO::fromJson(challenge));
}

} // namespace
} // namespace tanviro
