// Builds a shipped panel layout (content/ui/panels/<name>.json) under a node, for tests whose
// game runs on fixture content: the layout's palette and sprites are read from the shipped
// content folder, then the fixture folder is put back.
#pragma once

#include "platform/assets.h"
#include "platform/object.h"
#include "platform/ui/prefab.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace uitest {

inline platform::GameObject* BuildShippedPanel(const char* name, platform::Transform& parent) {
    const std::string file =
        std::string(QUAVELO_TEST_DIR) + "/../content/ui/panels/" + name + ".json";
    std::ifstream in(file);
    EXPECT_TRUE(in.good()) << file;
    auto* root = platform::GameObject::Create(name, parent);
    const std::string fixture = platform::Assets::ContentRoot();
    platform::Assets::SetContentRoot(QUAVELO_SOURCE_CONTENT_DIR);
    platform::ui::Prefabs::Build(*root, nlohmann::json::parse(in), file);
    platform::Assets::SetContentRoot(fixture);
    return root;
}

} // namespace uitest
