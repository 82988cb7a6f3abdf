// What one test case may leave behind in the process and the next must not see: the content
// folder and the assets cached from it, the palette, the registered UI draw lists, sprite page
// and sprite atlas, the log's error count, once-per-run warnings, the simulated phone's OS level,
// haptics and opened URLs. StateReset restores them around each case.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace quavelo_test {

class StateReset : public testing::EmptyTestEventListener {
public:
    StateReset();
    void OnTestStart(const testing::TestInfo& info) override;
    void OnTestEnd(const testing::TestInfo& info) override;

private:
    std::string _contentRoot;
};

} // namespace quavelo_test
