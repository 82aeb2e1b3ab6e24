// The diagram against the stand-in service in this process, over the
// installed stroke packages: the document the service draws for 日 from its
// medians is read and run as the detail page runs it.
#include "kanji/stroke_order_model.h"

#include "api/request_url.h"
#include "api/tanviro_api.h"
#include "local_service.h"
#include "state/app_model_test_support.h"

#include <QTemporaryDir>

namespace tanviro {
namespace {

using namespace std::chrono_literals;

TEST(StrokeOrderWithTheStandIn, SunDrawsFourStrokesCompleteAt1840ms)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ManualClock clock{testing::kModelNow};
    service::LocalService stand_in(
        service::LocalServiceOptions{folder.filePath(QStringLiteral("service.sqlite")),
                                     QStringLiteral(TANVIRO_SAMPLE_CONTENT_DIR),
                                     QStringLiteral(TANVIRO_STROKE_PACKAGES_DIR)},
        clock, [](const QString &) {});
    ASSERT_NE(stand_in.start(), 0);
    const TanviroAPI api(stand_in.baseUrl());
    const auto url = api.imageURL(QStringLiteral("/assets/kanji/") +
                                  encodePathComponent(QStringLiteral("日")) + QStringLiteral(".svg"));
    ASSERT_TRUE(url);

    StrokeOrderModel strokes(clock);
    strokes.setFrameSize(QSizeF(320, 378.2));
    strokes.setUrl(*url);
    ASSERT_TRUE(testing::waitUntil([&] { return strokes.status() != StrokeOrderModel::Status::Loading; }));
    ASSERT_EQ(strokes.status(), StrokeOrderModel::Status::Ready);
    EXPECT_EQ(strokes.rowCount(), 4);

    clock.advance(1839ms);
    strokes.frame();
    EXPECT_EQ(strokes.progress(2), 1);
    EXPECT_LT(strokes.progress(3), 1);
    clock.advance(1ms);
    strokes.frame();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(strokes.progress(i), 1) << i;
    EXPECT_TRUE(strokes.running()) << "the run ends at 1900 ms";
}

} // namespace
} // namespace tanviro
