// The one-pass binder against the graph decode: it takes the streams our encoder writes, and a
// stream it takes, however damaged, is one the graph path accepts with the very same records.
#include "core/saves/RecordStream.h"

#include "SaveTestKit.h"
#include "platform/log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

namespace {

std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(QUAVELO_TEST_DIR) + "/core/saves/fixtures/" + name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What the graph path makes of the bytes: the record's JSON, or its error message.
template <class T>
std::string GraphOutcome(std::string_view bytes) {
    try {
        return Saves::RootCodec<T>::ToJson(*Saves::RootCodec<T>::DecodeGraph(bytes)).dump();
    } catch (const Nrbf::NrbfError& e) {
        return std::string("error: ") + e.what();
    }
}

// Counts how often the one-pass path took the stream; fails the test when it took one the
// graph path refuses or reads differently.
template <class T>
bool SameAsGraph(std::string_view bytes, const std::string& what) {
    auto bound = Saves::TryDecodeStream<T>(bytes);
    if (!bound) return false;
    EXPECT_EQ(Saves::RootCodec<T>::ToJson(*bound).dump(), GraphOutcome<T>(bytes)) << what;
    return true;
}

struct Stream {
    std::string name;
    std::string bytes;
    bool continent;
};

std::vector<Stream> Streams() {
    std::vector<Stream> out;
    out.push_back(
        {"encoded sample", savetest::Encode(savetest::SampleContinent("continent_1", 3)), true});
    for (const char* f :
         {"Continent_continent_1.dat", "Continent_continent_2.dat", "Continent_nulls.dat",
          "World.dat", "passage_1.dat", "passage_nulls.dat", "DoubloonsGeneratorState.dat"})
        out.push_back({f, ReadFixture(f), std::string(f).starts_with("Continent")});
    // Our own encoding of each peer file, as the game writes it back.
    for (const char* f : {"Continent_continent_1.dat", "Continent_nulls.dat"}) {
        auto c = Saves::RootCodec<Continent>::DecodeGraph(ReadFixture(f));
        out.push_back(
            {std::string("re-encoded ") + f, Saves::RootCodec<Continent>::Encode(*c), true});
    }
    return out;
}

template <class F>
void ForRoot(const Stream& s, F&& f) {
    if (s.continent)
        f(Saves::RootCodec<Continent>{});
    else if (s.name.starts_with("World"))
        f(Saves::RootCodec<Quavelo::World>{});
    else if (s.name.starts_with("Doubloons"))
        f(Saves::RootCodec<DoubloonsGenerator::State>{});
    else
        f(Saves::RootCodec<Quavelo::PassageImproveData>{});
}

TEST(RecordStream, TakesWhatOurEncoderWritesAndBindsAsTheGraphDoes) {
    for (const Stream& s : Streams()) {
        ASSERT_FALSE(s.bytes.empty()) << s.name;
        ForRoot(s, [&]<class T>(Saves::RootCodec<T>) {
            const bool taken = SameAsGraph<T>(s.bytes, s.name);
            // The peer's own files may take the graph path; what we write must not.
            if (s.name.starts_with("encoded") || s.name.starts_with("re-encoded")) {
                EXPECT_TRUE(taken) << s.name;
            }
        });
    }
}

TEST(RecordStream, AWrongRootIsLeftToTheGraphAndItsMessage) {
    const std::string world = ReadFixture("World.dat");
    EXPECT_EQ(Saves::TryDecodeStream<Continent>(world), nullptr);
    try {
        (void)Saves::RootCodec<Continent>::Decode(world);
        FAIL() << "a World file decoded as a Continent";
    } catch (const Nrbf::NrbfError& e) {
        EXPECT_NE(std::string(e.what()).find("root is Quavelo.World, expected Continent"),
                  std::string::npos)
            << e.what();
    }
}

// Every damaged copy the one-pass path takes must read as the graph path reads it. The
// damage: single bytes set to telling values, cut ends, records naming themselves as their
// layout, and random runs of bytes.
TEST(RecordStream, DamagedStreamsItTakesReadAsTheGraphReadsThem) {
    platform::Log::SetQuiet(true);
    std::mt19937 random(17);
    for (const Stream& s : Streams()) {
        ForRoot(s, [&]<class T>(Saves::RootCodec<T>) {
            int taken = 0, tried = 0;
            auto check = [&](const std::string& bytes, const std::string& what) {
                ++tried;
                if (SameAsGraph<T>(bytes, s.name + ": " + what)) ++taken;
            };
            for (std::size_t i = 0; i < s.bytes.size(); ++i) {
                for (std::uint8_t v : {0x00, 0x01, 0x06, 0x09, 0x0A, 0x0D, 0x7F, 0x80, 0xFF}) {
                    if (static_cast<std::uint8_t>(s.bytes[i]) == v) continue;
                    std::string b = s.bytes;
                    b[i] = static_cast<char>(v);
                    check(b, "byte " + std::to_string(i) + " = " + std::to_string(v));
                }
                check(s.bytes.substr(0, i), "cut at " + std::to_string(i));
            }
            // A ClassWithId (record type 1: id, metadata id) that names itself as its layout.
            for (std::size_t i = 0; i + 9 <= s.bytes.size(); ++i) {
                if (s.bytes[i] != 0x01) continue;
                std::string b = s.bytes;
                b.replace(i + 5, 4, b.substr(i + 1, 4));
                check(b, "self layout at " + std::to_string(i));
            }
            for (int n = 0; n < 300; ++n) {
                std::string b = s.bytes;
                const std::size_t at = random() % b.size();
                const std::size_t len = 1 + random() % 6;
                for (std::size_t k = at; k < std::min(b.size(), at + len); ++k)
                    b[k] = static_cast<char>(random());
                check(b, "run at " + std::to_string(at));
            }
            // Value bytes (levels, money, flags) change without breaking the shape.
            if (s.name.starts_with("encoded")) {
                EXPECT_GT(taken, 0) << s.name;
            }
            EXPECT_GT(tried, taken) << s.name;
        });
    }
    platform::Log::SetQuiet(false);
}

} // namespace
