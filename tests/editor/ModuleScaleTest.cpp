// The module's editor at the content scale a VST 2.4 host tells through its vendor-specific request:
// the rectangle the host sizes its window by, the panel's window, and the resize asked for while open.
// GoogleTest comes before the X headers, whose None macro it would trip over.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "HostWindow.h"
#include "tests/host/TestHost.h"
#include "tests/support/ScaleOverride.h"

using namespace editortest;
using Size = std::pair<int, int>;

namespace {

constexpr int32_t kScaleIndex = 0x50726553;   // 'PreS'
constexpr intptr_t kScaleValue = 0x41654373;  // 'AeCs'

intptr_t tellScale(TestInstance& plugin, float factor) {
    return plugin.dispatch(effVendorSpecific, kScaleIndex, kScaleValue, nullptr, factor);
}

Size rectOf(TestInstance& plugin) {
    ERect* rect = nullptr;
    if (plugin.dispatch(effEditGetRect, 0, 0, &rect) == 0 || rect == nullptr) return {0, 0};
    return {rect->right - rect->left, rect->bottom - rect->top};
}

}  // namespace

TEST(ModuleScale, TheHostsFactorSizesThePanelBeforeAndWhileOpenAndAChangeAsksTheHostToFollow) {
    struct Case {
        float factor;
        Size size;
    };
    for (const Case& c : {Case{1.5f, {1695, 810}}, Case{2.0f, {2260, 1080}}}) {
        SCOPED_TRACE(c.factor);
        TestInstance plugin;
        plugin.dispatch(effOpen);
        EXPECT_EQ(tellScale(plugin, c.factor), 1);
        EXPECT_EQ(rectOf(plugin), c.size);
        HostWindow host;
        ASSERT_NE(plugin.dispatch(effEditOpen, 0, 0, host.handle()), 0);
        plugin.dispatch(effEditIdle);
        EXPECT_EQ(host.childSize(), c.size);
        EXPECT_EQ(rectOf(plugin), c.size);
        EXPECT_TRUE(plugin.host().sizeWindowRequests.empty());

        // Moved to a display at 1: the panel shrinks and asks the host's window to follow.
        EXPECT_EQ(tellScale(plugin, 1.0f), 1);
        plugin.dispatch(effEditIdle);
        EXPECT_EQ(host.childSize(), (Size{1130, 540}));
        EXPECT_EQ(rectOf(plugin), (Size{1130, 540}));
        ASSERT_EQ(plugin.host().sizeWindowRequests.size(), 1u);
        EXPECT_EQ(plugin.host().sizeWindowRequests[0].width, 1130);
        EXPECT_EQ(plugin.host().sizeWindowRequests[0].height, 540);
        // The same factor again changes nothing and asks nothing.
        EXPECT_EQ(tellScale(plugin, 1.0f), 1);
        EXPECT_EQ(plugin.host().sizeWindowRequests.size(), 1u);
        plugin.dispatch(effEditClose);
    }
}

TEST(ModuleScale, JunkFactorsAreHeldOrIgnoredAndOtherVendorRequestsAnswerNothing) {
    TestInstance plugin;
    for (float junk : {std::nanf(""), 0.0f, -1.0f, -INFINITY, INFINITY}) {
        EXPECT_EQ(tellScale(plugin, junk), 0) << junk;
        EXPECT_EQ(rectOf(plugin), (Size{1130, 540})) << junk;
    }
    EXPECT_EQ(tellScale(plugin, 0.5f), 1);
    EXPECT_EQ(rectOf(plugin), (Size{1130, 540}));
    EXPECT_EQ(tellScale(plugin, 10.0f), 1);
    EXPECT_EQ(rectOf(plugin), (Size{3390, 1620}));
    EXPECT_EQ(tellScale(plugin, 2.0f), 1);
    // A junk factor after a good one leaves the good one.
    EXPECT_EQ(tellScale(plugin, std::nanf("")), 0);
    EXPECT_EQ(rectOf(plugin), (Size{2260, 1080}));

    // The same factor under any other index or value is not the scale request.
    EXPECT_EQ(plugin.dispatch(effVendorSpecific, kScaleIndex, kScaleValue + 1, nullptr, 1.5f), 0);
    EXPECT_EQ(plugin.dispatch(effVendorSpecific, kScaleIndex, 0, nullptr, 1.5f), 0);
    EXPECT_EQ(plugin.dispatch(effVendorSpecific, kScaleIndex - 1, kScaleValue, nullptr, 1.5f), 0);
    EXPECT_EQ(plugin.dispatch(effVendorSpecific, 0, 0, nullptr, 1.5f), 0);
    EXPECT_EQ(rectOf(plugin), (Size{2260, 1080}));
}

TEST(ModuleScale, TheUsersOverrideBeatsTheHostsFactor) {
    TestInstance plugin;
    {
        testsupport::ScaleOverride user("1.25");
        EXPECT_EQ(tellScale(plugin, 2.0f), 1);
        EXPECT_EQ(rectOf(plugin), (Size{1413, 675}));
    }
    EXPECT_EQ(rectOf(plugin), (Size{2260, 1080}));
}
