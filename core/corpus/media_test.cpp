// Media files by path rule, in a temporary media tree.
#include "corpus_test_support.h"

namespace tanviro::corpus::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test a database and a media folder with an empty audio folder in it. The tests plant
// only the files they need and compare the paths found.
class MediaTest : public CorpusTest
{
protected:
    MediaTest() : db(database({}, false)), media(files.folder() / "media"), audio(media / "audio")
    {
        fs::create_directories(audio);
    }
    // Takes a path relative to the media folder and turns it into one relative to the fixture
    // folder, which is the form files.write is given throughout these tests.
    fs::path plant(const fs::path &relative, std::string_view text = "data")
    {
        return files.write(fs::relative(media / relative, files.folder()).string(), text);
    }
    // Opens the corpus with the audio folder and optionally an assets root. A failure to open
    // throws with its message, so no test goes on without a corpus.
    Corpus with_audio(std::optional<fs::path> assets = std::nullopt)
    {
        auto c = Corpus::open_with(CorpusPaths{db, audio, {}, {}, assets});
        if (!c)
            throw std::runtime_error(c.error().display());
        return std::move(*c);
    }

    // The order matters: members are initialized as declared, and `audio` is built from `media`.
    fs::path db;
    fs::path media;
    fs::path audio;
};

// Begins with a file for nanami only, so the request for keita has to fall back. Once the keita
// file exists the same request changes its answer.
TEST_F(MediaTest, VocabularyAudioPrefersTheVoiceFolder)
{
    const auto nanami = plant("audio/nanami/12.mp3");
    EXPECT_EQ(with_audio().audio_path(12, "keita"), nanami); // falls back
    const auto keita = plant("audio/keita/12.mp3");
    const Corpus c = with_audio();
    EXPECT_EQ(c.audio_path(12, "kokoro_kumo"), keita);
    EXPECT_EQ(c.audio_path(12, "Keita"), nanami);
    EXPECT_EQ(c.audio_path(13, "keita"), std::nullopt);
    EXPECT_EQ(opened(db).audio_path(12, "keita"), std::nullopt); // no audio folder
    // Planted after `c` was opened and still found, because the lookup asks the disk at each call.
    // A negative id simply becomes part of the name.
    plant("audio/keita/-4.mp3");
    EXPECT_TRUE(c.audio_path(-4, "keita"));
}

// Each step removes the file just found, which leaves the next candidate in the order. A single
// corpus serves all steps, since nothing about the files is remembered.
TEST_F(MediaTest, PatternAudioTriesMp3ThenWavThenTheFallbackMp3)
{
    const Corpus c = with_audio();
    const auto keita_mp3 = plant("patterns/keita/5.mp3");
    EXPECT_EQ(c.pattern_audio_path(5, "kokoro_kumo"), keita_mp3);
    fs::remove(keita_mp3);
    const auto keita_wav = plant("patterns/keita/5.wav");
    EXPECT_EQ(c.pattern_audio_path(5, "keita"), keita_wav);
    fs::remove(keita_wav);
    const auto nanami_wav = plant("patterns/nanami/5.wav");
    EXPECT_EQ(c.pattern_audio_path(5, "nanami"), nanami_wav);
    EXPECT_EQ(c.pattern_audio_path(5, "keita"), std::nullopt); // the fallback tests .mp3 only
}

TEST_F(MediaTest, PassageConversationAndGrammarAudio)
{
    const Corpus c = with_audio();
    // The lookups run while this array is built, before any of the files exist. That is why all of
    // them are expected empty below, and why they are called again after planting.
    const std::pair<std::optional<fs::path>, const char *> cases[] = {
        {c.dokkai_audio_path("r1"), "dokkai/r1.mp3"},
        {c.dokkai_question_audio_path("r1", 2), "dokkai/r1_q2.mp3"},
        {c.dokkai_option_audio_path("r1", 2, 3), "dokkai/r1_q2_opt3.mp3"},
        {c.choukai_audio_path("l1"), "choukai/l1.mp3"},
        {c.choukai_option_audio_path("l1", 0), "choukai/l1_opt0.mp3"},
        {c.grammar_example_audio_path("10", 1), "grammar/10_1.mp3"},
        {c.conversation_full_audio_path("c1"), "conversations/c1_full.mp3"},
        {c.conversation_turn_audio_path("c1", 4), "conversations/c1_4.mp3"},
    };
    for (const auto &[found, relative] : cases)
        EXPECT_EQ(found, std::nullopt) << relative;
    // Only the relative names are used now; the stored results stay empty although the files
    // appear.
    for (const auto &[ignored, relative] : cases)
        plant(relative);
    const Corpus again = with_audio();
    EXPECT_EQ(again.dokkai_audio_path("r1"), media / "dokkai/r1.mp3");
    EXPECT_EQ(again.dokkai_option_audio_path("r1", 2, 3), media / "dokkai/r1_q2_opt3.mp3");
    EXPECT_EQ(again.choukai_option_audio_path("l1", 0), media / "choukai/l1_opt0.mp3");
    EXPECT_EQ(again.grammar_example_audio_path("10", 1), media / "grammar/10_1.mp3");
    EXPECT_EQ(again.conversation_turn_audio_path("c1", 4), media / "conversations/c1_4.mp3");
    fs::create_directories(media / "dokkai/r2.mp3"); // a folder is no file
    EXPECT_EQ(again.dokkai_audio_path("r2"), std::nullopt);
}

// The planted files lie where many of the refused pieces would lead. An empty result there shows
// that the piece was refused, not that the file was missing.
TEST_F(MediaTest, TextIdsNeverLeaveTheirFolder)
{
    // Files where the unchecked paths would lead.
    plant("secret.mp3");
    plant("dokkai/a/b.mp3");
    plant("dokkai/a\\b.mp3");
    // The pieces "." and ".." followed by ".mp3" give these two names, which are ordinary files
    // within the folder. They are refused all the same.
    plant("dokkai/..mp3");
    plant("dokkai/...mp3");
    plant("5.mp3");
    plant("patterns/5.mp3");
    files.write("kanji/x.svg", "<path d=\"M1\"/>");
    files.write("kanji/x", "<path d=\"M1\"/>"); // where "x\0y.svg" would be cut short
    const Corpus c = with_audio();
    // The length 3 keeps the NUL and the "b" after it, which a plain literal would lose.
    for (const std::string &id :
         std::vector<std::string>{"../secret", "a/b", "a\\b", std::string("a\0b", 3), ".", ".."}) {
        EXPECT_EQ(c.dokkai_audio_path(id), std::nullopt) << id;
        EXPECT_EQ(c.conversation_turn_audio_path("../" + id, 1), std::nullopt) << id;
        EXPECT_EQ(c.kanji_svg_path("../kanji/" + id), std::nullopt) << id;
    }
    EXPECT_EQ(c.pattern_audio_path(5, ".."), std::nullopt);
    EXPECT_EQ(c.pattern_audio_path(5, "../.."), std::nullopt);
    // This path would lead back to the planted x.svg, so only the separators in the code make it
    // fail.
    EXPECT_EQ(c.kanji_svg_path("../kanji/x"), std::nullopt);
    EXPECT_EQ(c.kanji_svg_path(std::string("x\0y", 3)), std::nullopt);
    EXPECT_TRUE(c.kanji_svg_path("x")); // the valid id keeps its file name
}

TEST_F(MediaTest, KanjiAudioAndDrawings)
{
    // 日 is U+65E5, and only this first character of "日本" chooses the file.
    const auto reading = plant("kanji/k_65e5.mp3");
    const Corpus c = with_audio();
    EXPECT_EQ(c.kanji_audio_path("日本"), reading);
    EXPECT_EQ(c.kanji_audio_path(""), std::nullopt);
    EXPECT_EQ(c.kanji_audio_path("本"), std::nullopt);

    // Without an assets root the drawings are beside the media root.
    const auto drawing = files.write("kanji/065e5.svg", "<svg>\r\n"
                                                        "<path d=\"M1 2\"/>\r\n"
                                                        "<path d=\"M3 4\"/><path d=\"M5 6\"/>\n"
                                                        "<path id=\"x\" d=\"M7 8\"/>\n"
                                                        "<path d=\"\"/>\n"
                                                        "<path d=\"unclosed\n"
                                                        "<path d=\"M9\"/>");
    EXPECT_EQ(c.kanji_svg_path("065e5"), drawing);
    // "M1 2" comes from a line ending in a carriage return and "M9" from a last line without a
    // break. "M5 6" is the second path on its line, "M7 8" has `id` before `d`, and the empty and
    // unclosed values are dropped.
    EXPECT_EQ(c.kanji_stroke_paths("065e5"), (std::vector<std::string>{"M1 2", "M3 4", "M9"}));
    files.write("kanji/empty.svg", "<svg></svg>");
    EXPECT_EQ(c.kanji_stroke_paths("empty"), std::nullopt);
    // The byte E9 followed by a quote is no valid UTF-8, so the file exists but its content is
    // refused.
    files.write("kanji/latin1.svg", "<path d=\"\xE9\"/>");
    EXPECT_EQ(c.kanji_svg_content("latin1"), std::nullopt);

    // An assets root takes over, even without an audio folder; a trailing separator is no folder.
    const auto assets = files.folder() / "assets";
    const auto own = files.write("assets/kanji/065e5.svg", "<path d=\"A\"/>");
    // There is no audio folder here, so the drawing can be found only through the assets root.
    auto only_assets = Corpus::open_with(CorpusPaths{db, {}, {}, {}, assets});
    ASSERT_TRUE(only_assets);
    EXPECT_EQ(only_assets->kanji_svg_path("065e5"), own);
    // With the separator kept, the parent would be the audio folder itself and the kanji folder
    // beside it would be missed.
    auto slash = Corpus::open_with(CorpusPaths{db, fs::path(audio.string() + "/"), {}, {}, {}});
    ASSERT_TRUE(slash);
    EXPECT_EQ(slash->kanji_audio_path("日"), reading);
}

TEST_F(MediaTest, ImagesComeFromTheManifestOnly)
{
    EXPECT_EQ(opened(db).images_count(), 0u);
    EXPECT_TRUE(opened(db).images_for("a", "b").empty());
    files.write("assets/a.png", "png");
    files.write("assets/b.png", "png");
    const auto manifest =
        files.write("m.json", R"({"words":{"猫":[[["a.png"],["b.png"]]],"犬":[[["b.png"]]]}})");
    auto c = Corpus::open_with(CorpusPaths{db, {}, {}, manifest, files.folder() / "assets"});
    ASSERT_TRUE(c);
    // Two pictures for 猫 and one for 犬: b.png is listed for both words and counts for each.
    EXPECT_EQ(c->images_count(), 3u);
    EXPECT_EQ(c->images_for("猫", "犬").size(), 2u);
    // 鳥 has no entry, so the second key supplies the picture. In the line before, 猫 has its own
    // two and 犬 adds nothing.
    EXPECT_EQ(c->images_for("鳥", "犬").size(), 1u);
    EXPECT_TRUE(c->images_for("鳥", "Neko").empty());
    fs::remove(files.folder() / "assets/a.png"); // the lookups never touch the disk
    EXPECT_EQ(c->images_count(), 3u);
}

} // namespace
} // namespace tanviro::corpus::testing
