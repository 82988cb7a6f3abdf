// Ledger lines and per-passage summary of a run.
#include "passages/PassageRunReport.h"

#include "passages/PassagesManager.h"
#include "platform/log.h"
#include "transport/ActivePassageComponent.h"
#include "transport/TransportComponent.h"
#include "transport/TransportResourceRecieverController.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

namespace {
// Gathers per-passage totals while deliveries are priced and credited, and writes a JSON line for
// each event when a ledger is open. Priced items build up an open sum per vehicle, which the
// vehicle's next credited label moves into the passage's priced total. Snapshot copies trip, goods
// and crowd counts from the live scenes, and SummaryLines prints only passages it has marked, so
// Snapshot has to run before the summary is taken. _order remembers the order in which passages
// were first seen.
const std::string NO_NAME;
// The static fallback lets a null pointer yield a reference too; a temporary would dangle in
// callers that hold on to the result.
const std::string& Name(const std::string* s) {
    return s ? *s : NO_NAME;
}
} // namespace

PassageRunReport::~PassageRunReport() {
    if (_ledger != nullptr) std::fclose(_ledger);
}

std::optional<std::string> PassageRunReport::OpenLedger(const std::string& path) {
    if (_ledger != nullptr) std::fclose(_ledger);
    // A failed open leaves _ledger null, so the handle just closed is not closed again and later
    // writes are skipped.
    _ledger = std::fopen(path.c_str(), "w");
    if (_ledger == nullptr) return fmt::format("{}: {}", path, std::strerror(errno));
    _ledgerPath = path;
    return std::nullopt;
}

void PassageRunReport::WriteLine(const std::string& line) {
    // The first write error ends the ledger: it is logged once and later lines are dropped, while
    // the totals keep counting.
    if (_ledger == nullptr || _ledgerError) return;
    if (std::fputs(line.c_str(), _ledger) < 0 || std::fputc('\n', _ledger) < 0) {
        _ledgerError = fmt::format("{}: write failed: {}", _ledgerPath, std::strerror(errno));
        platform::Log::Error("ledger", *_ledgerError);
    }
}

void PassageRunReport::OnItemPriced(const PricedItem& item) {
    const std::string& passage = Name(item.passage);
    auto [it, inserted] = _totals.try_emplace(passage);
    if (inserted) _order.push_back(passage);
    PassageTotals& totals = it->second;
    ++totals.items;
    totals.open[Name(item.vehicle)] += item.price;
    if (_ledger == nullptr) return;
    nlohmann::ordered_json line = {
        {"t", item.time},    {"passage", passage},  {"vehicle", Name(item.vehicle)},
        {"trip", item.trip}, {"price", item.price}, {"crit", item.crit}};
    WriteLine(line.dump());
}

void PassageRunReport::OnLabelCredited(const CreditedLabel& label) {
    const std::string& passage = Name(label.passage);
    auto [it, inserted] = _totals.try_emplace(passage);
    if (inserted) _order.push_back(passage);
    PassageTotals& totals = it->second;
    totals.credited += label.credit;
    auto open = totals.open.find(Name(label.vehicle));
    if (open != totals.open.end()) {
        // Items priced 10 and 15 leave an open sum of 25; the label adds that 25 in one step and
        // the sum restarts at 0. Adding label by label instead of item by item keeps the
        // floating-point rounding in step with the credits.
        totals.pricedInLabels += open->second;
        open->second = 0.0;
    }
    if (_ledger == nullptr) return;
    nlohmann::ordered_json line = {
        {"t", label.time}, {"passage", passage}, {"credit", label.credit}, {"items", label.items}};
    WriteLine(line.dump());
}

void PassageRunReport::Snapshot() {
    for (ActivePassageComponent* scene : PassagesManager::CreatedPassages()) {
        auto [it, inserted] = _totals.try_emplace(scene->PassageId());
        if (inserted) _order.push_back(scene->PassageId());
        PassageTotals& totals = it->second;
        // Scene counts are replaced, so a repeated Snapshot does not add them twice; items, prices
        // and credits keep running.
        totals.trips.clear();
        totals.goods = false;
        totals.recieved = totals.released = totals.aboard = totals.refused = 0;
        for (TransportComponent* t : scene->Transports()) {
            totals.trips.push_back(t->CompletedTrips());
            if (auto* goods = t->GetComponent<TransportResourceRecieverController>()) {
                totals.goods = true;
                totals.recieved += goods->RecievedTotal();
                totals.released += goods->ReleasedTotal();
                totals.aboard += goods->LoadedCount();
                totals.refused += goods->RefusedTotal();
            }
        }
        if (auto* crowd = scene->gameObject().GetComponentInChildren<CrowdController>(true))
            totals.crowd = crowd->Counters();
        totals.snapshotted = true;
    }
    // Pushes buffered ledger lines out to the file now instead of at close.
    if (_ledger != nullptr) std::fflush(_ledger);
}

std::vector<std::string> PassageRunReport::SummaryLines() const {
    std::vector<std::string> lines;
    for (const std::string& passage : _order) {
        const PassageTotals& t = _totals.at(passage);
        // A passage known only from deliveries has no scene counts yet and gets no line.
        if (!t.snapshotted) continue;
        double priced = t.pricedInLabels;
        // Adds what was priced since each vehicle's last label, so priced can exceed credited when
        // a run ends between the two.
        for (const auto& [vehicle, sum] : t.open) priced += sum;
        const std::string trips =
            t.trips.empty() ? fmt::format("0") : fmt::format("{}", fmt::join(t.trips, ","));
        lines.push_back(fmt::format("{} trips={} items={} priced={} credited={} spawned={} "
                                    "waiting={} boarding={} onboard={} leaving={} retired={}",
                                    passage, trips, t.items, priced, t.credited, t.crowd.spawned,
                                    t.crowd.waiting, t.crowd.boarding, t.crowd.onBoard,
                                    t.crowd.leaving, t.crowd.retired));
        if (t.goods) {
            lines.back() += fmt::format(" received={} released={} aboard={} refused={}", t.recieved,
                                        t.released, t.aboard, t.refused);
        }
    }
    return lines;
}
