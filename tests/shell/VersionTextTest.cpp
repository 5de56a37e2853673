/*
 * Checks the version-text address built from a configured host, and which version texts offer an
 * update.
 */
#include <gtest/gtest.h>

#include "shell/VersionText.h"

namespace karovi {
namespace {

TEST(VersionCheckText, AddressAndOffer)
{
    EXPECT_EQ(VersionTextUrl("http://127.0.0.1:81/"), "http://127.0.0.1:81/zh/gx.txt");
    EXPECT_EQ(VersionTextUrl("www.example"), "http://www.example/zh/gx.txt");
    EXPECT_EQ(VersionTextUrl("  "), "");
    EXPECT_TRUE(OffersUpdate("2018.04"));
    // Only the exact text 2018.04 offers an update. A trailing newline, another version, empty
    // text, an unpadded month and a prefix all refuse.
    for (const char* text : {"2018.04\n", "2018.05", "", "2018.4", "v2018.04"})
        EXPECT_FALSE(OffersUpdate(text)) << text;
}

}  // namespace
}  // namespace karovi
