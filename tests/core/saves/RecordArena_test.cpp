// Decoded records share one arena: any of them, kept alone, outlives the root and the others in
// whatever order they are dropped; the arena serves requests larger than its blocks, aligned.
#include "core/saves/RecordArena.h"

#include "SaveTestKit.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

TEST(RecordArena, DecodedRecordsOutliveTheRootInAnyOrder) {
    const std::string bytes = savetest::Encode(savetest::SampleContinent("continent_1", 3));
    for (bool rootLast : {false, true}) {
        auto root = Saves::RootCodec<Continent>::Decode(bytes);
        ASSERT_TRUE(root);
        auto passage = (*root->Passages)[2];
        auto transports = passage->Transports;
        auto lighthouse = (*passage->Houses)[1];
        auto boosters = root->Boosters;
        if (!rootLast) root.reset();
        passage.reset();
        // What is left still reads as decoded after its owners went.
        ASSERT_EQ(transports->size(), 5u);
        EXPECT_EQ((*transports)[4]->Id, "ferry");
        EXPECT_EQ((*transports)[4]->Level, 4);
        EXPECT_EQ(lighthouse->Id, "passage_house_lighthouse");
        auto* lit = dynamic_cast<PassageLighthouse*>(lighthouse.get());
        ASSERT_NE(lit, nullptr);
        EXPECT_EQ(lit->Level, 2);
        ASSERT_EQ(boosters->size(), 2u);
        EXPECT_NE(dynamic_cast<BoosterIncome*>((*boosters)[0].get()), nullptr);
        transports.reset();
        boosters.reset();
        if (rootLast) {
            EXPECT_EQ(root->Id, "continent_1");
        }
    }
}

TEST(RecordArena, ServesLargeAndAlignedBlocksWithoutOverlap) {
    struct alignas(16) Wide {
        std::array<std::uint8_t, 48> bytes{};
    };
    using Big = std::array<std::uint8_t, 10000>; // larger than a block
    Saves::RecordArena* arena = Saves::RecordArena::Open();
    std::vector<std::shared_ptr<Wide>> wides;
    std::vector<std::shared_ptr<Big>> bigs;
    for (int i = 0; i < 100; ++i) {
        wides.push_back(std::allocate_shared<Wide>(Saves::ArenaAllocator<Wide>(arena)));
        if (i % 10 == 0)
            bigs.push_back(std::allocate_shared<Big>(Saves::ArenaAllocator<Big>(arena)));
        wides.back()->bytes.fill(static_cast<std::uint8_t>(i));
        if (i % 10 == 0) bigs.back()->fill(static_cast<std::uint8_t>(200 + i / 10));
    }
    arena->Release(); // the blocks now live as long as the records
    for (std::size_t i = 0; i < wides.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wides[i].get()) % 16, 0u) << i;
        for (std::uint8_t b : wides[i]->bytes) ASSERT_EQ(b, i) << "record " << i << " overwritten";
    }
    for (std::size_t i = 0; i < bigs.size(); ++i)
        for (std::uint8_t b : *bigs[i]) ASSERT_EQ(b, 200 + i) << "block " << i << " overwritten";
}

} // namespace
