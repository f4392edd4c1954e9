// The default backend's side of discovery: the identity text it builds and what an
// unusable node gives.
#include <gtest/gtest.h>

#include "DefaultHidBackend.h"
#include "Discovery.h"
#include "hwi/Models.h"

namespace hwi {
namespace {

// Vendor and product become four lower-case hex digits each and the interface two, joined by '&';
// a negative interface leaves the mi_ part out. The loop shows every listed model is recognised
// only on interface 1, while interface 0 matches as 0.
TEST(HidapiBackend, IdentityTextFeedsTheMatchingRule) {
    EXPECT_EQ(HidIdentityText(0x0483, 0x502a, 1), "vid_0483&pid_502a&mi_01");
    EXPECT_EQ(HidIdentityText(0x0483, 0x522A, 1), "vid_0483&pid_522a&mi_01");  // lower-case
    EXPECT_EQ(HidIdentityText(0x0483, 0x512a, 0), "vid_0483&pid_512a&mi_00");
    EXPECT_EQ(HidIdentityText(0x0483, 0x512a, -1), "vid_0483&pid_512a");
    for (const auto& model : kModels) {
        EXPECT_EQ(MatchKeyboardIdentity(HidIdentityText(kVendorId, model.productId, 1)), model.value);
        EXPECT_EQ(MatchKeyboardIdentity(HidIdentityText(kVendorId, model.productId, 0)), 0);
    }
}

// open returns a connection object even for a node that cannot be opened; the object keeps the
// reason as text, and every write and read on it returns false.
TEST(HidapiBackend, UnopenableNodeGivesAnUnusableConnectionWithTheReason) {
    auto backend = MakeDefaultHidBackend();
    auto connection = backend->open("/nonexistent/hidraw99");
    ASSERT_TRUE(connection);
    EXPECT_EQ(connection->openError(), "No such file or directory");
    const unsigned char report[65] = {};
    EXPECT_FALSE(connection->write(report, sizeof report));
    unsigned char buffer[65];
    std::size_t received = 0;
    EXPECT_FALSE(connection->read(buffer, sizeof buffer, &received, 10));
}

}  // namespace
}  // namespace hwi
