/*
 * Runs the rules model against canned HTTP answers and reads the result through data(), as a view
 * would. Each test sets the answer first, then builds a model on the fixture's application state
 * and runs loading() to its end. The texts of the rows are checked here together with the parsing
 * of the reply.
 */
#include "dictionary/hanviet_rules_model.h"
#include "state/app_model_test_support.h"

#include <gtest/gtest.h>

using namespace tanviro;
using namespace tanviro::testing;

namespace {

constexpr const char *rulesPath = "/api/v1/hanviet/rules";

class HanvietRulesModelTest : public AppModelFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first; makeModel() follows so that both tests can dereference
        // `model`.
        AppModelFixture::SetUp();
        makeModel();
    }
};

TEST_F(HanvietRulesModelTest, TheRulesStayInTheServicesOrderWithTheirRowTexts)
{
    // 0.7999 sits just under the limit: it rounds to "80%" but isn't high. The second rule has a
    // null accuracy and an empty onset list.
    fake.answerJson("GET", rulesPath, R"([
        {"name":"Âm đầu H","accuracy":0.7999,"hits":37,"total":42,"hv_onsets":["h"],"hv_rimes":[]},
        {"name":"Âm đầu H","accuracy":null,"hits":1,"total":2,"hv_onsets":[],"hv_rimes":["ang","ương"]}])");
    HanvietRulesModel rules(*model);
    EXPECT_FALSE(rules.loaded());
    run(rules.loading());
    ASSERT_TRUE(rules.loaded());
    ASSERT_EQ(rules.count(), 2) << "two rules of one name both show";
    const auto at = [&](int row, HanvietRulesModel::Role role) { return rules.data(rules.index(row), role); };
    EXPECT_EQ(at(0, HanvietRulesModel::AccuracyTextRole), "80%");
    EXPECT_EQ(at(0, HanvietRulesModel::HighAccuracyRole), false);
    EXPECT_EQ(at(0, HanvietRulesModel::CorpusLineRole), "37/42 hits in corpus");
    EXPECT_EQ(at(1, HanvietRulesModel::HasAccuracyRole), false);
    EXPECT_EQ(at(1, HanvietRulesModel::OnsetLineRole), "Onset: ");
    EXPECT_EQ(at(1, HanvietRulesModel::RimeLineRole), "Rime: ang, ương");
    // The empty onset line still takes its place, hence "Onset: , " before the rime; the null
    // accuracy takes none.
    EXPECT_EQ(at(1, HanvietRulesModel::AccessibleLabelRole),
              "Âm đầu H, Onset: , Rime: ang, ương, 1/2 hits in corpus");
}

TEST_F(HanvietRulesModelTest, AnyFailureOrAnEmptyReplyEndsLoadedWithoutRules)
{
    struct Case
    {
        const char *name;
        int status;
        QByteArray body;
    };
    const Case cases[] = {
        {"an empty list", 200, "[]"},
        {"a server error", 500, R"({"error":"down"})"},
        {"malformed JSON", 200, "[{"},
        {"a rule without hits fails the whole reply", 200,
         R"([{"name":"a","hits":1,"total":1,"hv_onsets":[],"hv_rimes":[]},{"name":"b","total":1,"hv_onsets":[],"hv_rimes":[]}])"},
    };
    for (const Case &c : cases) {
        fake.answerJson("GET", rulesPath, c.body, c.status);
        // A new model for each case starts with `loaded` false, so a true value can't be left over
        // from the case before.
        HanvietRulesModel rules(*model);
        run(rules.loading());
        EXPECT_TRUE(rules.loaded()) << c.name;
        EXPECT_EQ(rules.count(), 0) << c.name;
    }
}

} // namespace
