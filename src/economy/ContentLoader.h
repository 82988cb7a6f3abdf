// Loads a whole content folder (balance, global settings, every continent and passage it
// reaches, plus passage_example) into a fresh set, or returns every fault found. A failed load
// never touches a set loaded before.
#pragma once

#include "economy/BalanceSettings.h"
#include "economy/ContinentSettings.h"
#include "platform/assets.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

struct ContentSet {
    std::unique_ptr<platform::AssetLibrary> Library;
    std::shared_ptr<const Quavelo::BalanceSettings> Balance;
    std::shared_ptr<const GlobalSettings> Global;
    std::shared_ptr<const PassageSettings> PassageExample;
    // Every passage reached, continents' passages in route order, then passage_example.
    std::vector<const PassageSettings*> Passages;
};

struct ContentLoadResult {
    std::unique_ptr<ContentSet> Set; // null when Errors is not empty
    std::vector<std::string> Errors;
    std::vector<std::string> Warnings;
};

namespace ContentLoader {
ContentLoadResult Load(const std::string& contentDir);
// Loads `contentDir` and replaces `current` only when the load succeeds; on errors `current` is
// left exactly as it was. The result's Set is always null (moved into `current`).
ContentLoadResult Reload(const std::string& contentDir, std::unique_ptr<ContentSet>& current);
} // namespace ContentLoader
