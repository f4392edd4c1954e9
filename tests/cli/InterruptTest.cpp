// Ctrl-C during a transfer: the transfer stops at the next report and the device is usable
// again once the command's guard is gone.
#include <gtest/gtest.h>

#include <csignal>

#include "cli/Interrupt.h"
#include "hwi/CMoraHWI.h"
#include "hwi/virtual/VirtualKeyboardOption.h"

namespace qvctl {
namespace {

TEST(CancelOnInterrupt, SignalStopsTheTransferBeforeItsNextReport) {
    auto keyboard = hwi::InstallVirtualKeyboard(1, std::nullopt);
    CMoraHWI device;
    ASSERT_TRUE(device.__createDev());
    {
        CancelOnInterrupt guard(device);
        EXPECT_FALSE(guard.interrupted());
        keyboard->clearLog();
        std::raise(SIGINT);
        EXPECT_TRUE(guard.interrupted());
        EXPECT_FALSE(device.writeKeyConfigurationToDev(0));
        EXPECT_TRUE(keyboard->writtenReports().empty());
    }
    // The guard gave the device back and put the default handling of the signal back.
    EXPECT_TRUE(device.writeKeyConfigurationToDev(0));
    EXPECT_EQ(keyboard->writtenReports().size(), 200u);
    struct sigaction current {};
    sigaction(SIGINT, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace qvctl
