// Passage templates ("scenes/passages/..."): reads the whole template first, refusing it with
// file and field on any fault, then builds the passage scene. The pieces live beside it:
// PassageBodiesBuilder, PassageVehiclesBuilder, PassagePiersBuilder, PassageSceneBuilder.
#include "transport/PassageTemplate.h"

#include "events/ActivePassageEventController.h"
#include "events/PassageEventHelpers.h"
#include "passages/PassageHousesBuilder.h"
#include "passages/PassageHousesController.h"
#include "platform/assets.h"
#include "platform/bezier_path.h"
#include "platform/content_json.h"
#include "platform/content_values.h"
#include "platform/log.h"
#include "platform/object.h"
#include "transport/ActivePassageComponent.h"
#include "transport/PassageBuilders.h"
#include "transport/TrafficResolver.h"
#include "transport/views/TransportView.h"

#include <optional>
#include <string>
#include <vector>

using platform::ContentError;
using platform::ContentReader;
using platform::Vector3;
using namespace PassageBuilders;

namespace {

// Where the passage's events happen (all optional): the click object's appear point and the
// pass route's point pairs, relative to the passage's origin.
struct EventPlaces {
    bool authored = false;
    std::optional<Vector3> clickAppear;
    std::vector<LerpPoints> passPoints;
};

EventPlaces ReadEventPlaces(const ContentReader& r) {
    EventPlaces places;
    if (!r.HasValue("events")) return places;
    ContentReader e = r.Child("events");
    e.ExpectObject();
    places.authored = true;
    if (e.HasValue("clickAppear"))
        places.clickAppear = platform::ReadValue<Vector3>(e.Child("clickAppear"));
    e.Consume("clickAppear");
    if (e.HasValue("passPoints")) {
        ContentReader list = e.Child("passPoints");
        list.ExpectArray();
        for (std::size_t i = 0; i < list.Size(); ++i) {
            ContentReader pair = list.Element(i);
            pair.ExpectArray();
            if (pair.Size() != 2) pair.Expected("a pair of positions [[x, y, z], [x, y, z]]");
            places.passPoints.push_back({platform::ReadValue<Vector3>(pair.Element(0)),
                                         platform::ReadValue<Vector3>(pair.Element(1))});
        }
        if (places.passPoints.size() == 1) list.Expected("at least two point pairs");
    }
    e.Consume("passPoints");
    e.Done();
    return places;
}

// Every passage scene gets its event controller; only authored places give it helpers.
void BuildEvents(platform::GameObject& root, const EventPlaces& places) {
    platform::GameObject* node =
        platform::GameObject::Create(ActivePassageEventController::NODE, root.transform());
    if (places.clickAppear) node->AddComponent<PassageEventHelperClickEvent>(*places.clickAppear);
    if (!places.passPoints.empty())
        node->AddComponent<PassageEventHelperPassEvent>(places.passPoints);
    node->AddComponent<ActivePassageEventController>();
}

} // namespace

namespace PassageTemplate {

PassageBuildResult Build(const std::string& resourcePath, Vector3 origin) {
    PassageBuildResult result;
    platform::GameObject* root = nullptr;
    try {
        platform::AssetLibrary& library = platform::Assets::Library();
        const nlohmann::json& json = library.LoadJson(resourcePath);
        const std::string file = library.DisplayFile(resourcePath);
        ContentReader r(json, file, {}, &library);
        r.ExpectObject();
        std::string passageId;
        r.Field("passageId", passageId);

        std::vector<PierSpec> piers = ReadPiers(r.Child("piers"), origin);
        r.Consume("piers");

        NamedPaths paths;
        const platform::BezierPath* ring = nullptr;
        std::string ringId;
        ReadPaths(r, origin, paths, ring, ringId);
        r.Consume("paths");
        const std::vector<std::string> pathPool = ReadPathPool(r, paths);
        bool trafficResolver = false;
        r.Optional("trafficResolver", trafficResolver);
        CheckPierPaths(r.Child("piers"), piers, paths, ring, ringId);

        // Vehicle kinds first: the pier checks depend on their movement.
        ReadTransports(r.Child("transports"), result.TransportPrefabs);
        r.Consume("transports");

        const std::vector<PierSetSpec> infos =
            ReadPierSets(r.Child("piersInfos"), piers, result.TransportPrefabs, pathPool);
        r.Consume("piersInfos");
        const EventPlaces eventPlaces = ReadEventPlaces(r);
        r.Consume("events");

        // Everything read: build.
        root = platform::GameObject::Create(passageId);
        root->transform().SetPosition(origin);
        auto* passage = root->AddComponent<ActivePassageComponent>();
        passage->SetPassageId(passageId);
        const std::vector<Pier*> built = BuildPiers(*root, piers, paths);
        BuildPaths(*root, paths, pathPool);
        if (trafficResolver) {
            platform::GameObject::Create("TrafficResolver", root->transform())
                ->AddComponent<TrafficResolver>();
        }
        for (const PierSetSpec& info : infos) {
            PiersInfo piersInfo;
            piersInfo.TransportType = info.type;
            for (std::size_t k : info.piers) piersInfo.Piers.push_back(built[k]);
            passage->PiersInfos.push_back(std::move(piersInfo));
        }

        BuildPropsAndPoints(r, *root, origin, passageId);
        if (r.HasValue("crowd")) BuildCrowd(r.Child("crowd"), *root, origin);
        r.Consume("crowd");
        // Walking routes (a helicopter's way off its pad): markers under the passage.
        if (r.HasValue("routes")) BuildRoutes(r.Child("routes"), *root, origin);
        r.Consume("routes");
        if (r.HasValue("timeScale")) {
            ContentReader t = r.Child("timeScale");
            t.Optional("tapsToMaxFactor", result.TimeScale._tapsToMaxFactor);
            t.Optional("reduceToDefaultFactorTime", result.TimeScale._reduceToDefaultFactorTime);
            t.Done();
        }
        r.Consume("timeScale");
        PassageHousesController* houses = nullptr;
        if (r.HasValue("houseMarkers"))
            houses =
                PassageHousesBuilder::Build(r.Child("houseMarkers"), root->transform(), origin);
        r.Consume("houseMarkers");
        // The fresh player's tutorial: which passage keeps its houses up until the pier screen
        // has been closed once ("Passages/<id>", the passage's settings asset).
        if (r.HasValue("tutorial"))
            PassageHousesBuilder::BuildTutorial(r.Child("tutorial"), houses, passageId);
        r.Consume("tutorial");
        // Authored for the lock object, which the passage scene does not build yet.
        r.Consume("lockedObject");
        // Piers, shores and props drawn for the passage; nothing to build when nobody draws.
        std::string dressing;
        r.Optional("dressing", dressing);
        r.Done();
        BuildEvents(*root, eventPlaces);
        if (!dressing.empty() && TransportView::IsDrawn()) {
            TransportView::BuildDressing(root->transform(), dressing);
        }
        if (platform::Transform* crowd = root->transform().Find("Crowd")) {
            crowd->gameObject().SetActive(true);
        }
        result.Passage = passage;
    } catch (const ContentError& e) {
        result.Errors.push_back(e.what());
        platform::Log::Errorf("passage", "refused to build '{}': {}", resourcePath, e.what());
        if (root != nullptr) platform::GameObject::Destroy(root);
        result.Passage = nullptr;
    }
    return result;
}

} // namespace PassageTemplate
