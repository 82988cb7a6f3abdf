// Shared set-up of the services tests: a scratch data folder with fresh preferences, a pinned
// wall clock in UTC and a headless engine; the SDK stand-ins start clean with the engine.
#pragma once

#include "core/Saves.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace servicestest {

struct ServicesFixture : ::testing::Test {
    std::string folder;
    std::unique_ptr<platform::Engine> engine;

    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        platform::Log::SetQuiet(true);
        folder = testsupport::MakeScratchFolder();
        platform::Application::SetPersistentDataPath(folder);
        Modules::Saves::Saves::Reset();
        platform::PrefsStore::ResetInstance();
        platform::EngineConfig config;
        config.dataFolder = folder;
        config.wallClockStart = *platform::DateTime::ParseIso8601("2024-05-01T12:00:00Z");
        engine = std::make_unique<platform::Engine>(std::move(config));
    }
    void TearDown() override {
        engine.reset();
        platform::ManualClock::SetZoneRule(nullptr);
        platform::WallClock::Unpin();
        Modules::Saves::Saves::Reset();
        platform::PrefsStore::ResetInstance();
    }
    // The next launch on the same folder: preferences are read again from disk.
    static void Restart() {
        Modules::Saves::Saves::Reset();
        platform::PrefsStore::ResetInstance();
    }
};

} // namespace servicestest
