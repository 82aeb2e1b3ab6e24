// The two JSON side files: the Sino-Vietnamese rules and the image manifest.
#include "corpus_test_support.h"

namespace tanviro::corpus::testing {
namespace {

using Kind = Error::Kind;

// Opens a corpus with one side file at a time: a helper writes the given text into the test's
// folder and leaves the other side file's path empty.
class SideFilesTest : public CorpusTest
{
protected:
    Result<Corpus> with_rules(std::string_view text)
    {
        // Position decides the meaning here: the third path is the rules file, the fourth the
        // manifest and the fifth the assets root.
        return Corpus::open_with(CorpusPaths{db(), {}, files.write("rules.json", text), {}, {}});
    }
    Result<Corpus> with_manifest(std::string_view text)
    {
        return Corpus::open_with(CorpusPaths{db(), {}, {}, files.write("manifest.json", text), assets()});
    }
    // Can be called repeatedly, because create_directories accepts a folder that already exists.
    std::filesystem::path assets()
    {
        const auto root = files.folder() / "assets";
        std::filesystem::create_directories(root);
        return root;
    }
    // The content is just the letters png, so these tests depend on files being present and not on
    // their being readable images.
    std::filesystem::path picture(const std::string &name) { return files.write("assets/" + name, "png"); }
    // Built on first use and then reused, so the loops that open many corpora in one test do not
    // build a database each time.
    const std::filesystem::path &db()
    {
        if (m_db.empty())
            m_db = database({}, false);
        return m_db;
    }

private:
    std::filesystem::path m_db;
};

// Builds one rule as a JSON object. The rate is pasted in without quotes, so that null can be
// passed as well as a number; the name is not escaped and must hold no quote or backslash.
std::string rule(const char *name, const char *rate, int measured)
{
    return std::string(R"({"quy_tac":")") + name + R"(","ti_le":)" + rate +
           R"(,"dung":1,"so_chu_khop_ve_trai":)" + std::to_string(measured) + "}";
}

TEST_F(SideFilesTest, RulesAreFilteredAndOrderedByAccuracy)
{
    // The rules sit on both sides of two thresholds. A rate of 0.8 with 20 measured is kept, while
    // 0.99 with 19 and 0.79 with 100 are dropped, as are a null rate and an absent one. The
    // unknown key extra must be skipped along with its nested values, and the last two rules come
    // as arrays instead of objects.
    const std::string text = R"({"extra":[1,{"a":2}],"am_dau":[)" + rule("onset 0.9", "0.9", 25) + "," +
                             rule("edge", "0.8", 20) + "," + rule("few", "0.99", 19) + "," +
                             rule("weak", "0.79", 100) + "," + rule("none", "null", 100) + R"(,
        {"quy_tac":"absent","dung":1,"so_chu_khop_ve_trai":100}],"am_van":[)" +
                             rule("rime 0.9", "0.9", 30) + "," +
                             R"(["rime 0.95",0.95,3,40,["a"],["b","c"]],["int",1,3,40]]})";
    const auto c = with_rules(text);
    ASSERT_TRUE(c) << c.error().display();
    std::vector<std::string> names;
    for (const HvRule &r : c->hv_rules)
        names.push_back(r.quy_tac);
    // Both lists are merged, highest rate first: the integer rate 1 leads and 0.8 closes. The two
    // rules at 0.9 tie, and the one from am_dau comes first although it has fewer measured, 25
    // against 30.
    EXPECT_EQ(names, (std::vector<std::string>{"int", "rime 0.95", "onset 0.9", "rime 0.9", "edge"}));
    // In the array form the fourth element is the measured count and the sixth is hv_van. The int
    // rule stops after four elements, so the two lists at the end may be left out.
    EXPECT_EQ(c->hv_rules[1].hv_van, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(c->hv_rules[1].so_chu_khop_ve_trai, 40);
}

TEST_F(SideFilesTest, RulesFileFailures)
{
    // Pairs a text with a piece of the message it must give. The missing field is reported at the
    // closing brace, which is character 13 of that text. Three elements are too few for a rule
    // written as an array, and too many for the whole file written as one.
    const std::pair<std::string, const char *> cases[] = {
        {"", "lỗi đọc JSON: syntax error"},
        {"\xEF\xBB\xBF{\"am_dau\":[],\"am_van\":[]}", "lỗi đọc JSON: unexpected byte-order mark"},
        {R"({"am_dau":[]})", "lỗi đọc JSON: missing field `am_van` at line 1 column 13"},
        {R"({"am_dau":[],"am_van":[{"quy_tac":"x","dung":20.0,"so_chu_khop_ve_trai":1}]})", "floating-point"},
        {R"({"am_dau":[],"am_van":[{"quy_tac":"x","dung":1,"dung":1,"so_chu_khop_ve_trai":1}]})",
         "duplicate field `dung`"},
        {R"({"am_dau":[],"am_van":[{"quy_tac":"x","dung":1,"so_chu_khop_ve_trai":1,"hv_dau":null}]})",
         "found null"},
        {R"({"am_dau":[],"am_van":[["x",0.9,1]]})", "invalid length 3"},
        {R"({"am_dau":[],"am_van":[]} {})", "syntax error"},
        {R"([[],[],[]])", "invalid length 3"},
    };
    for (const auto &[text, message] : cases) {
        const auto c = with_rules(text);
        ASSERT_FALSE(c) << text;
        EXPECT_EQ(c.error().kind(), Kind::Json) << text;
        EXPECT_NE(c.error().display().find(message), std::string::npos)
            << text << " gave " << c.error().display();
        // Checked for each case, so even the empty text has to report a position.
        EXPECT_NE(c.error().message().find(" at line 1 column "), std::string::npos) << c.error().message();
    }
    // The whole file may also be an array of two lists; with both empty it is valid and gives no
    // rules.
    const auto empty = with_rules(R"([[],[]])");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->hv_rules.empty());

    // On Linux a folder can be opened read-only and it is the read that fails, which is where the
    // text Is a directory comes from.
    const auto folder = Corpus::open_with(CorpusPaths{db(), {}, files.folder(), {}, {}});
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error().kind(), Kind::Io);
    EXPECT_TRUE(folder.error().display().starts_with("lỗi đọc tệp: Is a directory"))
        << folder.error().display();

    // The lone byte E9 starts a UTF-8 sequence that never continues. The error is Io and not Json,
    // because the encoding is checked before any decoding.
    const auto latin1 = with_rules("{\"am_dau\":[],\"am_van\":[],\"x\":\"\xE9\"}");
    ASSERT_FALSE(latin1);
    EXPECT_EQ(latin1.error().kind(), Kind::Io);

    // A missing rules file, or a missing folder above it, means no rules and not a failure.
    for (const auto &absent : {files.file("none.json"), files.file("none/dir/rules.json")}) {
        const auto c = Corpus::open_with(CorpusPaths{db(), {}, absent, {}, {}});
        ASSERT_TRUE(c) << absent;
        EXPECT_TRUE(c->hv_rules.empty());
    }
}

TEST_F(SideFilesTest, ManifestKeepsPicturesOnDiskInCategoryOrder)
{
    picture("a.png");
    picture("b.png");
    picture("c.png");
    picture("d.png");
    picture("e.png");
    // Three names that look like pictures: a folder, a link to a real file and a link to nothing.
    // Only the link to a.png may survive.
    std::filesystem::create_directory(assets() / "folder.png");
    std::filesystem::create_symlink(assets() / "a.png", assets() / "link.png");
    std::filesystem::create_symlink(assets() / "missing.png", assets() / "broken.png");
    const auto outside = files.write("outside.png", "png");
    const std::string manifest = R"({"words":{
        "猫":{"images":[{"path":"a.png","category":"ai_illustration"},{"path":"b.png","category":"other"},
                        {"path":"c.png","category":"real_photo"},{"path":"d.png","category":"illustration"},
                        ["e.png","real_photo"],{"path":"gone.png","category":"illustration"}]},
        "犬":{"images":[{"path":"link.png","category":"Illustration"},{"path":"broken.png"},
                        {"path":"folder.png"},{"path":""},{"path":")" +
                                 outside.string() + R"("}]},
        "鳥":{"images":[]}, "魚":{}, "虫":[], " 猫":[[["gone.png"]]],
        "馬":{"images":[{"path":"a.png"}]}, "馬":{"images":[{"path":"b.png","category":"real_photo"}]}}})";
    const auto c = with_manifest(manifest);
    ASSERT_TRUE(c) << c.error().display();
    // Only 猫, 犬 and 馬 remain, since a word without a picture on disk gets no entry. The key with a
    // leading space is not merged into 猫, whose own pictures are checked next.
    EXPECT_EQ(c->images.size(), 3u);

    const auto &cat = c->images.at("猫");
    std::vector<std::string> order;
    for (const VocabImage &image : cat)
        order.push_back(image.path.filename().string() + ":" + image.category);
    // Categories rank as illustration, real_photo, ai_illustration, then the rest. Equal ranks
    // keep manifest order, so c.png stays ahead of e.png, and gone.png is dropped because no such
    // file exists.
    EXPECT_EQ(order, (std::vector<std::string>{"d.png:illustration", "c.png:real_photo", "e.png:real_photo",
                                               "a.png:ai_illustration", "b.png:other"}));
    EXPECT_EQ(cat[0].path, assets() / "d.png");

    const auto &dog = c->images.at("犬");
    // Five pictures are listed and two stay: the broken link, the folder and the empty path are
    // dropped.
    ASSERT_EQ(dog.size(), 2u);
    // The path of the link itself is kept, not that of its target.
    EXPECT_EQ(dog[0].path, assets() / "link.png");
    EXPECT_EQ(dog[0].rank(), 3); // categories compare case-sensitively
    EXPECT_EQ(dog[1].path, outside);
    // An entry without a category ranks with the unknown ones, last.
    EXPECT_EQ(dog[1].rank(), 3);

    ASSERT_EQ(c->images.at("馬").size(), 1u); // the later entry replaces the earlier one
    EXPECT_EQ(c->images.at("馬")[0].category, "real_photo");
}

TEST_F(SideFilesTest, APlainManifestReadsAsTheSameWithEscapes)
{
    // Pictures in the root and in a folder, a link out of the folder, a folder named like a
    // picture, missing files and folders, paths that are not plain, and one outside the root.
    picture("a.png");
    picture("sub/b.png");
    std::filesystem::create_directory(assets() / "sub" / "folder.png");
    std::filesystem::create_symlink(assets() / "a.png", assets() / "sub" / "link.png");
    std::filesystem::create_symlink(assets() / "sub" / "missing.png", assets() / "sub" / "broken.png");
    const auto outside = files.write("outside.png", "png");
    // The tail of a manifest, starting inside the first 猫 object, so each use below must supply
    // the opening. Pictures appear as arrays and as objects with their keys in either order.
    const std::string words =
        R"("images":[{"path":"a.png","category":"real_photo"},["sub/b.png","illustration"],
                       {"category":"other","path":"sub/link.png"},["sub/broken.png"],{"path":"sub/folder.png"},
                       {"path":"sub/gone.png"},["nope/a.png"],["./a.png"],["sub//b.png"],["sub/../a.png"],
                       [""],[")" +
        outside.string() + R"("]]}, "犬":{}, "猫":{"images":[["sub/b.png"]]}}})";
    const auto plain = with_manifest(R"({"words":{"猫":{)" + words);
    const auto escaped = with_manifest(R"({"words":{"猫":{)" + words);
    ASSERT_TRUE(plain) << plain.error().display();
    ASSERT_TRUE(escaped) << escaped.error().display();
    ASSERT_EQ(plain->images.size(), 1u);
    // Lists paths as strings on purpose: comparing path objects would treat sub//b.png and
    // sub/b.png as equal and hide a change of spelling.
    const auto listed = [](const Corpus &c) {
        std::vector<std::string> out;
        for (const VocabImage &image : c.images.at("猫"))
            out.push_back(image.path.string() + ":" + image.category);
        return out;
    };
    EXPECT_EQ(listed(*plain), listed(*escaped));
    // The later entry of a word given twice stands.
    EXPECT_EQ(listed(*plain), std::vector<std::string>{(assets() / "sub/b.png").string() + ":"});

    // Cuts the tail just before the second 猫, then closes words and the root with two braces. With
    // no later entry to replace it, the full first list can be checked.
    const auto every = with_manifest(R"({"words":{"猫":{)" + words.substr(0, words.find(R"(, "猫")")) + "}}");
    const auto every_escaped =
        with_manifest(R"({"words":{"猫":{)" + words.substr(0, words.find(R"(, "猫")")) + "}}");
    ASSERT_TRUE(every) << every.error().display();
    ASSERT_TRUE(every_escaped);
    EXPECT_EQ(listed(*every), listed(*every_escaped));
    // Seven of the twelve entries stay, each spelled as in the manifest, so a file reached by
    // several spellings is listed several times. The category other ranks with the empty ones, and
    // link.png leads them only because it is listed earlier.
    EXPECT_EQ(listed(*every),
              (std::vector<std::string>{(assets() / "sub/b.png").string() + ":illustration",
                                        (assets() / "a.png").string() + ":real_photo",
                                        (assets() / "sub/link.png").string() + ":other",
                                        (assets() / "./a.png").string() + ":",
                                        (assets() / "sub//b.png").string() + ":",
                                        (assets() / "sub/../a.png").string() + ":", outside.string() + ":"}));
}

TEST_F(SideFilesTest, ManifestFailuresAndAbsences)
{
    // One malformed entry fails the whole open, even for a picture that is not on disk. The value
    // of words must be an object, although the levels around it also accept arrays.
    const std::pair<const char *, const char *> cases[] = {
        {R"({"word":{}})", "missing field `words`"},
        {R"({"words":{"a":{"images":[{"category":"x"}]}}})", "missing field `path`"},
        {R"({"words":{"a":{"images":null}}})", "found null"},
        {R"({"words":{"a":{"images":[{"path":"x","category":null}]}}})", "found null"},
        {R"({"words":{"a":{"images":[{"path":"x","path":"y"}]}}})", "duplicate field `path`"},
        {R"({"words":{"a":{"images":[["x","y","z"]]}}})", "invalid length 3"},
        {R"({"words":{},"words":{}})", "duplicate field `words`"},
        {R"({"words":[]})", "expected an object"},
    };
    for (const auto &[text, message] : cases) {
        const auto c = with_manifest(text);
        ASSERT_FALSE(c) << text;
        EXPECT_EQ(c.error().kind(), Kind::Json);
        EXPECT_NE(c.error().message().find(message), std::string::npos)
            << text << " gave " << c.error().message();
    }
    // Every picture missing, and a missing assets root: the open succeeds with no images.
    const auto manifest = files.write("all-missing.json", R"([{"w":[[["x.png"]]]}])");
    // This manifest uses arrays at each level that allows them: the root holds words, the word
    // holds its image list, and the picture holds only a path.
    auto c = Corpus::open_with(CorpusPaths{db(), {}, {}, manifest, files.file("no-root")});
    ASSERT_TRUE(c) << c.error().display();
    EXPECT_TRUE(c->images.empty());
    // A root that does not exist is left unset, not stored as a path that leads nowhere.
    EXPECT_FALSE(c->assets_root);
    // The manifest is read only with an assets root.
    c = Corpus::open_with(CorpusPaths{db(), {}, {}, files.write("bad.json", "x"), {}});
    // The text x is not JSON, so this open would fail if the manifest were read.
    ASSERT_TRUE(c);
    c = Corpus::open_with(CorpusPaths{db(), {}, {}, files.file("absent.json"), assets()});
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->images.empty());
}

} // namespace
} // namespace tanviro::corpus::testing
