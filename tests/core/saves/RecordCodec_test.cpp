// The encoder keeps its tables per thread between saves: a save must come out the same whatever
// was encoded before it on that thread, and a steady-state save takes only its output buffer.
#include "core/saves/RecordCodec.h"

#include "SaveTestKit.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

// What a thread that never encoded before writes for `c`.
std::string FreshEncode(const Continent& c) {
    std::string bytes;
    std::thread([&] { bytes = savetest::Encode(c); }).join();
    return bytes;
}

Continent Large() {
    // Past the tables' first size: hundreds of objects and distinct strings.
    Continent c = savetest::SampleContinent("continent_large", 60);
    for (std::size_t p = 0; p < c.Passages->size(); ++p)
        for (auto& t : *c.Passages->at(p)->Transports) t->Id = "ferry_" + std::to_string(p);
    return c;
}

TEST(RecordCodec, EncodingDoesNotDependOnEarlierEncodes) {
    const Continent small = savetest::SampleContinent("continent_small", 1);
    const Continent large = Large();
    Continent shared = savetest::SampleContinent("continent_shared", 2);
    // One list object in two passages and one record twice in a list: references, not copies.
    shared.Passages->at(1)->Crew = shared.Passages->at(0)->Crew;
    shared.Passages->at(0)->Transports->push_back(shared.Passages->at(0)->Transports->at(0));
    const std::string smallBytes = FreshEncode(small);
    const std::string largeBytes = FreshEncode(large);
    const std::string sharedBytes = FreshEncode(shared);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(savetest::Encode(large), largeBytes);
        EXPECT_EQ(savetest::Encode(small), smallBytes);
        EXPECT_EQ(savetest::Encode(shared), sharedBytes);
        EXPECT_EQ(savetest::Encode(small), smallBytes);
    }
    auto back = Saves::RootCodec<Continent>::Decode(sharedBytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Passages->at(0)->Crew, back->Passages->at(1)->Crew);
    const auto& transports = *back->Passages->at(0)->Transports;
    EXPECT_EQ(transports.front(), transports.back());
    auto large2 = Saves::RootCodec<Continent>::Decode(largeBytes);
    ASSERT_NE(large2, nullptr);
    EXPECT_EQ(large2->Passages->at(59)->Transports->at(4)->Id, "ferry_59");
}

TEST(RecordCodec, SteadyStateEncodeAllocatesOnlyItsOutput) {
    const Continent c = Large();
    std::string reused;
    for (int warm = 0; warm < 2; ++warm) {
        reused.clear();
        Saves::RootCodec<Continent>::EncodeInto(c, reused);
    }
    const std::string expected = reused;
    std::size_t before = savetest::AllocationCount();
    reused.clear();
    Saves::RootCodec<Continent>::EncodeInto(c, reused);
    EXPECT_EQ(savetest::AllocationCount() - before, 0u);
    EXPECT_EQ(reused, expected);
    before = savetest::AllocationCount();
    const std::string bytes = savetest::Encode(c);
    EXPECT_EQ(savetest::AllocationCount() - before, 1u);
    EXPECT_EQ(bytes, expected);
}

} // namespace
