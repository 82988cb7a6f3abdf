// Double preferences in the store: locale-free shortest text that reads back bit-exact,
// refusal of non-finite values, and texts that must count as unparseable.
#include "core/PrefsDouble.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <locale>

#include "PrefsTestFixture.h"

using Modules::Saves::PrefsDouble;

namespace {

using PrefsStoreDouble = PrefsTestFixture;

// A German-style number format, installed without any system locale package.
struct CommaPunct : std::numpunct<char> {
    // Under this facet a stream prints 1234567.5 as 1.234.567,5, so number text that follows the
    // global locale shows at once.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with the value 3, not the digit: groups of three digits.
    std::string do_grouping() const override { return "\3"; }
};

// Swaps the global locale for the lifetime of the object. The destructor puts the old one back
// even when a failed ASSERT leaves the test early, so later tests in the process don't inherit the
// comma.
struct GlobalLocale {
    std::locale previous;
    explicit GlobalLocale(const std::locale& l) : previous(std::locale::global(l)) {}
    ~GlobalLocale() { std::locale::global(previous); }
};

// Chosen for what text conversion loses easily: the sign of zero, the ends of the range, the
// smallest denormal, and neighbours near 2^53, where doubles lie 2 apart and nextafter gives
// 9007199254740994.
const double VALUES[] = {0.0,
                         -0.0,
                         0.1,
                         15.0,
                         1e300,
                         -1e300,
                         123456789.123456789,
                         9007199254740993.0, // 2^53 + 1, as the nearest double
                         std::nextafter(9007199254740992.0, 1e300),
                         -0.1,
                         -15.5,
                         std::numeric_limits<double>::denorm_min(),
                         std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::lowest(),
                         1.0 / 3.0,
                         1234567.0};

} // namespace

TEST_F(PrefsStoreDouble, ValuesRoundTripBitExactThroughFlushAndReload) {
    for (const bool comma : {false, true}) {
        // Optional, so that one loop body serves both rounds. The old locale returns at the end of
        // the round.
        std::optional<GlobalLocale> locale;
        // The locale takes over the facet and deletes it with its last copy, so the bare new needs
        // no delete.
        if (comma) locale.emplace(std::locale(std::locale::classic(), new CommaPunct));
        for (const double value : VALUES) {
            {
                PrefsDouble d("D", 7.0);
                d.SetValue(value);
            }
            // There is no Flush call before this, and Restart drops what isn't on disk, so the
            // value survives only if the wrapper has already written it.
            Restart();
            PrefsDouble reread("D");
            // Compared as bits because -0.0 == 0.0 is true, which would hide a lost sign.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(reread.Value()),
                      std::bit_cast<std::uint64_t>(value))
                << value << " comma locale " << comma << " text " << Store().GetString("D");
            EXPECT_EQ(Store().TypeOf("D"), platform::PrefsStore::EntryType::String);
            EXPECT_EQ(Store().GetString("D").find(','), std::string::npos);
        }
    }
}

TEST_F(PrefsStoreDouble, TextIsShortestWithPointAndNoGrouping) {
    GlobalLocale comma(std::locale(std::locale::classic(), new CommaPunct));
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{0.0, "0"},
                          {0.1, "0.1"},
                          {1.5, "1.5"},
                          {1234567.0, "1234567"},
                          {1e300, "1e+300"},
                          {-2.5e-8, "-2.5e-08"},
                          {123456789.123456789, "123456789.12345679"}};
    for (const Case& c : cases) EXPECT_EQ(PrefsDouble::FormatValue(c.value), c.text);
}

TEST_F(PrefsStoreDouble, UnparseableTextLeavesZeroAndTheTextUntilNextAssignment) {
    const char* texts[] = {"nan",     "NaN", "inf", "-inf", "infinity", "1e999", "-1e999", "1,5",
                           "1.234,5", "",    " 1",  "1 ",   "12abc",    "0x10",  "+1",     "1.5.2"};
    for (const char* text : texts) {
        // With a default of 42 the value must still be 0: a text that can't be parsed counts as
        // present, so the default doesn't step in.
        for (const bool withDefault : {false, true}) {
            Store().DeleteAll();
            ASSERT_TRUE(Store().SetString("D", text));
            ASSERT_TRUE(Store().Flush().ok());
            Restart();
            // Must exist before the wrapper does, or messages logged while it is constructed would
            // be missed.
            platform::LogCapture log;
            int raised = 0;
            std::optional<PrefsDouble> d;
            if (withDefault) {
                d.emplace("D", 42.0);
            } else {
                d.emplace("D");
            }
            // The count of 1 at the end belongs to SetValue(2.5) alone; reading the bad text
            // raises nothing once the handler is attached.
            d->OnChanged.Add(&raised, "n", [&](const double&) { ++raised; });
            EXPECT_EQ(d->Value(), 0.0) << "\"" << text << "\" default " << withDefault;
            EXPECT_EQ(Store().GetString("D"), text);
            EXPECT_TRUE(log.Contains("\"D\"")) << "the key is logged";
            EXPECT_TRUE(log.Contains(std::string("\"") + text + "\"")) << "and the text";
            d->SetValue(2.5);
            EXPECT_EQ(Store().GetString("D"), "2.5");
            EXPECT_EQ(raised, 1);
        }
    }
}

TEST_F(PrefsStoreDouble, NonFiniteAssignmentIsRefused) {
    const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (const double value : values) {
        PrefsDouble d("D", 3.5);
        int raised = 0;
        d.OnChanged.Add(&raised, "n", [&](const double&) { ++raised; });
        // Taken after the wrapper is built, so that a write of its default isn't counted. An
        // unchanged inode then means that the refused assignment flushed nothing.
        const ino_t before = Inode();
        platform::LogCapture log;
        d.SetValue(value);
        EXPECT_EQ(d.Value(), 3.5) << value;
        EXPECT_EQ(raised, 0);
        EXPECT_EQ(Inode(), before) << "nothing written";
        EXPECT_EQ(Store().GetString("D"), "3.5");
        EXPECT_TRUE(log.Contains("non-finite")) << value;
        // The sum of 3.5 and a non-finite number is itself non-finite, so Add has to refuse it as
        // SetValue does.
        d.Add(value);
        EXPECT_EQ(d.Value(), 3.5);
    }
    PrefsDouble big("Big", std::numeric_limits<double>::max());
    // Both operands are finite here, but their sum overflows to infinity, so it is the result that
    // must be checked.
    big.Add(std::numeric_limits<double>::max());
    EXPECT_EQ(big.Value(), std::numeric_limits<double>::max()) << "an overflowing Add is refused";
}

// The doubloon balance is an amount: a negative stored text is never used as it is.
TEST_F(PrefsStoreDouble, HardeningNegativeStoredAmountReadsAsZeroAndKeepsItsText) {
    for (const char* text : {"-1", "-1e308", "-0.5"}) {
        Store().DeleteAll();
        ASSERT_TRUE(Store().SetString("D", text));
        ASSERT_TRUE(Store().Flush().ok());
        Restart();
        platform::LogCapture log;
        PrefsDouble amount("D", PrefsDouble::Amount{});
        EXPECT_EQ(amount.Value(), 0.0) << text;
        EXPECT_EQ(Store().GetString("D"), text);
        EXPECT_TRUE(log.Contains("negative")) << text;
        // Reads the same key without the Amount tag: "-0.5" is 0 as an amount and -0.5 here, so
        // the stored text was not altered.
        PrefsDouble plain("D");
        EXPECT_EQ(plain.Value(), std::stod(text)) << "other doubles keep their sign";
    }
    // The counterpart: a positive amount comes through unchanged.
    Store().DeleteAll();
    ASSERT_TRUE(Store().SetString("D", "12.5"));
    EXPECT_EQ(PrefsDouble("D", PrefsDouble::Amount{}).Value(), 12.5);
}
