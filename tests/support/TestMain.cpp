// The tests' main: GoogleTest plus one listener that puts process-wide state back after every
// case, so a binary passes as one process, in any order (--gtest_shuffle), not only one case per
// process as ctest runs them.
#include "support/TestIsolation.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new quavelo_test::StateReset());
    return RUN_ALL_TESTS();
}
