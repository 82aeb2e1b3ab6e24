/*
 * Maps the course, lesson and sentence pattern records to and from JSON, and turns a lesson's
 * kanji entry into the general kanji record. One table per record pairs JSON keys with members and
 * serves both fromJson and toJson, so a key is changed in one place for both directions. The key
 * strings are the contract with the service, while a member can be renamed freely. toKanjiDTO
 * stands apart from the JSON path: it works on an entry already in memory and takes the level from
 * its caller.
 */
#include "records/courses.h"

namespace tanviro {

namespace {

// The return type is deduced from the tuple, so each table must be defined above the functions
// that use it.
auto courseSummaryFields()
{
    using R = CourseSummaryDTO;
    using wire::field;
    return std::tuple{field("id", &R::id),
                      field("level", &R::level),
                      field("title", &R::title),
                      field("description_vi", &R::descriptionVi),
                      field("total_lessons", &R::totalLessons),
                      field("vocab_count", &R::vocabCount),
                      field("kanji_count", &R::kanjiCount),
                      field("grammar_count", &R::grammarCount)};
}

// Shares the three count keys with the course summary but identifies its record by lesson_no; it
// carries neither an id nor a level.
auto courseLessonFields()
{
    using R = CourseLessonDTO;
    using wire::field;
    return std::tuple{field("lesson_no", &R::lessonNo),           field("title", &R::title),
                      field("description_vi", &R::descriptionVi), field("vocab_count", &R::vocabCount),
                      field("kanji_count", &R::kanjiCount),       field("grammar_count", &R::grammarCount),
                      field("is_review_block", &R::isReviewBlock)};
}

// The example sentences travel as ex_ja and ex_vi here, whereas the passive card uses example_ja,
// so the two tables cannot be swapped.
auto vocabItemFields()
{
    using R = LessonVocabItemDTO;
    using wire::field;
    return std::tuple{field("id", &R::id),
                      field("expr", &R::expr),
                      field("reading", &R::reading),
                      field("hv", &R::hv),
                      field("meaning", &R::meaning),
                      field("ex_ja", &R::exJa),
                      field("ex_vi", &R::exVi),
                      field("mnemonic", &R::mnemonic),
                      field("image_url", &R::imageUrl),
                      field("gloss_i18n", &R::glossI18n),
                      field("pos", &R::pos)};
}

// Holds no level, which is why toKanjiDTO needs one as an argument. The key for the character
// itself is ch, not kanji.
auto kanjiItemFields()
{
    using R = LessonKanjiItemDTO;
    using wire::field;
    return std::tuple{field("ch", &R::ch),
                      field("hv", &R::hv),
                      field("on", &R::on),
                      field("kun", &R::kun),
                      field("strokes", &R::strokes),
                      field("radical", &R::radical),
                      field("meaning", &R::meaning),
                      field("mnemonic", &R::mnemonic),
                      field("image_url", &R::imageUrl),
                      field("related_words", &R::relatedWords)};
}

// Only two keys, the sentence and its translation; grammar items carry their sentences under their
// own key examples.
auto grammarExampleFields()
{
    return std::tuple{wire::field("ja", &LessonGrammarExampleDTO::ja),
                      wire::field("vi", &LessonGrammarExampleDTO::vi)};
}

// The key reading also appears in the vocabulary and workspace tables. Each table binds it to a
// member of its own record, so the value can have a different meaning and type in each.
auto grammarItemFields()
{
    using R = LessonGrammarItemDTO;
    using wire::field;
    return std::tuple{field("id", &R::id),
                      field("pattern", &R::pattern),
                      field("meaning", &R::meaning),
                      field("usage", &R::usage),
                      field("formula", &R::formula),
                      field("examples", &R::examples),
                      field("mnemonic", &R::mnemonic),
                      field("reading", &R::reading)};
}

auto lessonReadingFields()
{
    using R = LessonReadingDTO;
    using wire::field;
    return std::tuple{field("title", &R::title), field("passage_ja", &R::passageJa),
                      field("passage_vi", &R::passageVi), field("audio_text", &R::audioText)};
}

// The keys are short forms: the question is sent as q and the explanation as explain. Renaming
// them to something clearer would break decoding.
auto quizFields()
{
    using R = LessonQuizDTO;
    using wire::field;
    return std::tuple{field("q", &R::q), field("options", &R::options), field("correct", &R::correct),
                      field("explain", &R::explain)};
}

// Gathers a whole lesson in one object: the lesson's own details first, then its vocabulary,
// kanji, grammar, reading and quiz. It has no level key, so code that converts its kanji must get
// the level elsewhere.
auto workspaceFields()
{
    using R = LessonWorkspaceDTO;
    using wire::field;
    return std::tuple{field("course_id", &R::courseId),
                      field("lesson_no", &R::lessonNo),
                      field("title", &R::title),
                      field("description_vi", &R::descriptionVi),
                      field("is_review_block", &R::isReviewBlock),
                      field("vocab", &R::vocab),
                      field("kanji", &R::kanji),
                      field("grammar", &R::grammar),
                      field("reading", &R::reading),
                      field("quiz", &R::quiz)};
}

// Tuple order sets the order of the written keys, so a key inserted in the middle moves those
// after it in the output.
auto sentencePatternFields()
{
    using R = SentencePatternDTO;
    using wire::field;
    return std::tuple{field("id", &R::id),
                      field("level", &R::level),
                      field("category", &R::category),
                      field("pattern_name", &R::patternName),
                      field("formula_structure", &R::formulaStructure),
                      field("sentence_ja", &R::sentenceJa),
                      field("furigana", &R::furigana),
                      field("sentence_vi", &R::sentenceVi),
                      field("sentence_en", &R::sentenceEn),
                      field("pitch_pattern", &R::pitchPattern),
                      field("usage_note", &R::usageNote),
                      field("lesson_no", &R::lessonNo)};
}

// [text] when the text is not empty, else the empty list.
QStringList listOfNonEmpty(const QString &text)
{
    // Without the test an empty text would become a list holding one empty string, which no longer
    // counts as empty. The text is not split: several readings in one string stay a single entry.
    return text.isEmpty() ? QStringList{} : QStringList{text};
}

} // namespace

CourseSummaryDTO CourseSummaryDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<CourseSummaryDTO>(json, {}, courseSummaryFields());
}

nlohmann::ordered_json CourseSummaryDTO::toJson() const
{
    return wire::encodeObject(*this, {}, courseSummaryFields());
}

CourseLessonDTO CourseLessonDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<CourseLessonDTO>(json, {}, courseLessonFields());
}

nlohmann::ordered_json CourseLessonDTO::toJson() const
{
    return wire::encodeObject(*this, {}, courseLessonFields());
}

LessonVocabItemDTO LessonVocabItemDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<LessonVocabItemDTO>(json, {}, vocabItemFields());
}

nlohmann::ordered_json LessonVocabItemDTO::toJson() const
{
    return wire::encodeObject(*this, {}, vocabItemFields());
}

// Widens single texts into the lists the general record uses. An entry with on スイ, kun みず and an
// empty hv gives one entry each in the first two lists and an empty third one. Members not
// assigned here keep the defaults of KanjiDTO.
KanjiDTO LessonKanjiItemDTO::toKanjiDTO(const QString &level) const
{
    KanjiDTO kanji;
    kanji.ch = ch;
    kanji.level = level;
    // Zero or a negative number is taken as an unknown count, so the default stays in place
    // instead of a false stroke count.
    if (strokes >= 1)
        kanji.strokes = strokes;
    kanji.onReadings = listOfNonEmpty(on);
    kanji.kunReadings = listOfNonEmpty(kun);
    kanji.hanViet = listOfNonEmpty(hv);
    kanji.meaningsVi = listOfNonEmpty(meaning);
    // An empty mnemonic leaves the default untouched, so "none" is not turned into an explicitly
    // set empty text.
    if (!mnemonic.isEmpty())
        kanji.mnemonicVi = mnemonic;
    // Copied as it is, without the emptiness test used for the texts around it.
    kanji.imageUrl = imageUrl;
    // The lesson entry knows one radical at most, so this list has no more than one element.
    kanji.radicals = listOfNonEmpty(radical);
    kanji.relatedWords = relatedWords;
    return kanji;
}

LessonKanjiItemDTO LessonKanjiItemDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<LessonKanjiItemDTO>(json, {}, kanjiItemFields());
}

// Writes the lesson form with its plain texts, not the list form that toKanjiDTO builds.
nlohmann::ordered_json LessonKanjiItemDTO::toJson() const
{
    return wire::encodeObject(*this, {}, kanjiItemFields());
}

LessonGrammarExampleDTO LessonGrammarExampleDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<LessonGrammarExampleDTO>(json, {}, grammarExampleFields());
}

nlohmann::ordered_json LessonGrammarExampleDTO::toJson() const
{
    return wire::encodeObject(*this, {}, grammarExampleFields());
}

// The table covers the examples too, so one call fills the item together with its sentences.
LessonGrammarItemDTO LessonGrammarItemDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<LessonGrammarItemDTO>(json, {}, grammarItemFields());
}

nlohmann::ordered_json LessonGrammarItemDTO::toJson() const
{
    return wire::encodeObject(*this, {}, grammarItemFields());
}

LessonReadingDTO LessonReadingDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<LessonReadingDTO>(json, {}, lessonReadingFields());
}

nlohmann::ordered_json LessonReadingDTO::toJson() const
{
    return wire::encodeObject(*this, {}, lessonReadingFields());
}

LessonQuizDTO LessonQuizDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<LessonQuizDTO>(json, {}, quizFields());
}

nlohmann::ordered_json LessonQuizDTO::toJson() const
{
    return wire::encodeObject(*this, {}, quizFields());
}

// A single call decodes the whole lesson, including the parts listed in its table; they need no
// separate fromJson call by the caller.
LessonWorkspaceDTO LessonWorkspaceDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<LessonWorkspaceDTO>(json, {}, workspaceFields());
}

nlohmann::ordered_json LessonWorkspaceDTO::toJson() const
{
    return wire::encodeObject(*this, {}, workspaceFields());
}

// Decodes one pattern. Its lesson_no is a plain key of the record and is not checked here against
// any lesson.
SentencePatternDTO SentencePatternDTO::fromJson(const nlohmann::json &json)
{
    return wire::decodeObject<SentencePatternDTO>(json, {}, sentencePatternFields());
}

nlohmann::ordered_json SentencePatternDTO::toJson() const
{
    return wire::encodeObject(*this, {}, sentencePatternFields());
}

} // namespace tanviro
