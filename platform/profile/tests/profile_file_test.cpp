// Profile files: sections and keys without regard to case, blanks and quotes, defaults, the cut to
// the caller's buffer, and the history station's address file.
#include "platform/profile/profile_file.h"

#include "platform/file/file.h"
#include "platform/text/text.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace dcs;
using namespace dcs::profile;

namespace {

// The literal is converted to GBK first, so these cases reach the parser the way a file without a
// byte-order mark does. The byte view ends with this function, while the returned profile keeps
// its own strings.
ProfileFile Parse(std::string_view utf8)
{
    const std::string gbk = utf8ToGbk(utf8);
    return ProfileFile::Parse(ByteView(reinterpret_cast<const std::uint8_t*>(gbk.data()), gbk.size()));
}

TEST(ProfileFile, SectionsKeysAndValues)
{
    // CRLF and LF endings are mixed on purpose, and the last line has no line end at all, so
    // "Late=1" must still be taken.
    const ProfileFile p = Parse("key=before any section\r\n"
                                "[历史站IP]\r\n"
                                "  HisIP =  192.168.1.200  \r\n"
                                "HisIP=second\r\n"
                                "; HisIP=comment\r\n"
                                "[Other]\n"
                                "Quoted=\"a b\"\n"
                                "Half=\"a\n"
                                "Number= -12x\n"
                                "Empty=\n"
                                "NoEquals\n"
                                "[other]\n"
                                "Late=1");
    EXPECT_EQ(p.Value("历史站IP", "hisip"), "192.168.1.200") << "the first of a key counts";
    EXPECT_EQ(p.Value("OTHER", "quoted"), "a b");
    // A quote without its partner is an ordinary character and stays in the value.
    EXPECT_EQ(p.Value("Other", "Half"), "\"a");
    // A key with nothing after the "=" has an empty value, which differs from the nullopt of a
    // missing key.
    EXPECT_EQ(p.Value("Other", "Empty"), "");
    // "Late" stands under the second "[other]", so the search has to go on past the first section
    // of that name.
    EXPECT_EQ(p.Value("Other", "Late"), "1") << "a section written twice";
    EXPECT_EQ(p.Value("Other", "NoEquals"), std::nullopt);
    // A key above the first section line cannot be reached, not even with an empty section name.
    EXPECT_EQ(p.Value("", "key"), std::nullopt);
}

// A file saved with a UTF-8 byte-order mark keeps its first section; one saved as UTF-16 is
// refused whole.
TEST(ProfileFile, AMarkedUtf8FileIsReadAndAUtf16OneRefused)
{
    // These bytes go straight to ProfileFile::Parse, because the helper above would convert them
    // to GBK.
    const std::string marked = "\xEF\xBB\xBF[历史站IP]\r\nHisIP=10.0.0.5\r\n";
    const ProfileFile p = ProfileFile::Parse(ByteView(reinterpret_cast<const std::uint8_t*>(marked.data()), marked.size()));
    EXPECT_EQ(p.Value("历史站IP", "HisIP"), "10.0.0.5");
    EXPECT_EQ(p.Refusal("HisIP.ini"), std::nullopt);

    // FF FE marks little-endian UTF-16; the loop then follows each ASCII character with its zero
    // high byte.
    std::string wide = "\xFF\xFE";
    for (const char c : std::string("[GWServSock]\r\nPORT=6600\r\n"))
        wide += std::string{c, '\0'};
    const ProfileFile w = ProfileFile::Parse(ByteView(reinterpret_cast<const std::uint8_t*>(wide.data()), wide.size()));
    EXPECT_EQ(w.Value("GWServSock", "PORT"), std::nullopt);
    EXPECT_EQ(w.Refusal("Gateway.ini"), "Gateway.ini is UTF-16LE text, not GBK or UTF-8; nothing is taken from it");
}

TEST(ProfileFile, NumbersAreTheirDigitsEndedByTheValueOrABlank)
{
    // "Past" is one above INT32_MAX and "Low" one below INT32_MIN; "1OO" and "10O" end in the
    // letter O, not in zeros.
    const ProfileFile p = Parse("[S]\nGood= -12\nNote=6600 ; first server\nQuoted=\"42\"\nO=1OO\nTail=10O\nA=7a\n"
                                "NaN=nan\nInf=inf\nPast=2147483648\nLow=-2147483649\nEmpty=\nWord=abc\n");
    const struct {
        const char* key;
        std::optional<std::int32_t> value;
    } rows[] = {
        {"Good", -12}, {"Note", 6600}, {"Quoted", 42}, {"Missing", 5},          {"O", std::nullopt},
        {"Tail", std::nullopt}, {"A", std::nullopt}, {"NaN", std::nullopt}, {"Inf", std::nullopt},
        {"Past", std::nullopt}, {"Low", std::nullopt}, {"Empty", std::nullopt}, {"Word", std::nullopt},
    };
    // The default passed is 5, so a bad number that wrongly fell back would show as 5 instead of
    // nullopt. Only "Missing" may give 5.
    for (const auto& r : rows)
        EXPECT_EQ(std::optional<std::int32_t>(p.Int("S", r.key, 5)), r.value) << r.key;
    EXPECT_EQ(p.Int("S", "Note", 5, 0, 65535), 6600);
    EXPECT_EQ(p.Int("S", "Good", 5, 0, 65535), std::nullopt) << "below the caller's range";
}

TEST(ProfileFile, CutToTheBufferAtWholeCharacters)
{
    const ProfileFile p = Parse("[历史站IP]\nHisIP=192.168.100.200.300.4\n[T]\nText=站站站\n");
    EXPECT_EQ(p.String("历史站IP", "HisIP", "x", 20), "192.168.100.200.300") << "25 characters cut to 19";
    // The third character would need bytes 5 and 6, so it is dropped whole and not split.
    EXPECT_EQ(p.String("T", "Text", "", 6), "站站") << "5 bytes hold two GBK characters";
    EXPECT_EQ(p.String("T", "Text", "", 5), "站站");
    // A buffer of 4 leaves 3 bytes: one character fits and half of the next does not.
    EXPECT_EQ(p.String("T", "Text", "", 4), "站");
    EXPECT_EQ(p.String("T", "Missing", "192.168.1.254", 20), "192.168.1.254");
    // With size 0 there is no room even for the terminator; the answer is empty, and 0 - 1 must
    // not wrap to a huge length.
    EXPECT_EQ(p.String("T", "Missing", "abc", 0), "");
}

TEST(ProfileFile, HistoryAddressFileWithoutTheSectionGivesTheDefault)
{
    // The process id keeps test runs at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("profile_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "HisIP.ini";
    EXPECT_EQ(ReadProfileString(file, "历史站IP", "HisIP", "127.0.0.1", 20), "127.0.0.1") << "no file";
    // The key exists here but in another section, so its value must not be taken.
    writeFileAtomic(file, utf8ToGbk("[其它]\nHisIP=10.1.1.1\n"));
    EXPECT_EQ(ReadProfileString(file, "历史站IP", "HisIP", "127.0.0.1", 20), "127.0.0.1");
    writeFileAtomic(file, utf8ToGbk("[历史站IP]\nHisIP=10.1.1.1\n"));
    EXPECT_EQ(ReadProfileString(file, "历史站IP", "HisIP", "127.0.0.1", 20), "10.1.1.1");
    std::filesystem::remove_all(dir);
}

} // namespace
