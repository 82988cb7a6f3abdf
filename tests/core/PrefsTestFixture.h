// Shared set-up for the preference wrapper tests: a scratch data folder, UTC as local zone, a
// pinned wall clock, and a way to simulate the next start of the game on the same folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/stat.h>

#include "core/Saves.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/file_io.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "support/ScratchFolder.h"

struct PrefsTestFixture : ::testing::Test {
    std::string folder;
    std::string path;

    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        folder = testsupport::MakeScratchFolder();
        path = folder + "/prefs.json";
        platform::Application::SetPersistentDataPath(folder);
        platform::WallClock::Pin(*platform::DateTime::ParseIso8601("2024-05-01T12:00:00Z"));
        platform::Log::SetQuiet(true);
        Restart();
    }
    void TearDown() override {
        Modules::Saves::Saves::Reset();
        platform::PrefsStore::ResetInstance();
        platform::ClearAtomicWriteFault();
        platform::WallClock::Unpin();
    }

    // The next launch: wrappers and store are dropped and re-read from disk. Unflushed
    // changes are lost, as after a crash.
    static void Restart() {
        Modules::Saves::Saves::Reset();
        platform::PrefsStore::ResetInstance();
    }

    static platform::PrefsStore& Store() { return platform::PrefsStore::Instance(); }

    void WriteFile(const std::string& bytes) const {
        ASSERT_TRUE(platform::WriteFileAtomically(path, bytes).ok());
    }
    std::string ReadFile() const {
        std::string bytes;
        EXPECT_TRUE(platform::ReadWholeFile(path, bytes).ok());
        return bytes;
    }
    // Each successful flush renames a new file into place, so a changed inode means a write.
    ino_t Inode() const {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    }
};
