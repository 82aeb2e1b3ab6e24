// The wrapping layout with 100 and 1,000 chips of varied widths (an annotated
// text holds hundreds): one arrangement of their sizes, and one layout pass of
// the item (measuring every child, arranging and placing them). Both should
// grow linearly: the 1,000/100 ratio about 10.
#include "components/flow_layout.h"

#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace tanviro;

constexpr qreal chipWidth(std::int64_t i)
{
    return 30 + static_cast<qreal>((i * 37) % 90);
}

void BM_FlowArrange(benchmark::State &state)
{
    QList<QSizeF> sizes;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        sizes.append(QSizeF(chipWidth(i), 28 + static_cast<qreal>(i % 3) * 4));
    for (auto _ : state) {
        FlowLayout::Arrangement arranged = FlowLayout::arrange(600.0, sizes, 8);
        benchmark::DoNotOptimize(arranged);
    }
}
BENCHMARK(BM_FlowArrange)->Arg(100)->Arg(1000);

// Reaches the layout pass that the scene graph runs before a frame.
class MeasuredFlow : public FlowLayout
{
public:
    using FlowLayout::updatePolish;
};

void BM_FlowLayoutPass(benchmark::State &state)
{
    MeasuredFlow flow;
    flow.setSpacing(8);
    flow.setWidth(600);
    std::vector<std::unique_ptr<QQuickItem>> chips;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        auto chip = std::make_unique<QQuickItem>();
        chip->setImplicitWidth(chipWidth(i));
        chip->setImplicitHeight(28);
        chip->setParentItem(&flow);
        chips.push_back(std::move(chip));
    }
    qreal width = 600;
    for (auto _ : state) {
        // A new width each time, so every chip may move.
        width = width == 600 ? 601 : 600;
        flow.setWidth(width);
        flow.updatePolish();
        benchmark::DoNotOptimize(flow.implicitHeight());
    }
    for (auto &chip : chips)
        chip->setParentItem(nullptr);
}
BENCHMARK(BM_FlowLayoutPass)->Arg(100)->Arg(1000);

} // namespace
