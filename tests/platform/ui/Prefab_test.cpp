// Prefab components that hold components of nodes below them (a list's rows, a map's cards,
// nested two deep) find them built, whatever the order of the tree; plain components still run
// in tree order.
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/prefab.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace prefabtest {

using platform::ContentReader;
using platform::GameObject;
using platform::ui::PrefabComponents;
using platform::ui::PrefabContext;

// A row: a plain component.
class Row : public platform::Component {};

// A list of rows, or of lists: what it found when it was built.
class Holder : public platform::Component {
public:
    // Inside the initialiser's brackets the name means the parameter, which hides the member, so
    // the vector passed in is moved and not the member itself.
    explicit Holder(std::vector<platform::Component*> parts) : parts(std::move(parts)) {}
    // One entry for each path, in the same order, null where nothing was found. The pointers are
    // not owned.
    std::vector<platform::Component*> parts;
};

// Shared by the registered builders, which capture nothing, and the test. It lives as long as the
// process, so the test empties it before building.
std::vector<std::string>& Order() {
    static std::vector<std::string> order;
    return order;
}

// Rows are registered as plain and holders as composite; that difference alone decides when each
// builder runs.
void Register() {
    PrefabComponents::Register("TestRow",
                               [](GameObject& n, const ContentReader&, const PrefabContext&) {
                                   // Noted when the builder runs, so the list shows build order
                                   // rather than where the nodes sit in the tree.
                                   Order().push_back("row " + n.name());
                                   n.AddComponent<Row>();
                               });
    PrefabComponents::RegisterComposite(
        "TestHolder", [](GameObject& n, const ContentReader& f, const PrefabContext& ctx) {
            Order().push_back("holder " + n.name());
            std::vector<platform::Component*> parts;
            std::vector<std::string> paths;
            f.Field("_parts", paths);
            for (const std::string& p : paths) {
                // Paths start at the prefab's root, not at the node being built: the holder on
                // "Inner" names its rows "Inner/A" and "Inner/B".
                GameObject* o = ctx.Find(p);
                platform::Component* c =
                    o ? static_cast<platform::Component*>(o->GetComponent<Row>()) : nullptr;
                // A part may be a row or another holder. For "Inner" the row lookup gives null and
                // this one finds the nested holder, provided it has been built already.
                if (c == nullptr && o != nullptr) c = o->GetComponent<Holder>();
                // Nulls are kept so that positions still match the paths and the test can see
                // which part was missing.
                parts.push_back(c);
            }
            n.AddComponent<Holder>(std::move(parts));
        });
}

// Two nested holders test the order among composites as well: the inner one must exist when the
// outer one looks for it.
TEST(Prefabs, CompositesFindTheComponentsBelowThem) {
    platform::Log::SetQuiet(true);
    // Comes before any object is created and lasts until the test ends.
    platform::Engine engine;
    Register();
    Order().clear();
    const auto json = nlohmann::json::parse(R"({
        "name": "Root",
        "components": [{"type": "TestHolder", "_parts": ["Inner", "Tail"]}],
        "children": [
            {"name": "Inner",
             "components": [{"type": "TestHolder", "_parts": ["Inner/A", "Inner/B"]}],
             "children": [
                 {"name": "A", "components": [{"type": "TestRow"}]},
                 {"name": "B", "components": [{"type": "TestRow"}]}
             ]},
            {"name": "Tail", "components": [{"type": "TestRow"}]}
        ]
    })");
    GameObject* root = GameObject::Create("Root");
    platform::ui::Prefabs::Build(*root, json, "test.json");

    const auto* outer = root->GetComponent<Holder>();
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->parts.size(), 2u);
    // The cast gives null both for a missing part and for one of another type, so the next
    // assertion covers both.
    auto* inner = dynamic_cast<Holder*>(outer->parts[0]);
    ASSERT_NE(inner, nullptr) << "the outer list was built before the inner one";
    EXPECT_NE(outer->parts[1], nullptr);
    ASSERT_EQ(inner->parts.size(), 2u);
    EXPECT_NE(inner->parts[0], nullptr);
    EXPECT_NE(inner->parts[1], nullptr);
    // The rows come first in tree order, including Tail, which follows Inner. Then the holders run
    // from the deepest up, so Root is last although it is first in the tree.
    const std::vector<std::string> expected{"row A", "row B", "row Tail", "holder Inner",
                                            "holder Root"};
    EXPECT_EQ(Order(), expected);
}

} // namespace prefabtest
