/*
 * Drives the report form against a fake service and a clock the test moves by hand. Replies arrive
 * asynchronously, so the tests wait until the form's state changes, while the closing delay is
 * stepped exactly with the clock. One test follows a report to its end, the other goes through two
 * kinds of failure in a row.
 */
#include "study/content_report_form.h"

#include "state/app_model_test_support.h"

#include <QSignalSpy>

namespace tanviro {
namespace {

using namespace std::chrono_literals;
using testing::AppModelFixture;
using testing::waitUntil;

class ReportForm : public AppModelFixture
{
protected:
    void SetUp() override
    {
        AppModelFixture::SetUp();
        makeModel();
        form = std::make_unique<ContentReportForm>();
        form->setApp(model.get());
        form->setCardValue({{"itemKey", "kanji:日"}, {"kind", "kanji"}, {"expression", "日"}});
    }
    // The form goes first, while the model it points to still exists.
    void TearDown() override
    {
        form.reset();
        AppModelFixture::TearDown();
    }

    std::unique_ptr<ContentReportForm> form;
};

TEST_F(ReportForm, ASentReportThanksAndClosesOnTheClock)
{
    fake.answerJson("POST", "/api/v1/content/report", R"({"success": true})");
    QSignalSpy finished(form.get(), &ContentReportForm::finished);
    EXPECT_EQ(form->issue(), "wrong_meaning");
    form->setIssue("typo");
    // An unknown key must leave "typo" in place, which the request body below confirms.
    form->setIssue("not an issue");
    form->setNote(" \n stroke order \n");
    form->submit();
    EXPECT_TRUE(form->sending());
    ASSERT_TRUE(waitUntil([&] { return form->sent(); }));
    // Comparing the whole object also proves that no other field is sent, and that the line breaks
    // and spaces around the note are trimmed.
    EXPECT_EQ(nlohmann::json::parse(fake.lastRequest().body.toStdString()),
              nlohmann::json({{"contentType", "kanji"},
                              {"contentId", "kanji:日"},
                              {"issue", "typo"},
                              {"note", "stroke order"}}));
    // Sent and sending are both true while the thanks are shown.
    EXPECT_TRUE(form->sending());
    form->submit(); // the button is disabled: nothing is sent twice
    // The delay is 700 ms: at 699 nothing has been signalled, and one more millisecond ends it.
    clock.advance(699ms);
    EXPECT_EQ(finished.count(), 0);
    clock.advance(1ms);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(form->sending());
    EXPECT_EQ(fake.requests().size(), 1);
}

TEST_F(ReportForm, AReplyThatIsNotASuccessFailsAndKeepsTheChoices)
{
    fake.answerJson("POST", "/api/v1/content/report", R"({"success": false})");
    form->setIssue("other");
    form->setNote("note");
    form->submit();
    ASSERT_TRUE(waitUntil([&] { return !form->sending(); }));
    EXPECT_FALSE(form->sent());
    EXPECT_TRUE(form->errorMessage().startsWith("Couldn't send report: "))
        << form->errorMessage().toStdString();
    EXPECT_EQ(form->issue(), "other");
    EXPECT_EQ(form->note(), "note");

    // The second failure is an HTTP error instead of a refusal in a normal reply, so it takes the
    // exception path.
    fake.answerJson("POST", "/api/v1/content/report", "{}", 500);
    form->submit();
    // Checked without waiting, so submit has to clear the message before it returns.
    EXPECT_TRUE(form->errorMessage().isEmpty()) << "a new send clears the last message first";
    ASSERT_TRUE(waitUntil([&] { return !form->sending(); }));
    EXPECT_TRUE(form->errorMessage().startsWith("Couldn't send report: Error 500"))
        << form->errorMessage().toStdString();
    EXPECT_FALSE(form->sent());
}

} // namespace
} // namespace tanviro
