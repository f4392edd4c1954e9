// Finding the keyboard's configuration interface by its identity text.
#include <gtest/gtest.h>

#include "Discovery.h"
#include "tests/support/FakeHid.h"
#include "hwi/CMoraHWI.h"

namespace hwi::test {
namespace {

struct IdentityCase {
    const char* identity;
    int model;
};

TEST(Discovery, IdentityMatchingRule) {
    const IdentityCase cases[] = {
        {"vid_0483&pid_502a&mi_01", 1},
        {"vid_0483&pid_512a&mi_01", 2},
        {"vid_0483&pid_522a&mi_01", 3},
        {R"(\\?\hid#vid_0483&pid_502a&mi_01#7&2a&0&0000#{4d1e55b2-f16f-11cf})", 1},
        {"vid_0483&pid_502a&mi_00", 0},   // other interfaces of the composite device
        {"vid_0483&pid_502a&mi_02", 0},
        {"VID_0483&PID_502A&MI_01", 0},   // case-sensitive
        {"vid_0483&pid_502A&mi_01", 0},
        {"vid_0483&pid_502b&mi_01", 0},   // unknown product
        {"vid_0484&pid_502a&mi_01", 0},   // other vendor
        {"mi_01&vid_0483&pid_502a", 0},   // "mi_01" must not stand at position 0
        {"xmi_01&vid_0483&pid_502a", 1},  // ... anywhere after it will do
        {"vid_0483&pid_502a", 0},
        {"vid_048", 0},                   // truncated fields
        {"vid_0483&pid_50&mi_01", 0},
        {"", 0},
        // Only the first occurrence of each tag counts.
        {"vid_1111&vid_0483&pid_502a&mi_01", 0},
        {"vid_0483&pid_9999&pid_502a&mi_01", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchKeyboardIdentity(c.identity), c.model) << c.identity;
}

TEST(Discovery, FirstMatchingInterfaceWinsInEveryFlavour) {
    auto hid = FakeHid::WithIdentities({
        "vid_0483&pid_522a&mi_00",  // /dev/fake0: wrong interface of a keyboard
        "vid_046d&pid_c52b&mi_01",  // /dev/fake1: someone else's device
        "vid_0483&pid_522a&mi_01",  // /dev/fake2: first keyboard, model 3
        "vid_0483&pid_502a&mi_01",  // /dev/fake3: second keyboard, never looked at
    });
    ScopedHidBackend scope(hid);

    auto detectType = findKeyboardInterface(FindMode::DetectType);
    EXPECT_EQ(detectType.model, 3);
    EXPECT_FALSE(detectType.transport);
    EXPECT_TRUE(findKeyboardInterface(FindMode::Detect).found);
    EXPECT_TRUE(hid->opened().empty()) << "detection must not open anything";

    auto opened = findKeyboardInterface(FindMode::Open);
    ASSERT_TRUE(opened.transport);
    EXPECT_EQ(opened.transport->path(), "/dev/fake2");
    EXPECT_EQ(hid->opened(), std::vector<std::string>{"/dev/fake2"});
}

TEST(Discovery, NothingFoundOrListingFails) {
    auto none = FakeHid::WithIdentities({"vid_0483&pid_502a&mi_00", "VID_0483&PID_502A&MI_01"});
    {
        ScopedHidBackend scope(none);
        CMoraHWI dev;
        EXPECT_FALSE(dev.DetectDevice());
        EXPECT_EQ(dev.DetectDeviceType(), 0);
        EXPECT_FALSE(dev.__createDev());
        EXPECT_FALSE(dev.IsConnected());
        EXPECT_TRUE(dev.LastOpenFailure().path.empty());
    }
    auto broken = FakeHid::WithIdentities({"vid_0483&pid_502a&mi_01"});
    broken->failEnumerate();
    ScopedHidBackend scope(broken);
    CMoraHWI dev;
    EXPECT_FALSE(dev.DetectDevice());
    EXPECT_EQ(dev.DetectDeviceType(), 0);
    EXPECT_FALSE(dev.__createDev());
}

TEST(Discovery, DeviceObjectReportsTheAttachedModel) {
    for (const auto& model : kModels) {
        auto hid = FakeHid::WithIdentities(
            {"vid_0483&pid_" + std::string(model.productIdText) + "&mi_01"});
        ScopedHidBackend scope(hid);
        CMoraHWI dev;
        EXPECT_TRUE(dev.DetectDevice());
        EXPECT_EQ(dev.DetectDeviceType(), model.value);
    }
}

}  // namespace
}  // namespace hwi::test
