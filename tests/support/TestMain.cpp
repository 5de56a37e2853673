#include <gtest/gtest.h>

#include "support/TestEnvironment.h"
#include "platform/http/HttpClient.h"

// The logic tests' main: libraries set up once, before any thread starts, as the program does.
int main(int argc, char** argv)
{
    karovi::test::SetUpTestEnvironment(false);
    karovi::HttpGlobalInit();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
