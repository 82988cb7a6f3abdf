// Gives every test of a binary that includes this the content folder it started with, so a
// test that points the asset library at a scratch folder cannot break the tests after it when
// the binary runs as one process.
#pragma once

#include "platform/assets.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

class RestoreContentRoot : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        _root = platform::Assets::ContentRoot();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (platform::Assets::ContentRoot() != _root) platform::Assets::SetContentRoot(_root);
    }
    std::string _root;
};

inline bool InstallRestoreContentRoot() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RestoreContentRoot);
    return true;
}

inline const bool RESTORE_CONTENT_ROOT_INSTALLED = InstallRestoreContentRoot();

} // namespace testsupport
