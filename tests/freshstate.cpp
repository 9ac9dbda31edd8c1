// Every test of the unit and screen tests starts from the program state as
// a new process has it: a listener makes it anew before each test (and
// before the test's fixture is made, so that a fixture may set records up).
#include <gtest/gtest.h>

#include "programs/state.h"

namespace {

class FreshState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { sky::programs::resetState(); }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
    return true;
}();

}  // namespace
