/*
 * Registers the headless environment before the run, so GoogleTest sets it up ahead of the tests.
 */
#include <gtest/gtest.h>

#include "tests/support/headless_env.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new stackvale::test::HeadlessEnvironment);
    return RUN_ALL_TESTS();
}
