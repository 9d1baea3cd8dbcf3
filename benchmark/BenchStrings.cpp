/*
 * Holds three process-wide tables of strings and gives them their starting contents. The texts of
 * the first and third tables are compiled in as constant views; FillBenchStrings sizes all three
 * tables and then copies those views into strings the tables own. The second table gets its size
 * here but only empty strings. Until that call the tables have no elements, so it must come before
 * anything indexes them. Nothing here takes a lock, so the call must not overlap with a reader in
 * another thread.
 */
#include "benchmark/BenchStrings.h"

#include <string_view>

// Process-wide objects: they exist empty until start-up fills them, and
// static destruction at program end frees them with every string in them.
TBenchStrings BenchStrings1;
// FillBenchStrings gives this table its length only, so its entries are empty strings until
// something else writes them.
TBenchStrings BenchStrings2;
TBenchStrings BenchStrings3;

namespace {

// Bytes above 0x7F (code page 1252) and the double quote are written as
// numbers, each in a literal of its own so that no escape runs on into the
// next character.
constexpr std::string_view FixedTexts1[BenchStrings1Count] = {
    "",
    "S",
    "XY",
    "ABC",
    "DEFG",
    "DEFGH",
    "ADEFGH",
    "ADEFGHI",
    "SWERfghy",
    "aqwedfgykj",
    "aqwedhhdsfj",
    "dddddddddddd",
    "dddddddddddda",
    "DDDDDDDDDDDDyy",
    "xDDDDDDDDDDDDjk",
    "123456789asdfgwe",
    "123456789asdfgert",
    "123456789asdfguiop",
    "12345678awsdfhjWERT",
    "abcdefghijdrtyuiPOIY",
    "ABCDEFGHIJQWERTY,.-" "\xA8" "+0",
    "ABCDEFjGHIJQWERTY,.-" "\xA8" "+0",
    "ABCDEFjGHiIJQWERTY,.-" "\xA8" "+0",
    "ABCDEFjGHiIJQWERTY,.-" "\xA8" "+0u",
    "AhBCDEFjGHiIJQWERTY,.-" "\xA8" "+0u",
    "aAaAaAaAaAaAaAaAaAaAaAaAaAa",
    "AaAaAaAaAaAaAaAaAaAaAaAaAaA",
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAA",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "abcdefghijklmnopqrstuvxyz1234",
    "ABCDEFGHIJKLMNOPQRSTUVXYZ1234",
    "pokijuhytgfredswqazxbghuithdlm",
    "DERTFGYUIOPLKJHGFRDEWSQAZXCVFF",
    "qWsedRtfGGyuHjikNbvGt567Cde" "\x22" "#)(",
    "SWErff677))0+08751" "\xA7" "qawrvnmd.-*" "\xA8" ",",
    "hdw3r6fkjg-.eoa8u633szwq1edcvythb",
    "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
    "ssssssssssssssssssssssssssssssssss",
    "SsSssSsSSsSsSsSsSsSsSsSsSsSsSsssSs",
    "sSsssssSssssSSSSSssSSssSssSSssssSs",
    "UUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUU",
    "UuUUuUuuUUuuUUuuUuuuuUUUuuuuUUUUuu",
    "UUUUUUUUUUUUUUUUUUytyrewqsdrrggghy",
    "POKIJuhytGFredsswqaZXcvbnMjL,.-_:;" "\xA8" "^",
    "gffseqgjsgdjbdjwgbdhgwqnfburefbjhgrhb",
    "htytfgqfetqyjhcbwjgerbfwebrhwbnbvskheh",
    "hhyrtyrndsbfjshfgiwlhjuhfygrtfdrqedaswp",
    "aqswdefrgthyjukilopMNBVCXZASQWEDRFGTHYUKOP",
    "drtGHYUJikloP!" "\x22" "#456778890?=)(/&%" "\xA4" "##" "\x22" "\x22" "!vdfgrtyw",
    "QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ",
    "jhkgytd4527250c2.z-fmhcfu3t48nmzbducerdfsfsfsf24yenxznbcxms",
    "aqwe45tgbhuikhtrewsddwwww22335679" "\xB4" "\xB4" "\xA8" "'--.,m" "\xE6" "\xF8" "lookjyffgfewqqazxsweed",
    "hytrewqasxxcvbhggyujjnmkiljgffdccdssggfdd",
    "iqwertyuiopasdfghjklzxvbnm098643211" "\xBD" "szvcvt,l" "\xF8" "poytedfbn",
    "hfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfhfh",
    "jdgdhftrgfhsduwjfhftythgjdkdiwjsgfuyejjhfgehfydvchfghvgfggvghfjhvcghfjhfhgdghdhd",
    "gdgdfrefsgsgsgd",
    "eqrwtetyrurtuhohpjhlhkfhdfgascz<vxbcnbv,mn,.x--" "\xA8" "+" "\xB4" "0916354DWQERF",
    "VFGFREQQasdgHKKPPOiuuyDDDSwwwwDXdxssddxXXsssxXXXsssxxSSSSSSxxxxsssXXXssx",
    "jhwieruweryuwi21645yqwgdkjabgdzmrjhe72jsahdaw",
    "fafsgdshfdhfjgkjg",
    "jhutorlfjshwetegdghd",
    "okeriue84356hfbcnzt621h3vhfR##DG",
    "GD#" "\x22" "!#EFGVJT%fgdu2364trvjFD#" "\xA4" "!" "\x22" "DHH",
    "hdsg",
    "sd",
    "sd",
    "rtyu",
    "asfdsa",
    "asdadadaadf",
    "XXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXXXXXXX",
    "xxxxxxxxxxxxxxxxxxxxxxxxxx",
    "ccccccccccccccccc",
    "jrhushrfjshdjs",
    "hdsfhhdfhhd",
    "wsdqjh32",
    "sadastuo",
};

// The position of a text is its index in BenchStrings3, so inserting or reordering moves the later
// ones. A text beyond BenchStrings3Count does not compile, whereas a missing one goes unnoticed
// and leaves an empty string at the end. Some texts occur twice, such as "Bumvak Asqo" and "Rumvol
// Subo", so a text does not identify one index.
constexpr std::string_view FixedTexts3[BenchStrings3Count] = {
    "Zibrovantek Vulmak",
    "Bumvak Sunezop",
    "Yomtu Gimr",
    "Ty" "\xE6" "v Burlox",
    "Bumvak Asqo",
    "Kulbix Kulb",
    "Elvaktup Akvi",
    "Elvaktup Mnori Asqo",
    "Lekzat Vekzu",
    "Yelbo Gofk",
    "Hapruvo Vopki",
    "Sugletom Dobez",
    "Ubzar Ubi",
    "Subofa Etru",
    "Zibrovantek Libsu",
    "Ufeg Mykrelu",
    "Bumvak Hapru Tyrpo",
    "Kulbix Asmi",
    "Fuzitarno Mwidopa",
    "Wuxpar Kulb",
    "Kaspol Sib",
    "Ubzar Lekuvi",
    "Gupso Vulmak",
    "Riq Fitnak",
    "Cerbi Lopra",
    "Metrakolp Makti",
    "Vozal Vek",
    "Rumvol Tehulsa",
    "Pexa Sozra",
    "Asqolen Lib",
    "Rumvol Vixna",
    "Kulbix Sunp",
    "Pyvanuks",
    "Bumvak Zopelta",
    "Bumvak Asqo",
    "Kulbix Kulb Duzko",
    "Pukrem Dopu",
    "Elvaktup Mnori Asqo",
    "Duzkolan Kiptau",
    "Duzkolan Bixtol",
    "Kulbix Gimra",
    "Burdeq Elmuzo",
    "Dyntar Tek",
    "Bumvak Hapru",
    "Moxteli Duzk",
    "Rumvol Subo",
    "Ufepa Mnori",
    "Mrabovintu Fupel",
    "Tefro Hametix",
    "Fexu Gnuvat",
    "Mipso Rufentak",
    "Zermota Tuvmar",
    "Pyzot Tuzol",
    "Asmexu Kizartolm",
    "Muvelt Jaktov",
    "Bepa Kulbix",
    "Kefrun Vurp",
    "Mykaz Mykazupo Gwerapt",
    "Tyrpa Suglefrak",
    "Togu Kuvorep",
    "Rudsaneko Vulmak",
    "Rudsaneko Fedvo",
    "Rudsaneko Sitmex",
    "Rudsaneko Gimr",
    "Gukv ik Ubmotek",
    "Zuksami QH",
    "Sohampil Svoltek",
    "Amtu Polzavi",
    "Ropta Akopu",
    "Gevlomir Sunewu",
    "Zanfrity Gyskol",
    "Cuzo nu Cump",
    "Syrdak Betsul",
    "Gezd Lib",
    "Fuzo Sitoru",
    "Toxanir Sitmex",
    "Rumvol Subo",
    "Sitmexuvaq Dirvo",
    "Suntalvir Vaxtorim",
    "Pyvanuks Tamselbur",
};

// Count is deduced from the array, so the loop cannot run past the texts. The table must already
// have at least Count elements, because indexing does not add any.
template <std::size_t Count>
void AssignFixedTexts(TBenchStrings& table, const std::string_view (&texts)[Count])
{
    // Copies the characters into the table's own string at the same index: text 3 of the first
    // table, "ABC", ends up in BenchStrings1[3]. The constant views stay unchanged, so a later
    // fill can start from them again.
    for (std::size_t index = 0; index < Count; ++index)
        table[index].assign(texts[index]);
}

}  // namespace

// Can be called again to restore the starting state: the fixed texts come back and whatever was
// written to the second table is lost. Pointers into the strings from before such a call must not
// be used afterwards.
void FillBenchStrings()
{
    // The three assign calls must come before the copying below, which writes to existing
    // elements. They also clear old contents, so no entry keeps a value from an earlier fill.
    BenchStrings1.assign(BenchStrings1Count, std::string());
    BenchStrings2.assign(BenchStrings2Count, std::string());
    BenchStrings3.assign(BenchStrings3Count, std::string());
    AssignFixedTexts(BenchStrings1, FixedTexts1);
    AssignFixedTexts(BenchStrings3, FixedTexts3);
}

