// The account of a game run's deliveries: writes the ledger (one JSON line per priced item and
// per credited label) when asked, and sums each passage scene's trips, prices, credits and
// passenger counters into the summary line printed when a headless run ends.
#pragma once

#include "crowds/CrowdController.h"
#include "transport/TripIncomeSources.h"

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

class PassageRunReport : public ITripIncomeObserver {
public:
    PassageRunReport() = default;
    ~PassageRunReport() override;
    PassageRunReport(const PassageRunReport&) = delete;
    PassageRunReport& operator=(const PassageRunReport&) = delete;

    // Starts the ledger at `path` (truncated); the error names the file and the reason.
    std::optional<std::string> OpenLedger(const std::string& path);
    // The ledger's write error, if one happened (disk full...).
    const std::optional<std::string>& LedgerError() const { return _ledgerError; }

    void OnItemPriced(const PricedItem& item) override;
    void OnLabelCredited(const CreditedLabel& label) override;

    // Records trips per vehicle and the crowd counters of every passage scene on the map now.
    void Snapshot();
    // One line per passage scene seen by Snapshot, in map order:
    // "passage_1 trips=a,b items=… priced=… credited=… spawned=… waiting=… boarding=…
    // onboard=… leaving=… retired=…", with " received=… released=… aboard=… refused=…" after it
    // on passages with goods vehicles. `priced` sums each unloading's items in delivery order,
    // then the unloadings, as the credits do; items of a label never credited still count.
    std::vector<std::string> SummaryLines() const;

private:
    struct PassageTotals {
        long long items = 0;
        double pricedInLabels = 0.0;
        double credited = 0.0;
        // Open label sum per vehicle, in delivery order.
        std::map<std::string, double> open;
        std::vector<int> trips;
        CrowdCounters crowd;
        // Goods vehicles' own counts; lines of passages without them stay as they were.
        bool goods = false;
        long long recieved = 0;
        long long released = 0;
        long long aboard = 0;
        long long refused = 0;
        bool snapshotted = false;
    };
    void WriteLine(const std::string& line);

    std::map<std::string, PassageTotals> _totals;
    std::vector<std::string> _order;
    std::FILE* _ledger = nullptr;
    std::string _ledgerPath;
    std::optional<std::string> _ledgerError;
};
