// The sample content: every file decodes with the application's strict
// records and says nothing those records would drop, the courses agree with
// their lessons and the dictionary, the content holds what the practice
// screens show, and searches find what a learner types.

#include "../testing/service_fixture.h"

#include "bridge/core_bridge.h"
#include "records/courses.h"
#include "records/dictionary.h"
#include "records/exam.h"
#include "records/language_study.h"
#include "records/practice_texts.h"
#include "store/content_store.h"

#include <map>
#include <set>

namespace tanviro::service::testing {
namespace {

// Parsing is told not to throw: broken JSON comes back as a discarded value. The open check is an
// EXPECT because ASSERT cannot be used in a function that returns a value.
nlohmann::json readContent(const char *name)
{
    QFile file(QStringLiteral(TANVIRO_SAMPLE_CONTENT_DIR "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QByteArray bytes = file.readAll();
    return nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
}

// Decodes a file strictly and checks that coding it again gives the file back,
// so a misspelt or unknown key cannot hide in it.
template <class T> std::vector<T> decodeExactly(const char *name)
{
    const nlohmann::json file = readContent(name);
    std::vector<T> records;
    try {
        records = wire::decode<std::vector<T>>(file);
    } catch (const RecordDecodeError &error) {
        // The failure is recorded and an empty list returned, so the remaining files are still
        // decoded and reported in the same run. Code that indexes a list must therefore assert its
        // size first.
        ADD_FAILURE() << name << ": " << error.what();
        return {};
    }
    nlohmann::json again = nlohmann::json::array();
    // Each record is dumped and parsed again so that both sides are plain nlohmann::json values.
    // Key order and white space do not matter in the comparison, but a key that the file leaves
    // out and the record writes as null does.
    for (const T &record : records)
        again.push_back(nlohmann::json::parse(record.toJson().dump()));
    EXPECT_EQ(again, file) << name;
    return records;
}

TEST(SampleContent, FilesDecodeExactlyAndAgreeWithEachOther)
{
    const auto words = decodeExactly<VocabDTO>("vocab.json");
    const auto kanji = decodeExactly<KanjiDTO>("kanji.json");
    const auto grammar = decodeExactly<GrammarDTO>("grammar.json");
    const auto courses = decodeExactly<CourseSummaryDTO>("courses.json");
    const auto lessons = decodeExactly<LessonWorkspaceDTO>("lessons.json");
    const auto exam = decodeExactly<ExamQuestionDTO>("exam.json");
    const auto reading = decodeExactly<ReadingPassageDTO>("reading.json");
    const auto listening = decodeExactly<ListeningPassageDTO>("listening.json");
    const auto collocations = decodeExactly<CollocationDTO>("collocations.json");
    const auto conversations = decodeExactly<ConversationDTO>("conversations.json");
    const auto patterns = decodeExactly<SentencePatternDTO>("patterns.json");
    const auto rules = decodeExactly<HanvietRuleDTO>("hanviet_rules.json");
    const auto diagnosis = decodeExactly<RootBottleneckDTO>("bottlenecks.json");

    EXPECT_GE(words.size(), 40U);
    EXPECT_GE(kanji.size(), 8U);
    EXPECT_LE(kanji.size(), 10U); // the level's writing worksheet fills two pages of five
    EXPECT_GE(grammar.size(), 6U);
    std::set<qint64> wordIds;
    for (const VocabDTO &word : words) {
        // insert reports false in second when the id was already there. Ids have to be unique
        // because lessons, exam references and pictures find their word by id.
        EXPECT_TRUE(wordIds.insert(word.id).second) << "duplicate word id " << word.id;
        // For the optional fields this asks that they are present, not that they hold text: a kana
        // word carries an empty Hán Việt and still passes. The two glosses must have text.
        EXPECT_TRUE(word.hanViet && !word.glossVi.isEmpty() && !word.glossEn.isEmpty() && word.exampleJa &&
                    word.exampleVi)
            << word.expression.toStdString();
        EXPECT_EQ(word.levels, QStringList{QStringLiteral("N5")});
    }

    // Word pictures are files of the content folder, and a word's picture in a
    // lesson is its first one.
    for (const VocabDTO &word : words) {
        for (const QString &url : word.imageUrls.value_or(QStringList())) {
            // mid(7) removes "/assets", so "/assets/vocab_illustrations/a.png" is looked up as
            // "/vocab_illustrations/a.png" below the content folder. The prefix test runs first,
            // which makes the cut valid.
            EXPECT_TRUE(url.startsWith(QLatin1String("/assets/vocab_illustrations/")) &&
                        QFileInfo::exists(QStringLiteral(TANVIRO_SAMPLE_CONTENT_DIR) + url.mid(7)))
                << url.toStdString();
        }
    }
    for (const LessonWorkspaceDTO &lesson : lessons) {
        for (const LessonVocabItemDTO &item : lesson.vocab) {
            // Lessons hold word ids as text and the dictionary holds them as numbers, so the
            // number is written in decimal to compare.
            auto word = std::find_if(words.begin(), words.end(),
                                     [&](const VocabDTO &w) { return QString::number(w.id) == item.id; });
            ASSERT_NE(word, words.end());
            const QStringList images = word->imageUrls.value_or(QStringList());
            // A word without pictures needs an absent imageUrl in the lesson; an empty string
            // there would not equal nullopt.
            EXPECT_EQ(item.imageUrl, images.isEmpty() ? std::nullopt : std::optional(images.front()))
                << item.expr.toStdString();
        }
    }
    // Collocations belong to dictionary words.
    std::set<QString> headwords;
    for (const CollocationDTO &collocation : collocations) {
        // A set, so several collocations of one word count once towards the three headwords asked
        // for below.
        headwords.insert(collocation.vocabExpr);
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const VocabDTO &w) {
            return w.expression == collocation.vocabExpr;
        })) << collocation.expression.toStdString();
    }
    EXPECT_GE(headwords.size(), 3U);

    // Kanji the writing screens lean on: one with its structure and breakdown,
    // and pairs that share a radical.
    EXPECT_TRUE(std::any_of(kanji.begin(), kanji.end(), [](const KanjiDTO &k) {
        return k.structureFormula && !k.radicalBreakdown().empty();
    }));
    int sharingPairs = 0;
    for (auto a = kanji.begin(); a != kanji.end(); ++a) {
        // Starting b after a counts each pair once. A pair adds 1 however many radicals it shares,
        // so three kanji with one common radical make three pairs.
        for (auto b = a + 1; b != kanji.end(); ++b) {
            sharingPairs += std::any_of(a->radicals.begin(), a->radicals.end(), [&](const QString &radical) {
                return b->radicals.contains(radical);
            });
        }
    }
    EXPECT_GE(sharingPairs, 2);

    // Every course's counts follow its own lessons, and lesson items are the
    // dictionary's items, so their cards share item keys.
    ASSERT_EQ(courses.size(), 2U);
    // Summed over the courses and compared with the number of lessons further down: a lesson whose
    // courseId names no course would be counted in none of them and leave the sum short.
    qint64 lessonsOfCourses = 0;
    EXPECT_EQ(courses[0].id, QStringLiteral("jlpt-n5"));
    EXPECT_EQ(courses[1].title, QStringLiteral("Kanji Path (Part 1)"));
    for (const CourseSummaryDTO &course : courses) {
        EXPECT_EQ(course.level, QStringLiteral("N5"));
        qint64 lessonCount = 0, vocabCount = 0, kanjiCount = 0, grammarCount = 0;
        for (const LessonWorkspaceDTO &lesson : lessons) {
            if (lesson.courseId != course.id)
                continue;
            // The counter goes up inside the assertion, so within a course the lessons must be
            // numbered from 1, without gaps and in file order. Lessons numbered 1 and 3 fail at
            // the second, where 2 is expected.
            EXPECT_EQ(lesson.lessonNo, ++lessonCount) << course.id.toStdString();
            vocabCount += static_cast<qint64>(lesson.vocab.size());
            kanjiCount += static_cast<qint64>(lesson.kanji.size());
            grammarCount += static_cast<qint64>(lesson.grammar.size());
        }
        EXPECT_EQ(course.totalLessons, lessonCount) << course.id.toStdString();
        lessonsOfCourses += lessonCount;
        EXPECT_EQ(course.vocabCount, vocabCount) << course.id.toStdString();
        EXPECT_EQ(course.kanjiCount, kanjiCount) << course.id.toStdString();
        EXPECT_EQ(course.grammarCount, grammarCount) << course.id.toStdString();
    }
    EXPECT_EQ(courses[0].totalLessons, 3);
    EXPECT_EQ(courses[1].totalLessons, 2);
    EXPECT_EQ(lessonsOfCourses, static_cast<qint64>(lessons.size())); // no lesson outside a course
    for (const LessonWorkspaceDTO &lesson : lessons) {
        for (const LessonVocabItemDTO &item : lesson.vocab) {
            auto word = std::find_if(words.begin(), words.end(),
                                     [&](const VocabDTO &w) { return QString::number(w.id) == item.id; });
            ASSERT_NE(word, words.end()) << item.expr.toStdString();
            EXPECT_EQ(word->expression, item.expr);
            EXPECT_EQ(word->reading, item.reading);
            // A word without Hán Việt counts as an empty string here, which is how the lesson item
            // writes it.
            EXPECT_EQ(word->hanViet.value_or(QString()), item.hv);
        }
        for (const LessonKanjiItemDTO &item : lesson.kanji) {
            auto entry =
                std::find_if(kanji.begin(), kanji.end(), [&](const KanjiDTO &k) { return k.ch == item.ch; });
            ASSERT_NE(entry, kanji.end()) << item.ch.toStdString();
            // A kanji may have several Hán Việt readings; the lesson item shows one, which has to
            // be among them.
            EXPECT_TRUE(entry->hanViet.contains(item.hv)) << item.ch.toStdString();
        }
        // correct is an index from 0, so with four options 3 is the last valid value. The exam
        // questions below count their answers from 1 instead.
        for (const LessonQuizDTO &quiz : lesson.quiz)
            EXPECT_LT(quiz.correct, quiz.options.size()) << quiz.q.toStdString();
    }

    // What the lesson screens show of the first lessons: a word and every kanji
    // with a mnemonic, a kana-only word, speech that differs from the passage,
    // more quiz questions than one round asks; then an empty review block.
    ASSERT_GE(lessons.size(), 3U);
    // Lessons are picked by their place in the file, so putting another lesson before these moves
    // the checks to the wrong ones.
    const LessonWorkspaceDTO &first = lessons[0];
    EXPECT_TRUE(std::any_of(first.vocab.begin(), first.vocab.end(),
                            [](const LessonVocabItemDTO &item) { return item.mnemonic.has_value(); }));
    EXPECT_TRUE(std::any_of(first.vocab.begin(), first.vocab.end(), [](const LessonVocabItemDTO &item) {
        // A word in kana is recognised by its expression being its own reading, with no Hán Việt.
        return item.reading == item.expr && item.hv.isEmpty();
    }));
    EXPECT_EQ(first.kanji.size(), 4U);
    for (const LessonKanjiItemDTO &item : first.kanji)
        EXPECT_FALSE(item.mnemonic.isEmpty()) << item.ch.toStdString();
    ASSERT_TRUE(first.reading);
    EXPECT_NE(first.reading->audioText, first.reading->passageJa);
    EXPECT_EQ(first.quiz.size(), 11U);
    const LessonWorkspaceDTO &review = lessons[2];
    EXPECT_TRUE(review.isReviewBlock && review.title.isEmpty() && review.vocab.empty() &&
                review.kanji.empty() && review.grammar.empty() && review.quiz.empty() && !review.reading);

    // The exam: three tasks, one label each; references name items the content holds.
    std::map<QString, QString> labels;
    qsizetype keyed = 0, sentences = 0, unexplained = 0;
    for (const ExamQuestionDTO &question : exam) {
        // emplace leaves an existing entry alone and returns it, so the first label seen for a
        // task is the one that later questions of that task are compared with.
        EXPECT_EQ(labels.emplace(question.task, question.taskLabel).first->second, question.taskLabel);
        // Answers are numbered from 1, so the number of options is itself a valid answer.
        EXPECT_GE(question.correctAnswer, 1);
        EXPECT_LE(question.correctAnswer, question.options.size()) << question.id;
        unexplained += question.explanationVi.isEmpty() ? 1 : 0;
        if (!question.keyRef)
            continue;
        const QString key = *question.keyRef;
        // Takes what follows the first colon: "vocab:12" gives "12", which is then compared with
        // the ids as text. For kanji the rest is the character itself.
        const QString rest = key.section(QLatin1Char(':'), 1);
        if (key.startsWith(QLatin1String("vocab:"))) {
            EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const VocabDTO &w) {
                return QString::number(w.id) == rest;
            })) << key.toStdString();
        } else if (key.startsWith(QLatin1String("kanji:"))) {
            EXPECT_TRUE(std::any_of(kanji.begin(), kanji.end(), [&](const KanjiDTO &k) {
                return k.ch == rest;
            })) << key.toStdString();
        } else if (key.startsWith(QLatin1String("grammar:"))) {
            EXPECT_TRUE(std::any_of(grammar.begin(), grammar.end(), [&](const GrammarDTO &g) {
                return QString::number(g.id) == rest;
            })) << key.toStdString();
        } else {
            // The last branch also receives unknown prefixes, which fail this check.
            EXPECT_TRUE(key.startsWith(QLatin1String("sentence:"))) << key.toStdString();
            EXPECT_TRUE(std::any_of(patterns.begin(), patterns.end(), [&](const SentencePatternDTO &p) {
                return QString::number(p.id) == rest;
            })) << key.toStdString();
            // Sentence references are counted apart from the others, and the continue keeps them
            // out of keyed.
            ++sentences;
            continue;
        }
        ++keyed;
    }
    EXPECT_GE(exam.size(), 30U);
    EXPECT_EQ(labels.size(), 3U);
    EXPECT_GE(keyed, 6);
    EXPECT_EQ(sentences, 1);
    // Strictly less, so at least one question has no reference and the exam covers that case too.
    EXPECT_LT(keyed + sentences, static_cast<qsizetype>(exam.size()));
    // Exactly one question comes without an explanation, so filling it in or emptying another
    // breaks this check.
    EXPECT_EQ(unexplained, 1);

    // Two reading passages of two genres, two listening passages of two types,
    // two conversations of two categories with readings, key points and a note.
    ASSERT_EQ(reading.size(), 2U);
    EXPECT_NE(reading[0].genre, reading[1].genre);
    for (const ReadingPassageDTO &passage : reading) {
        EXPECT_FALSE(passage.questions.empty());
        for (const ComprehensionQuestionDTO &question : passage.questions)
            EXPECT_LT(question.answerIndex, question.options.size());
    }
    ASSERT_EQ(listening.size(), 2U);
    EXPECT_NE(listening[0].typeName, listening[1].typeName);
    for (const ListeningPassageDTO &passage : listening)
        EXPECT_LT(passage.answerIndex, passage.options.size());
    ASSERT_EQ(conversations.size(), 2U);
    EXPECT_NE(conversations[0].categoryName, conversations[1].categoryName);
    for (const ConversationDTO &talk : conversations) {
        EXPECT_TRUE(std::any_of(talk.turns.begin(), talk.turns.end(),
                                [](const DialogueTurnDTO &turn) { return turn.reading.has_value(); }));
        EXPECT_FALSE(talk.keyPointsVi.isEmpty());
        EXPECT_TRUE(talk.culturalTipsVi);
    }

    // Sound rules with and without an accuracy, diagnosis questions whose
    // answer is an option, one without a prescription.
    EXPECT_GE(rules.size(), 5U);
    // An absent accuracy is unequal to 0.8, so rules without one are passed over. The exact
    // comparison of doubles works because the parsed decimal and the literal round to the same
    // value.
    EXPECT_TRUE(
        std::any_of(rules.begin(), rules.end(), [](const HanvietRuleDTO &r) { return r.accuracy == 0.8; }));
    EXPECT_TRUE(std::any_of(rules.begin(), rules.end(), [](const HanvietRuleDTO &r) { return !r.accuracy; }));
    ASSERT_EQ(diagnosis.size(), 3U);
    // The answer is the text of an option here, not an index.
    for (const RootBottleneckDTO &question : diagnosis)
        EXPECT_TRUE(question.options.contains(question.answer)) << question.id.toStdString();
    EXPECT_EQ(std::count_if(diagnosis.begin(), diagnosis.end(),
                            [](const RootBottleneckDTO &q) { return q.prescription.isEmpty(); }),
              1);
    EXPECT_TRUE(std::any_of(patterns.begin(), patterns.end(),
                            [](const SentencePatternDTO &p) { return !p.lessonNo; }));
}

TEST(SampleContent, EveryVerbConjugatesThroughTheCore)
{
    std::map<QString, QString> politeForms;
    for (const VocabDTO &word : decodeExactly<VocabDTO>("vocab.json")) {
        const QStringList pos = word.pos.value_or(QStringList());
        // A word counts as a verb if one of its tags starts with "v"; words without tags are
        // skipped.
        if (std::none_of(pos.begin(), pos.end(),
                         [](const QString &tag) { return tag.startsWith(QLatin1Char('v')); }))
            continue;
        const auto result = CoreBridge::conjugate(word.expression, word.reading, pos);
        // The call has to succeed and also hold a conjugation, as the value is itself optional.
        // ok() is tested first so that value() is not read from a failure.
        ASSERT_TRUE(result.ok() && result.value()) << word.expression.toStdString();
        const std::optional<ConjugatedForm> masu = result.value()->form(QStringLiteral("masu"));
        ASSERT_TRUE(masu) << word.expression.toStdString();
        politeForms[word.expression] = masu->expression;
    }
    // 帰る ends in る like 食べる but conjugates as a godan verb, so 帰ます would be wrong. A verb missing
    // from the file, or not tagged as one, would give an empty string here and fail as well.
    EXPECT_EQ(politeForms[QStringLiteral("帰る")], QStringLiteral("帰ります"));
    EXPECT_EQ(politeForms[QStringLiteral("する")], QStringLiteral("します"));
    EXPECT_EQ(politeForms[QStringLiteral("行く")], QStringLiteral("行きます"));
}

TEST(SampleContent, ABrokenFileStopsTheServiceNamingTheFile)
{
    QTemporaryDir folder;
    // The other files are copied unchanged, so the one replaced below is the only reason for the
    // service to refuse the folder.
    for (const QString &name : QDir(QStringLiteral(TANVIRO_SAMPLE_CONTENT_DIR)).entryList({"*.json"}))
        QFile::copy(QStringLiteral(TANVIRO_SAMPLE_CONTENT_DIR "/") + name, folder.filePath(name));
    QFile broken(folder.filePath(QStringLiteral("grammar.json")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // This is valid JSON, but the id is text where a number belongs, so it is the record decoding
    // that has to refuse it and not the parser.
    broken.write(R"([{"id":"one","level":"N5","pattern":"p","explanation_vi":"e","meaning_en":"m"}])");
    // Closing writes out what is still buffered before the service reads the file.
    broken.close();

    ManualClock clock(QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC));
    try {
        LocalService service({folder.filePath(QStringLiteral("s.sqlite")), folder.path(), folder.path()},
                             clock);
        // Reached when the constructor does not throw.
        ADD_FAILURE() << "the broken file was accepted";
    } catch (const ContentError &error) {
        EXPECT_NE(std::string(error.what()).find("grammar.json"), std::string::npos) << error.what();
    }
}

using ContentRoutesTest = ServiceFixture;

TEST_F(ContentRoutesTest, VocabularySearch)
{
    // Each row is a whole search, and the order of expected counts. Without a ranking, results
    // follow the file, which is why "kuru" gives 来る before 車 (くるま). The row for "học" has more
    // possible matches than its limit and checks that the first three are kept.
    const struct
    {
        const char *query;
        std::optional<QString> level;
        qint64 limit;
        std::vector<const char *> expected; // expressions, in order
    } cases[] = {
        {"がくせい", std::nullopt, 10, {"学生"}},
        {"THIÊN", std::nullopt, 10, {"天気"}},              // Hán Việt, any case
        {"thư viện", std::nullopt, 10, {"図書館"}},         // Vietnamese meaning
        {"station", QStringLiteral("N5"), 10, {"駅"}},      // English meaning
        {"học", std::nullopt, 3, {"学生", "学校", "大学"}}, // limit
        {"", std::nullopt, 2, {"学生", "先生"}},            // empty: every word, in file order
        {"", QStringLiteral("N4"), 10, {}},
        {"", QStringLiteral(""), 1, {"学生"}}, // an empty level is no filter
        {"zzz", std::nullopt, 10, {}},
        {"taberu", std::nullopt, 10, {"食べる"}},   // romaji, in the readings
        {"GAKKOU", std::nullopt, 10, {"学校"}},     // any case, a doubled consonant
        {"kuru", std::nullopt, 10, {"来る", "車"}}, // inside a reading, in file order
        {"tabe ru", std::nullopt, 10, {}},          // a space: no romaji
        {"sensei ", std::nullopt, 10, {"先生"}},    // the spaces around the query do not count
        {"\u3000先生\t", std::nullopt, 10, {"先生"}},
        {"onngaku", std::nullopt, 10, {"音楽"}}, // romaji as learners type it
        {"gakkō", std::nullopt, 10, {"学校"}},
        {"BYŌIN", std::nullopt, 10, {"病院"}},
        {"ten'ki", std::nullopt, 10, {"天気"}},
    };
    for (const auto &c : cases) {
        auto found = outcome(api->searchVocab(QString::fromUtf8(c.query), c.level, c.limit, false));
        ASSERT_TRUE(found.value) << c.query;
        std::vector<std::string> expressions;
        for (const VocabDTO &word : *found.value)
            expressions.push_back(word.expression.toStdString());
        EXPECT_EQ(expressions, std::vector<std::string>(c.expected.begin(), c.expected.end())) << c.query;
    }

    auto all = outcome(api->searchVocab(QString(), QStringLiteral("N5"), 100, false));
    ASSERT_TRUE(all.value);
    // The exact size of the sample dictionary: adding a word to vocab.json means changing this
    // number.
    EXPECT_EQ(all.value->size(), 44U);
    // The file has an example for each word, so its absence here comes from the last argument
    // being false.
    EXPECT_FALSE(all.value->front().exampleJa);
    auto withExamples = outcome(api->searchVocab(QStringLiteral("がくせい"), std::nullopt, 1, true));
    ASSERT_TRUE(withExamples.value && !withExamples.value->empty());
    EXPECT_TRUE(withExamples.value->front().exampleJa);
}

// The word search in romaji over words of the test's own: Hepburn's loanword
// syllables find katakana readings, a final wa the particle は ending a
// reading, but no other は, and zu and ji find づ and ぢ as well as ず and じ; a
// query in kana finds only its own kana.
TEST(SampleContent, AWordSearchTakesHepburnsSpellings)
{
    QTemporaryDir folder;
    for (const QString &name : QDir(QStringLiteral(TANVIRO_SAMPLE_CONTENT_DIR)).entryList({"*.json"}))
        QFile::copy(QStringLiteral(TANVIRO_SAMPLE_CONTENT_DIR "/") + name, folder.filePath(name));
    // The added words go after the file's own, which decides the order of the results below.
    nlohmann::json words = readContent("vocab.json");
    const auto add = [&](int id, const char *expression, const char *reading) {
        // A copy of the first word supplies the remaining fields, so the new entry still decodes.
        // It also keeps that word's meanings, so a query that matches those would find the added
        // words too; the queries below aim at readings.
        nlohmann::json word = words.front();
        word["id"] = id;
        word["expression"] = expression;
        word["reading"] = reading;
        words.push_back(word);
    };
    add(901, "フェリー", "フェリー");
    add(902, "こんにちは", "こんにちは");
    add(903, "払う", "はらう");
    add(904, "二泊", "にはく");
    add(905, "続く", "つづく");
    add(906, "小包", "こづつみ");
    add(907, "近づく", "ちかづく");
    add(908, "鼻血", "はなぢ");
    add(909, "ずっと", "ずっと");
    QFile vocab(folder.filePath(QStringLiteral("vocab.json")));
    ASSERT_TRUE(vocab.open(QIODevice::WriteOnly | QIODevice::Truncate));
    vocab.write(QByteArray::fromStdString(words.dump()));
    vocab.close();

    // The store is used directly, without a service or requests. The folder is declared earlier
    // and so is removed after the store and the database object are gone.
    ServiceDb db(folder.filePath(QStringLiteral("s.sqlite")));
    ContentStore store(db);
    // Has to run before the searches, as it brings in the folder with the extended vocab.json.
    store.reload(folder.path());
    // "warau" would find はらう if a leading は could be read wa, and "niwa" would find にはく if one
    // inside a word could; both expect nothing. 時間 and 水 are the sample's own words. The query ず
    // gives 水 (みず) before ずっと because the added words come last, and leaves out つづく, which
    // "tsuzuku" does find.
    const std::pair<const char *, std::vector<std::string>> cases[] = {
        {"feri", {"フェリー"}},
        {"konnichiwa", {"こんにちは"}},
        {"warau", {}},
        {"niwa", {}},
        {"tsuzuku", {"続く"}},
        {"kozutsumi", {"小包"}},
        {"chikazuku", {"近づく"}},
        {"hanaji", {"鼻血"}},
        {"zutto", {"ずっと"}},
        {"jikan", {"時間"}},
        {"mizu", {"水"}},
        {"ず", {"水", "ずっと"}},
        {"づ", {"続く", "小包", "近づく"}},
    };
    for (const auto &[query, expected] : cases) {
        std::vector<std::string> found;
        for (const nlohmann::json &word :
             store.find(ContentKind::vocab, QString::fromUtf8(query), std::nullopt, 10))
            found.push_back(word.at("expression").get<std::string>());
        EXPECT_EQ(found, expected) << query;
    }
}

TEST_F(ContentRoutesTest, KanjiGrammarCoursesAndExams)
{
    auto water = outcome(api->searchKanji(QStringLiteral("thủy"), QStringLiteral("N5"), 5));
    // The limit is 5, so a single result means that nothing else matches. The same holds for the
    // grammar search below.
    ASSERT_TRUE(water.value && water.value->size() == 1U);
    EXPECT_EQ(water.value->front().ch, QStringLiteral("水"));
    auto want = outcome(api->searchGrammar(QStringLiteral("want"), std::nullopt, 5));
    ASSERT_TRUE(want.value && want.value->size() == 1U);
    EXPECT_EQ(want.value->front().pattern, QStringLiteral("〜たいです"));

    auto lessons = outcome(api->courseLessons(QStringLiteral("jlpt-n5")));
    ASSERT_TRUE(lessons.value);
    ASSERT_EQ(lessons.value->size(), 3U);
    auto second = outcome(api->lessonWorkspace(QStringLiteral("jlpt-n5"), 2));
    ASSERT_TRUE(second.value);
    // The lesson list carries counts and the workspace the items themselves; index 1 is lesson 2,
    // so the two answers must agree.
    EXPECT_EQ((*lessons.value)[1].vocabCount, static_cast<qint64>(second.value->vocab.size()));
    EXPECT_FALSE(second.value->deckCards(clock.now()).empty());

    auto reviewRow = (*lessons.value)[2];
    EXPECT_TRUE(reviewRow.isReviewBlock);
    EXPECT_EQ(reviewRow.vocabCount + reviewRow.kanjiCount + reviewRow.grammarCount, 0);
    auto books = outcome(api->courses());
    ASSERT_TRUE(books.value);
    ASSERT_EQ(books.value->size(), 2U);
    // The id comes from the course list just received, so this also checks that a listed course
    // can be opened.
    auto bookLessons = outcome(api->courseLessons(books.value->back().id));
    ASSERT_TRUE(bookLessons.value);
    EXPECT_EQ(bookLessons.value->size(), 2U);

    auto tasks = outcome(api->examTasks(QStringLiteral("N5")));
    ASSERT_TRUE(tasks.value);
    // The sum over the tasks is the size of the level's question pool, which the request for 100
    // questions below must return in full.
    qint64 total = 0;
    for (const ExamTaskSummaryDTO &task : *tasks.value)
        total += task.count;
    EXPECT_EQ(tasks.value->size(), 3U);
    EXPECT_GE(total, 30);
    auto grammarOnly = outcome(api->generateExam(QStringLiteral("N5"), 2, QStringLiteral("grammar_form")));
    ASSERT_TRUE(grammarOnly.value);
    ASSERT_EQ(grammarOnly.value->size(), 2U);
    EXPECT_EQ(grammarOnly.value->front().task, QStringLiteral("grammar_form"));
    // Asking for more than there is gives the whole pool once, neither an error nor repeated
    // questions to fill up the number.
    auto whole = outcome(api->generateExam(QStringLiteral("N5"), 100, std::nullopt));
    ASSERT_TRUE(whole.value);
    EXPECT_EQ(static_cast<qint64>(whole.value->size()), total);
    // Every count the exam set-up offers is full, and a mixed exam of 15 meets every task.
    for (const qint64 count : {10, 15, 20, 30}) {
        auto mixed = outcome(api->generateExam(QStringLiteral("N5"), count, std::nullopt));
        ASSERT_TRUE(mixed.value);
        EXPECT_EQ(static_cast<qint64>(mixed.value->size()), count);
        if (count != 15)
            continue;
        // Fifteen questions are enough to meet each of the three tasks, so the draw has to spread
        // over them; a plain random pick could miss one.
        std::set<QString> met;
        for (const ExamQuestionDTO &question : *mixed.value)
            met.insert(question.task);
        EXPECT_EQ(met.size(), tasks.value->size());
    }

    auto passages = outcome(api->readingPassages(QStringLiteral("N5"), std::nullopt, 5, true));
    ASSERT_TRUE(passages.value);
    EXPECT_EQ(passages.value->size(), 2U);
    auto shortOnes = outcome(api->readingPassages(QStringLiteral("N5"), QStringLiteral("short"), 5, true));
    ASSERT_TRUE(shortOnes.value);
    EXPECT_EQ(shortOnes.value->size(), 1U);
    auto listening = outcome(api->listeningPassages(QStringLiteral("N5"), 5));
    ASSERT_TRUE(listening.value);
    EXPECT_EQ(listening.value->size(), 2U);
    // Two layers: the outer value says that the request succeeded, the inner one whether there was
    // anything to play. For N1 the request succeeds and the inner one is empty.
    auto passive = outcome(api->passiveNext(QStringLiteral("N5")));
    ASSERT_TRUE(passive.value && *passive.value);
    auto none = outcome(api->passiveNext(QStringLiteral("N1")));
    ASSERT_TRUE(none.value);
    EXPECT_FALSE(*none.value);
    auto dialogues = outcome(api->conversations(QStringLiteral("N5"), 5));
    ASSERT_TRUE(dialogues.value);
    EXPECT_EQ(dialogues.value->size(), 2U);
}

// Each "exam/generate" draws its questions with the seed the service is given
// for it (a random one when it runs on its own).
TEST_F(ContentRoutesTest, EveryExamIsDrawnWithItsOwnSeed)
{
    // Sets the fixture's seed before the request, so the next exam is drawn with it. A failed
    // request gives an empty list, which the size checks catch.
    const auto drawn = [&](quint64 seed) {
        examSeed = seed;
        std::vector<qint64> ids;
        auto exam = outcome(api->generateExam(QStringLiteral("N5"), 33, std::nullopt));
        for (const ExamQuestionDTO &question : exam.value.value_or(std::vector<ExamQuestionDTO>()))
            ids.push_back(question.id);
        return ids;
    };
    const std::vector<qint64> first = drawn(7);
    ASSERT_EQ(first.size(), 33U);
    // The same seed has to give the same questions in the same order.
    EXPECT_EQ(drawn(7), first);
    const std::vector<qint64> second = drawn(8);
    EXPECT_NE(second, first);
    // Two seeds order the same questions differently. This holds because 33 is the whole pool;
    // with more questions in the file, two draws could differ in their members and this check
    // would fail.
    EXPECT_TRUE(std::is_permutation(second.begin(), second.end(), first.begin(), first.end()));
    EXPECT_FALSE(std::is_sorted(first.begin(), first.end())) << "not the file's order";

    // A real shuffle: over many seeds no question follows a given other one in
    // more than a fifth of the draws (a stride through the pool would repeat
    // the same runs request after request).
    constexpr int draws = 300;
    // Counts how often the second id came right after the first. 300 draws of 33 questions give
    // 9600 successions over 33 * 32 = 1056 ordered pairs, about 9 each if evenly spread, while the
    // limit is 300 / 5 = 60.
    std::map<std::pair<qint64, qint64>, int> follows;
    // The seeds are fixed at 1 to 300, so the test gives the same result on each run and the wide
    // limit cannot fail by chance now and then.
    for (quint64 seed = 1; seed <= draws; ++seed) {
        const std::vector<qint64> ids = drawn(seed);
        ASSERT_EQ(ids.size(), 33U);
        for (std::size_t i = 1; i < ids.size(); ++i)
            ++follows[{ids[i - 1], ids[i]}];
    }
    for (const auto &[pair, times] : follows)
        EXPECT_LE(times, draws / 5) << pair.second << " follows " << pair.first;
}

} // namespace
} // namespace tanviro::service::testing
