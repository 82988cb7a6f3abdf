// A fresh, empty folder per test under $QUAVELO_TEST_TMP (or /tmp), named after the running
// test and the process id, so cases running in parallel processes never share files.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace testsupport {

inline std::string MakeScratchFolder() {
    const char* root = std::getenv("QUAVELO_TEST_TMP");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    const std::filesystem::path folder = std::filesystem::path(root && *root ? root : "/tmp") /
                                         (name + "." + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

} // namespace testsupport
