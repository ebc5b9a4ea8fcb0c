/*
 * Checks the fault hook's counting rules for each operation name. An unarmed name never refuses,
 * and arm(name, count, skip) lets `skip` calls pass and then refuses `count` calls. A
 * fault::Scoped refuses every call until it is destroyed.
 */
#include "platform/common/fault.h"

#include <gtest/gtest.h>

namespace {

TEST(Fault, UnarmedOperationsNeverRefuse) {
    EXPECT_FALSE(fault::refuses("alloc"));
}

TEST(Fault, CountedArmingRefusesThatManyCallsAfterTheSkipped) {
    fault::arm("alloc", 2, 1);
    EXPECT_FALSE(fault::refuses("alloc"));
    EXPECT_TRUE(fault::refuses("alloc"));
    EXPECT_TRUE(fault::refuses("alloc"));
    EXPECT_FALSE(fault::refuses("alloc"));
    EXPECT_FALSE(fault::refuses("other"));
}

TEST(Fault, ScopedArmingRefusesUntilTheScopeEnds) {
    {
        fault::Scoped s("clipboard.open");
        EXPECT_TRUE(fault::refuses("clipboard.open"));
        EXPECT_TRUE(fault::refuses("clipboard.open"));
    }
    EXPECT_FALSE(fault::refuses("clipboard.open"));
}

} // namespace
