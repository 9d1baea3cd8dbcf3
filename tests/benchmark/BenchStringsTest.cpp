/*
 * Checks the three global string tables against copies kept apart from the code that fills them.
 * The two fixed tables are compared with written-out texts, which Decode turns back into bytes for
 * ExpectTable. The random table is compared with a recurrence computed here: DrawsFrom gives the
 * expected draws, StateAfter the state the shared source must end in, and ExpectBuiltFrom ties the
 * draws to the entries. The tables and the random source are shared by the tests, so each test
 * fills the tables first and sets the source's state before it builds.
 */
#include "benchmark/BenchStrings.h"
#include "candidates/RandomSource.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// The fixed texts as the table of the string tables writes them: quoted
// characters and 0xNN bytes, "(empty)" for the empty entry, with the length
// given on its own so that the two check each other.
struct WrittenEntry {
    std::size_t Length;
    const char* Written;
};

// The order counts, because entries are compared by index. It is not sorted by length: after the
// 66-byte entry the lengths jump about, and "sd" stands there twice in a row. A double quote
// within a text has to be written as 0x22, since Decode ends a quoted run at the next quote.
const WrittenEntry WrittenBenchStrings1[] = {
    {0, R"~((empty))~"},
    {1, R"~("S")~"},
    {2, R"~("XY")~"},
    {3, R"~("ABC")~"},
    {4, R"~("DEFG")~"},
    {5, R"~("DEFGH")~"},
    {6, R"~("ADEFGH")~"},
    {7, R"~("ADEFGHI")~"},
    {8, R"~("SWERfghy")~"},
    {10, R"~("aqwedfgykj")~"},
    {11, R"~("aqwedhhdsfj")~"},
    {12, R"~("dddddddddddd")~"},
    {13, R"~("dddddddddddda")~"},
    {14, R"~("DDDDDDDDDDDDyy")~"},
    {15, R"~("xDDDDDDDDDDDDjk")~"},
    {16, R"~("123456789asdfgwe")~"},
    {17, R"~("123456789asdfgert")~"},
    {18, R"~("123456789asdfguiop")~"},
    {19, R"~("12345678awsdfhjWERT")~"},
    {20, R"~("abcdefghijdrtyuiPOIY")~"},
    {22, R"~("ABCDEFGHIJQWERTY,.-" 0xA8 "+0")~"},
    {23, R"~("ABCDEFjGHIJQWERTY,.-" 0xA8 "+0")~"},
    {24, R"~("ABCDEFjGHiIJQWERTY,.-" 0xA8 "+0")~"},
    {25, R"~("ABCDEFjGHiIJQWERTY,.-" 0xA8 "+0u")~"},
    {26, R"~("AhBCDEFjGHiIJQWERTY,.-" 0xA8 "+0u")~"},
    {27, R"~("aAaAaAaAaAaAaAaAaAaAaAaAaAa")~"},
    {27, R"~("AaAaAaAaAaAaAaAaAaAaAaAaAaA")~"},
    {28, R"~("AAAAAAAAAAAAAAAAAAAAAAAAAAAA")~"},
    {28, R"~("aaaaaaaaaaaaaaaaaaaaaaaaaaaa")~"},
    {29, R"~("abcdefghijklmnopqrstuvxyz1234")~"},
    {29, R"~("ABCDEFGHIJKLMNOPQRSTUVXYZ1234")~"},
    {30, R"~("pokijuhytgfredswqazxbghuithdlm")~"},
    {30, R"~("DERTFGYUIOPLKJHGFRDEWSQAZXCVFF")~"},
    {31, R"~("qWsedRtfGGyuHjikNbvGt567Cde" 0x22 "#)(")~"},
    {32, R"~("SWErff677))0+08751" 0xA7 "qawrvnmd.-*" 0xA8 ",")~"},
    {33, R"~("hdw3r6fkjg-.eoa8u633szwq1edcvythb")~"},
    {34, R"~("SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS")~"},
    {34, R"~("ssssssssssssssssssssssssssssssssss")~"},
    {34, R"~("SsSssSsSSsSsSsSsSsSsSsSsSsSsSsssSs")~"},
    {34, R"~("sSsssssSssssSSSSSssSSssSssSSssssSs")~"},
    {34, R"~("UUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUU")~"},
    {34, R"~("UuUUuUuuUUuuUUuuUuuuuUUUuuuuUUUUuu")~"},
    {34, R"~("UUUUUUUUUUUUUUUUUUytyrewqsdrrggghy")~"},
    {36, R"~("POKIJuhytGFredsswqaZXcvbnMjL,.-_:;" 0xA8 "^")~"},
    {37, R"~("gffseqgjsgdjbdjwgbdhgwqnfburefbjhgrhb")~"},
    {38, R"~("htytfgqfetqyjhcbwjgerbfwebrhwbnbvskheh")~"},
    {39, R"~("hhyrtyrndsbfjshfgiwlhjuhfygrtfdrqedaswp")~"},
    {42, R"~("aqswdefrgthyjukilopMNBVCXZASQWEDRFGTHYUKOP")~"},
    {46, R"~("drtGHYUJikloP!" 0x22 "#456778890?=)(/&%" 0xA4 "##" 0x22 0x22 "!vdfgrtyw")~"},
    {51, R"~("QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ")~"},
    {59, R"~("jhkgytd4527250c2.z-fmhcfu3t48nmzbducerdfsfsfsf24yenxznbcxms")~"},
    {66, R"~("aqwe45tgbhuikhtrewsddwwww22335679" 0xB4 0xB4 0xA8 "'--.,m" 0xE6 0xF8 "lookjyffgfewqqazxsweed")~"},
    {41, R"~("hytrewqasxxcvbhggyujjnmkiljgffdccdssggfdd")~"},
    {54, R"~("iqwertyuiopasdfghjklzxvbnm098643211" 0xBD "szvcvt,l" 0xF8 "poytedfbn")~"},
    {49, R"~("hfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfh")~"},
    {80, R"~("jdgdhftrgfhsduwjfhftythgjdkdiwjsgfuyejjhfgehfydvchfghvgfggvghfjhvcghfjhfhgdghdhd")~"},
    {15, R"~("gdgdfrefsgsgsgd")~"},
    {63, R"~("eqrwtetyrurtuhohpjhlhkfhdfgascz<vxbcnbv,mn,.x--" 0xA8 "+" 0xB4 "0916354DWQERF")~"},
    {72, R"~("VFGFREQQasdgHKKPPOiuuyDDDSwwwwDXdxssddxXXsssxXXXsssxxSSSSSSxxxxsssXXXssx")~"},
    {45, R"~("jhwieruweryuwi21645yqwgdkjabgdzmrjhe72jsahdaw")~"},
    {17, R"~("fafsgdshfdhfjgkjg")~"},
    {20, R"~("jhutorlfjshwetegdghd")~"},
    {32, R"~("okeriue84356hfbcnzt621h3vhfR##DG")~"},
    {34, R"~("GD#" 0x22 "!#EFGVJT%fgdu2364trvjFD#" 0xA4 "!" 0x22 "DHH")~"},
    {4, R"~("hdsg")~"},
    {2, R"~("sd")~"},
    {2, R"~("sd")~"},
    {4, R"~("rtyu")~"},
    {6, R"~("asfdsa")~"},
    {11, R"~("asdadadaadf")~"},
    {13, R"~("XXXXXXXXXXXXX")~"},
    {16, R"~("XXXXXXXXXXXXXXXX")~"},
    {21, R"~("XXXXXXXXXXXXXXXXXXXXX")~"},
    {24, R"~("XXXXXXXXXXXXXXXXXXXXXXXX")~"},
    {26, R"~("xxxxxxxxxxxxxxxxxxxxxxxxxx")~"},
    {17, R"~("ccccccccccccccccc")~"},
    {14, R"~("jrhushrfjshdjs")~"},
    {11, R"~("hdsfhhdfhhd")~"},
    {8, R"~("wsdqjh32")~"},
    {8, R"~("sadastuo")~"},
};

// Repeated texts such as "Bumvak Asqo" are entries of their own, so dropping one as a duplicate
// would shift every later index and fail the size check.
const WrittenEntry WrittenBenchStrings3[] = {
    {18, R"~("Zibrovantek Vulmak")~"},
    {14, R"~("Bumvak Sunezop")~"},
    {10, R"~("Yomtu Gimr")~"},
    {11, R"~("Ty" 0xE6 "v Burlox")~"},
    {11, R"~("Bumvak Asqo")~"},
    {11, R"~("Kulbix Kulb")~"},
    {13, R"~("Elvaktup Akvi")~"},
    {19, R"~("Elvaktup Mnori Asqo")~"},
    {12, R"~("Lekzat Vekzu")~"},
    {10, R"~("Yelbo Gofk")~"},
    {13, R"~("Hapruvo Vopki")~"},
    {14, R"~("Sugletom Dobez")~"},
    {9, R"~("Ubzar Ubi")~"},
    {11, R"~("Subofa Etru")~"},
    {17, R"~("Zibrovantek Libsu")~"},
    {12, R"~("Ufeg Mykrelu")~"},
    {18, R"~("Bumvak Hapru Tyrpo")~"},
    {11, R"~("Kulbix Asmi")~"},
    {17, R"~("Fuzitarno Mwidopa")~"},
    {11, R"~("Wuxpar Kulb")~"},
    {10, R"~("Kaspol Sib")~"},
    {12, R"~("Ubzar Lekuvi")~"},
    {12, R"~("Gupso Vulmak")~"},
    {10, R"~("Riq Fitnak")~"},
    {11, R"~("Cerbi Lopra")~"},
    {15, R"~("Metrakolp Makti")~"},
    {9, R"~("Vozal Vek")~"},
    {14, R"~("Rumvol Tehulsa")~"},
    {10, R"~("Pexa Sozra")~"},
    {11, R"~("Asqolen Lib")~"},
    {12, R"~("Rumvol Vixna")~"},
    {11, R"~("Kulbix Sunp")~"},
    {8, R"~("Pyvanuks")~"},
    {14, R"~("Bumvak Zopelta")~"},
    {11, R"~("Bumvak Asqo")~"},
    {17, R"~("Kulbix Kulb Duzko")~"},
    {11, R"~("Pukrem Dopu")~"},
    {19, R"~("Elvaktup Mnori Asqo")~"},
    {15, R"~("Duzkolan Kiptau")~"},
    {15, R"~("Duzkolan Bixtol")~"},
    {12, R"~("Kulbix Gimra")~"},
    {13, R"~("Burdeq Elmuzo")~"},
    {10, R"~("Dyntar Tek")~"},
    {12, R"~("Bumvak Hapru")~"},
    {12, R"~("Moxteli Duzk")~"},
    {11, R"~("Rumvol Subo")~"},
    {11, R"~("Ufepa Mnori")~"},
    {16, R"~("Mrabovintu Fupel")~"},
    {13, R"~("Tefro Hametix")~"},
    {11, R"~("Fexu Gnuvat")~"},
    {14, R"~("Mipso Rufentak")~"},
    {14, R"~("Zermota Tuvmar")~"},
    {11, R"~("Pyzot Tuzol")~"},
    {16, R"~("Asmexu Kizartolm")~"},
    {13, R"~("Muvelt Jaktov")~"},
    {11, R"~("Bepa Kulbix")~"},
    {11, R"~("Kefrun Vurp")~"},
    {22, R"~("Mykaz Mykazupo Gwerapt")~"},
    {15, R"~("Tyrpa Suglefrak")~"},
    {12, R"~("Togu Kuvorep")~"},
    {16, R"~("Rudsaneko Vulmak")~"},
    {15, R"~("Rudsaneko Fedvo")~"},
    {16, R"~("Rudsaneko Sitmex")~"},
    {14, R"~("Rudsaneko Gimr")~"},
    {15, R"~("Gukv ik Ubmotek")~"},
    {10, R"~("Zuksami QH")~"},
    {16, R"~("Sohampil Svoltek")~"},
    {12, R"~("Amtu Polzavi")~"},
    {11, R"~("Ropta Akopu")~"},
    {15, R"~("Gevlomir Sunewu")~"},
    {15, R"~("Zanfrity Gyskol")~"},
    {12, R"~("Cuzo nu Cump")~"},
    {13, R"~("Syrdak Betsul")~"},
    {8, R"~("Gezd Lib")~"},
    {11, R"~("Fuzo Sitoru")~"},
    {14, R"~("Toxanir Sitmex")~"},
    {11, R"~("Rumvol Subo")~"},
    {16, R"~("Sitmexuvaq Dirvo")~"},
    {18, R"~("Suntalvir Vaxtorim")~"},
    {18, R"~("Pyvanuks Tamselbur")~"},
};

// Reads the notation piece by piece from the left and joins the bytes. For example "Ty" 0xE6 "v
// Burlox" gives 2 + 1 + 8 = 11 bytes, the length written beside it.
std::string Decode(const std::string& written)
{
    // The marker has no quotes around it, so the pattern below would reject it.
    if (written == "(empty)")
        return "";
    // Group 1 is a quoted run without its quotes, group 2 the two upper-case hex digits of a
    // single byte. Blanks are skipped only in front of a piece, so a blank at the very end of a
    // text would be reported as unreadable. Being static, the pattern is compiled once for all
    // entries.
    static const std::regex piece(R"~(\s*(?:"([^"]*)"|0x([0-9A-F]{2})))~");
    std::string bytes;
    auto position = written.cbegin();
    std::smatch match;
    while (position != written.cend()) {
        // match_continuous makes the match begin exactly at position. Without it the search would
        // jump over text it cannot read and silently lose bytes.
        if (!std::regex_search(position, written.cend(), match, piece, std::regex_constants::match_continuous)) {
            ADD_FAILURE() << "cannot read " << written;
            break;
        }
        // Asks which alternative took part in the match, not whether its text is empty. In the
        // other branch a value such as 0xA8 does not fit a signed char, but the cast keeps its bit
        // pattern, which is what the comparison needs.
        if (match[1].matched)
            bytes += match[1].str();
        else
            bytes += static_cast<char>(std::stoi(match[2].str(), nullptr, 16));
        // A piece takes up at least its two quotes or the four characters of 0xNN, so the loop
        // moves forward each time and ends.
        position = match[0].second;
    }
    // After an unreadable piece this holds only the bytes before it; the failure is already
    // recorded by then.
    return bytes;
}

// Count is deduced from the array, so a row added to or removed from a written table changes the
// expected size by itself.
template <std::size_t Count>
void ExpectTable(const TBenchStrings& table, const WrittenEntry (&expected)[Count])
{
    // Keeps the loop from indexing past the end of a shorter table. A failed ASSERT leaves only
    // this function, and the calling test goes on with its next statement.
    ASSERT_EQ(table.size(), Count);
    for (std::size_t index = 0; index < Count; ++index) {
        EXPECT_EQ(table[index].size(), expected[index].Length) << "entry " << index;
        EXPECT_EQ(table[index], Decode(expected[index].Written)) << "entry " << index;
    }
}

// The shared source's recurrence, written out here on its own.
std::vector<uint32_t> DrawsFrom(uint32_t state, int count)
{
    // Starting from state 0, the first state is 1 and its draw is 255 >> 32 = 0; the second is
    // 134775814, whose draw is 8.
    std::vector<uint32_t> draws;
    for (int i = 0; i < count; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, which is the modulus the recurrence relies on.
        state = state * 134775813u + 1u;
        // Scales the state to the range 0 to 254, so 255 is never drawn. The product needs 64
        // bits; in 32 bits its upper half, the part wanted here, would be lost.
        draws.push_back(static_cast<uint32_t>((static_cast<uint64_t>(state) * 255u) >> 32));
    }
    return draws;
}

// Gives the state itself instead of the draws. Comparing it with RandomState() shows that a build
// took exactly that many draws, which the texts alone could not show.
uint32_t StateAfter(uint32_t state, int draws)
{
    for (int i = 0; i < draws; ++i)
        state = state * 134775813u + 1u;
    return state;
}

// Needs at least 98 draws: entry 2 uses draws[0] and entry 99 uses draws[97]. Entries 0 and 1 are
// fixed and use none.
void ExpectBuiltFrom(const std::vector<uint32_t>& draws)
{
    ASSERT_EQ(BenchStrings2.size(), 100u);
    EXPECT_EQ(BenchStrings2[0], "");
    EXPECT_EQ(BenchStrings2[1], "S");
    for (std::size_t index = 2; index < 100; ++index) {
        const uint32_t drawn = draws[index - 2];
        // A zero byte would end the text early for a candidate reading it as a C string, so X
        // takes its place.
        const char expected = drawn == 0 ? 'X' : static_cast<char>(drawn);
        // Must come before the checks below, since back() on an empty string is undefined.
        ASSERT_EQ(BenchStrings2[index].size(), index);
        // Each entry is the one before it with a single character added, so a wrong character
        // would show in every longer entry too.
        EXPECT_EQ(BenchStrings2[index].substr(0, index - 1), BenchStrings2[index - 1]) << "entry " << index;
        EXPECT_EQ(BenchStrings2[index].back(), expected) << "entry " << index;
    }
}

}  // namespace

// Filling leaves the random table with its 100 places but no texts; those come only from
// BuildBenchStrings2.
TEST(BenchStrings, StartUpFillsTheFixedTablesAndSizesTheRandomOne)
{
    FillBenchStrings();
    ExpectTable(BenchStrings1, WrittenBenchStrings1);
    ExpectTable(BenchStrings3, WrittenBenchStrings3);
    ASSERT_EQ(BenchStrings2.size(), 100u);
    for (const std::string& entry : BenchStrings2)
        EXPECT_TRUE(entry.empty());
    // An empty entry reaches a candidate as a single zero byte.
    ASSERT_NE(BenchStrings1[0].c_str(), nullptr);
    EXPECT_EQ(BenchStrings1[0].c_str()[0], '\0');
}

// Changes one entry of a fixed table and one of the random table, since filling treats them
// differently: the first gets its text back, the second becomes empty.
TEST(BenchStrings, FillingAgainRestoresTheTexts)
{
    FillBenchStrings();
    BenchStrings1[5] = "changed";
    BenchStrings2[7] = "built";
    FillBenchStrings();
    EXPECT_EQ(BenchStrings1[5], "DEFGH");
    EXPECT_EQ(BenchStrings2[7], "");
}

TEST(BenchStrings, BuildFromAFreshSourceUsesItsFirst98Draws)
{
    FillBenchStrings();
    SetRandomState(0);
    BuildBenchStrings2();
    ExpectBuiltFrom(DrawsFrom(0, 98));
    EXPECT_EQ(RandomState(), StateAfter(0, 98));
}

// The second build starts over from "S" and does not lengthen the entries of the first, yet it
// uses draws 98 to 195 because the source is not reset between them.
TEST(BenchStrings, ConsecutiveBuildsContinueTheSequence)
{
    FillBenchStrings();
    SetRandomState(0);
    BuildBenchStrings2();
    BuildBenchStrings2();
    const std::vector<uint32_t> draws = DrawsFrom(0, 196);
    ExpectBuiltFrom({draws.begin() + 98, draws.end()});
    EXPECT_EQ(RandomState(), StateAfter(0, 196));
}

TEST(BenchStrings, ADrawnZeroBecomesXAndNoZeroByteOccurs)
{
    FillBenchStrings();
    // The state whose successor is 0, so that the first draw is 0: the
    // inverse of the multiplier (Newton's iteration modulo 2^32), negated.
    uint32_t inverse = 134775813u;
    // An odd number is its own inverse modulo 8, so the start value is right in 3 bits. Each round
    // doubles that: 6, 12, 24, 48, so the fifth round already has more than the 32 bits needed.
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - 134775813u * inverse;
    // Multiplying this state by the multiplier gives -1 modulo 2^32, and adding 1 gives 0.
    const uint32_t beforeZero = 0u - inverse;
    ASSERT_EQ(DrawsFrom(beforeZero, 1).front(), 0u);

    SetRandomState(beforeZero);
    BuildBenchStrings2();
    // Entry 2 takes the first draw, here the forced zero.
    EXPECT_EQ(BenchStrings2[2], "SX");
    for (const std::string& entry : BenchStrings2) {
        EXPECT_EQ(entry.find('\0'), std::string::npos);
        // Draws end at 254, so this byte would mean a wrong scaling.
        EXPECT_EQ(entry.find('\xFF'), std::string::npos);
    }
}
