/*
 * Drives DevicesModel through a real AppModel against a fake service. An answer is scripted before
 * the call that needs it, and tests then wait for a visible change of state, because loads and
 * sign-outs end asynchronously. Held replies let a test inspect the model, or destroy it, while a
 * request is under way. signedIn must run before devicesJson, which asks the model for its device
 * id.
 */
#include "settings/devices_model.h"

#include "state/app_model_test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace tanviro::testing {
namespace {

const QByteArray kDevicesPath = "/api/v1/user/devices";

class DevicesModelTest : public AppModelFixture
{
protected:
    // Lets the new model's start-up traffic pass before clearing the fake, so later request counts
    // see only what the test caused. The push answer is set first because the model may send as
    // soon as it exists.
    AppModel &signedIn()
    {
        fake.answerJson("POST", "/api/v1/sync/push",
                        R"({"server_time":"2026-03-01T09:00:00Z","logs_accepted":0,"updated_cards":[]})");
        makeModel(userOf(QStringLiteral("an@example.com")));
        settle(100);
        fake.clear();
        list.setModel(model.get());
        return *model;
    }

    QByteArray devicesJson() const
    {
        nlohmann::json devices = nlohmann::json::array();
        devices.push_back({{"device_id", model->deviceId().toStdString()},
                           {"device_type", "macos"},
                           {"os_name", "macOS"},
                           {"device_name", "This Mac"},
                           {"is_active", true},
                           {"last_active", "2026-03-01T08:00:00Z"}});
        // The empty device_name makes the title fall back to device_type, "ios". 21:15 at +07:00
        // is 14:15 UTC, still 27 February, so the expected date is the same in both readings.
        devices.push_back({{"device_id", "phone-1"},
                           {"device_type", "ios"},
                           {"os_name", "iOS 17"},
                           {"device_name", ""},
                           {"is_active", true},
                           {"last_active", "2026-02-27T21:15:00+07:00"}});
        return QByteArray::fromStdString(devices.dump());
    }

    QVariant at(int row, DevicesModel::Role role) const { return list.data(list.index(row), role); }

    qsizetype requestsTo(const QByteArray &path) const
    {
        return std::count_if(fake.requests().begin(), fake.requests().end(),
                             [&](const RecordedRequest &r) { return r.rawPath == path; });
    }

    DevicesModel list;
    // Warning mode logs a breach of the item model rules instead of failing the test. Declared
    // after list, so it is destroyed before the model it watches.
    QAbstractItemModelTester tester{&list, QAbstractItemModelTester::FailureReportingMode::Warning};
};

TEST_F(DevicesModelTest, LoadsRowsAndMarksThisDevice)
{
    signedIn();
    fake.answerJson("GET", kDevicesPath, devicesJson());
    // The flag starts set, before any request, so the wait below cannot pass early.
    EXPECT_TRUE(list.loading());
    list.reload();
    ASSERT_TRUE(waitUntil([&] { return !list.loading(); }));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(fake.lastRequest().rawQuery, "email=an%40example.com");
    EXPECT_TRUE(at(0, DevicesModel::ThisDeviceRole).toBool());
    EXPECT_EQ(at(0, DevicesModel::SymbolRole).toString(), "laptopcomputer");
    EXPECT_FALSE(at(1, DevicesModel::ThisDeviceRole).toBool());
    EXPECT_EQ(at(1, DevicesModel::TitleRole).toString(), "ios");
    EXPECT_EQ(at(1, DevicesModel::SymbolRole).toString(), "iphone");
    EXPECT_EQ(at(1, DevicesModel::DetailRole).toString(), "iOS 17 · active 2026-02-27");
    EXPECT_EQ(list.errorText(), QString());
}

TEST_F(DevicesModelTest, FailedLoadShowsItsMessageAndTheNextLoadClearsIt)
{
    signedIn();
    fake.answerJson("GET", kDevicesPath, devicesJson());
    list.reload();
    ASSERT_TRUE(waitUntil([&] { return list.count() == 2; }));
    fake.answerJson("GET", kDevicesPath, "Service down", 503);
    list.reload();
    ASSERT_TRUE(waitUntil([&] { return list.count() == 0; }));
    EXPECT_EQ(list.errorText(), QStringLiteral("Service down"));
    // The list is already empty after the 503, so its count cannot show when this failure arrives;
    // the wait watches the text instead.
    fake.answer("GET", kDevicesPath, dropped());
    list.reload();
    ASSERT_TRUE(waitUntil(
        [&] { return list.errorText() == "Couldn't complete — check your connection and try again."; }));
    fake.answerJson("GET", kDevicesPath, devicesJson());
    list.reload();
    ASSERT_TRUE(waitUntil([&] { return list.count() == 2; }));
    EXPECT_EQ(list.errorText(), QString());
}

TEST_F(DevicesModelTest, SignedOutLoadsNothing)
{
    // Without a user, reload must still end loading, though no request is sent.
    makeModel();
    fake.clear();
    list.setModel(model.get());
    list.reload();
    ASSERT_TRUE(waitUntil([&] { return !list.loading(); }));
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.errorText(), QString());
    EXPECT_EQ(requestsTo(kDevicesPath), 0);
}

TEST_F(DevicesModelTest, RevokeMarksTheRowThenReloadsWhateverTheOutcome)
{
    signedIn();
    fake.answerJson("GET", kDevicesPath, devicesJson());
    list.reload();
    ASSERT_TRUE(waitUntil([&] { return list.count() == 2; }));
    // Both answers must look the same to the page: row marked, one new list request, mark gone.
    for (const int status : {200, 500}) {
        SCOPED_TRACE(status);
        fake.clear();
        fake.answer("POST", "/api/v1/user/devices/revoke", reply(status, "{}", true));
        list.revoke(QStringLiteral("phone-1"));
        // The reply is held, so the mark must be set before revoke returns, not when the service
        // answers.
        EXPECT_EQ(list.revoking(), QStringLiteral("phone-1"));
        EXPECT_TRUE(at(1, DevicesModel::RevokingRole).toBool());
        EXPECT_FALSE(at(0, DevicesModel::RevokingRole).toBool());
        ASSERT_TRUE(fake.waitForHeld());
        EXPECT_EQ(nlohmann::json::parse(fake.lastRequest().body.toStdString()),
                  (nlohmann::json{{"email", "an@example.com"}, {"device_id", "phone-1"}}));
        fake.releaseNext();
        ASSERT_TRUE(waitUntil([&] { return list.revoking().isEmpty(); }));
        EXPECT_EQ(requestsTo(kDevicesPath), 1);
        EXPECT_EQ(list.errorText(), QString()); // a failed sign-out shows no message
        EXPECT_FALSE(at(1, DevicesModel::RevokingRole).toBool());
    }
}

TEST_F(DevicesModelTest, LoadOutlivesItsPage)
{
    signedIn();
    fake.answer("GET", kDevicesPath, reply(200, devicesJson(), true));
    // A separate model, since the fixture's list cannot be destroyed mid-test. Nothing is checked
    // at the end: the resumed load only has to leave the destroyed page alone.
    auto page = std::make_unique<DevicesModel>();
    page->setModel(model.get());
    page->reload();
    ASSERT_TRUE(fake.waitForHeld());
    page.reset();
    fake.releaseNext();
    settle(50);
}

} // namespace
} // namespace tanviro::testing
