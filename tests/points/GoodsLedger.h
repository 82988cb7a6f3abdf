// The vehicle side of a goods exchange, checked: each Recieve/Release asks for a count and the
// ledger counts the one-item calls and completions the point makes for it, so a test can hold
// every point to exactly n item calls, one completion after the last item and nothing after.
#pragma once

#include "points/PassageResourcePoints.h"
#include "transport/TransportContracts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace goodstest {

// A stand-in vehicle: only its transform is ever read by the points under test.
struct FakeTransport : ITransport {
    explicit FakeTransport(platform::Transform& t) : transform(t) {}
    platform::Transform& transform;
    TransportType GetTransportType() const override { return TransportType::BoatResources; }
    TransportDataController* TransportData() const override { return nullptr; }
    ITransport* NextTransport() const override { return nullptr; }
    void SetNextTransport(ITransport*) override {}
    platform::Transform& CachedTransform() override { return transform; }
    void Initialize(TransportDataController*) override {}
};

class GoodsLedger {
public:
    struct Exchange {
        int asked = 0;
        int items = 0;
        int completions = 0;
        // Items reported after the completion.
        int late = 0;
        bool releasing = false;
    };

    // Starts a load at `point`; the returned index names it in the checks.
    std::size_t Recieve(IPassageResourceRecievePoint& point, ITransport& vehicle, int n) {
        const std::size_t i = Open(n, false);
        point.Recieve(
            vehicle, n, [this, i] { OnItem(i); }, [this, i] { OnComplete(i); });
        return i;
    }
    std::size_t Release(IPassageResourceReleasePoint& point, ITransport& vehicle, int n) {
        const std::size_t i = Open(n, true);
        point.Release(
            vehicle, n, [this, i] { OnItem(i); }, [this, i] { OnComplete(i); });
        return i;
    }

    const Exchange& At(std::size_t i) const { return *_exchanges.at(i); }
    bool Done(std::size_t i) const { return At(i).completions > 0; }
    bool AllDone() const {
        for (const auto& e : _exchanges)
            if (e->completions == 0) return false;
        return true;
    }
    // received - released, as a vehicle carrying every load would have aboard.
    int Aboard() const {
        int aboard = 0;
        for (const auto& e : _exchanges) aboard += e->releasing ? -e->items : e->items;
        return aboard;
    }

    // Exactly n items, one completion after the last, nothing after it.
    void ExpectSettled(std::size_t i, const std::string& label) const {
        const Exchange& e = At(i);
        EXPECT_EQ(e.items, e.asked) << label;
        EXPECT_EQ(e.completions, 1) << label;
        EXPECT_EQ(e.late, 0) << label << ": items after the completion";
    }
    // Mid-way: never past n, never a completion before the last item.
    void ExpectSound(std::size_t i, const std::string& label) const {
        const Exchange& e = At(i);
        EXPECT_LE(e.items, e.asked) << label;
        EXPECT_LE(e.completions, 1) << label;
        if (e.completions > 0) {
            EXPECT_EQ(e.items, e.asked) << label;
        }
    }

private:
    std::size_t Open(int n, bool releasing) {
        auto e = std::make_unique<Exchange>();
        e->asked = n;
        e->releasing = releasing;
        _exchanges.push_back(std::move(e));
        return _exchanges.size() - 1;
    }
    void OnItem(std::size_t i) {
        Exchange& e = *_exchanges[i];
        if (e.completions > 0) ++e.late;
        ++e.items;
    }
    void OnComplete(std::size_t i) {
        Exchange& e = *_exchanges[i];
        ++e.completions;
    }

    std::vector<std::unique_ptr<Exchange>> _exchanges;
};

} // namespace goodstest
