// Reading "DEHI.txt" and "DEHO.txt" from hand-written files.
#include "gateways/gateway/core/exchange_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace dcs::gateway;

namespace {

// Feeds hand-written texts of the two lists to the reader and checks the tables, settings and
// notes that come back. All tests but the last pass the texts in memory through readTexts; the
// last goes through files in a temporary directory, to check what a missing one does. Usually one
// list is held good while the other varies, so that a note or refusal can be laid to a single
// line. Notes are compared as full text, so a change of wording, line number or order in the
// reader shows up here.
ExchangeTables readTexts(const std::string* dehi, const std::string* deho, ConfigResult* out = nullptr)
{
    ExchangeTables t;
    const ConfigResult r = ReadExchangeConfigTexts(dehi, deho, t);
    // The result is handed out only when asked for, so tests that look at the tables alone need no
    // ConfigResult.
    if (out)
        *out = r;
    return t;
}

// Goes by the number of names kept, not by the count exchanged: AM=3 with five names gives five
// here while count is 3, and the tests check the two apart.
std::vector<std::string> names(const ExchangeTable& t)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < t.names; ++i)
        out.push_back(t.entries[i].name);
    return out;
}

// A good DEHO.txt for tests that vary DEHI.txt. It adds no note of its own, which lets those tests
// compare the whole list of notes.
const std::string kDeho = "AI=1\nDataAI\nFT101\nAIEnd\n";

} // namespace

// Varies DEHI.txt alone and checks three results that can differ independently of a syntax error
// elsewhere: the slave address (2 when none is given), the AM count and the AM names.
TEST(ExchangeConfig, KeysAndCountsAsTheFilesWriteThem)
{
    struct Case {
        const char* what;
        std::string dehi;
        std::uint16_t slave;
        int am;
        // Not derived from am: "AM=2" without its end marker keeps a count of 2 with no names,
        // while a count that comes out as 0 leaves the names empty even between good markers.
        std::vector<std::string> amNames;
    };
    // A key is found anywhere in its line, but its value is taken at the key's length from the
    // line's start. For " AM=3" the key has 3 characters, so the value is read from "=3", which is
    // no number, and the count is 0. For "# Slave=9" the key has 6, so the value is read from
    // "e=9" and the slave stays 2. Markers, in contrast, must match the whole line, so "DataAM "
    // with a blank opens no section.
    const std::vector<Case> cases = {
        {"Slave=7 addresses 7", "Slave=7\nAM=1\nDataAM\nA\nAMEnd\n", 7, 1, {"A"}},
        {"no Slave= gives 2", "AM=1\nDataAM\nA\nAMEnd\n", 2, 1, {"A"}},
        {"AM=3 with five names keeps five, exchanges three", "AM=3\nDataAM\nA\nB\nC\nD\nE\nAMEnd\n", 2, 3,
         {"A", "B", "C", "D", "E"}},
        {"a leading blank reads the value from the key's length", " AM=3\nDataAM\nA\nAMEnd\n", 2, 0, {}},
        {"a marker with a trailing blank is no marker", "AM=1\nDataAM \nA\nAMEnd\n", 2, 1, {}},
        {"CR LF ends", "Slave=7\r\nAM=2\r\nDataAM\r\nA\r\nB\r\nAMEnd\r\n", 7, 2, {"A", "B"}},
        {"CR ends", "Slave=7\rAM=2\rDataAM\rA\rB\rAMEnd\r", 7, 2, {"A", "B"}},
        {"a last line without a line end keeps its last character", "Slave=7\nAM=2\nDataAM\nA\nB\nAMEnd", 7, 2,
         {"A", "B"}},
        {"a key inside the line counts, its value read from the key's length (none: refused)", "# Slave=9\n", 2, 0,
         {}},
        {"AM above the 125 registers of a read is cut", "AM=300\nDataAM\nA\nAMEnd\n", 2, 125, {"A"}},
        {"a negative count exchanges nothing", "AM=-4\nDataAM\nA\nAMEnd\n", 2, 0, {}},
        {"names between the first pair of markers", "AM=1\nDataAM\nA\nAMEnd\nDataAM\nB\nAMEnd\n", 2, 1, {"A"}},
        {"end marker missing: no names", "AM=2\nDataAM\nA\nB\n", 2, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ExchangeTables t = readTexts(&c.dehi, &kDeho);
        EXPECT_EQ(t.settings.slave, c.slave);
        EXPECT_EQ(t[TableKind::AM].count, c.am);
        EXPECT_EQ(names(t[TableKind::AM]), c.amNames);
    }
}

// The four sections of DEHO.txt are read independently, each between its own markers. AM=0 keeps
// the read side out of the way.
TEST(ExchangeConfig, SendAreasAndTheWriteList)
{
    const std::string dehi = "Slave=7\nSENDAX=100\nRECVAX=200\nAM=0\n";
    const std::string deho = "AI=2\nRT=1\nTC=1\nAO=1\n"
                             "DataAI\nFT101\nFT102\nAIEnd\nDataRT\nTE201\nRTEnd\n"
                             "DataTC\nTE301\nTCEnd\nDataAO\nFV401\nAOEnd\n";
    const ExchangeTables t = readTexts(&dehi, &deho);
    EXPECT_EQ(t.settings.sendAx, 100);
    EXPECT_EQ(t.settings.recvAx, 200);
    EXPECT_EQ(names(t[TableKind::AI]), (std::vector<std::string>{"FT101", "FT102"}));
    EXPECT_EQ(names(t[TableKind::RT]), (std::vector<std::string>{"TE201"}));
    EXPECT_EQ(names(t[TableKind::TC]), (std::vector<std::string>{"TE301"}));
    EXPECT_EQ(names(t[TableKind::AO]), (std::vector<std::string>{"FV401"}));
    // AI, RT and TC make up the write request: 2 + 1 + 1 = 4. The AO point is read and kept by
    // name, but does not count as a register to write.
    EXPECT_EQ(t.writeCount(), 4);
}

// Runs into two limits at once: the 200 entries of a table and the 123 registers of one write
// request. Each cut must leave a note.
TEST(ExchangeConfig, LimitsAreKeptAndSaid)
{
    // One more than the table holds, in the count as well as in the names, so both cuts are seen:
    // the count's note is the first below, the names' note the third.
    std::string many = "AI=201\nDataAI\n";
    for (int i = 0; i < 201; ++i)
        many += "P" + std::to_string(i) + "\n";
    // RT and TC have counts but no names. They serve to bring the request over its limit behind
    // the AI points.
    many += "AIEnd\nRT=50\nTC=40\n";
    const std::string dehi = "AM=1\nDataAM\nA\nAMEnd\n";
    ConfigResult r;
    const ExchangeTables t = readTexts(&dehi, &many, &r);
    EXPECT_EQ(t[TableKind::AI].names, 200u) << "201 names keep 200";
    // Names start at P0, so the 200th is P199; the one dropped is P200, the last in the file.
    EXPECT_EQ(t[TableKind::AI].entries[199].name, "P199");
    // 200 + 50 + 40 registers in one write: cut to 123, the AI first.
    EXPECT_EQ(t[TableKind::AI].count, 123);
    EXPECT_EQ(t[TableKind::RT].count, 0);
    EXPECT_EQ(t[TableKind::TC].count, 0);
    // An ASSERT, as the lines below index the notes and would read past the end if one were
    // absent.
    ASSERT_EQ(r.notes.size(), 3u);
    EXPECT_EQ(r.notes[0], "DEHO.txt line 1: \"AI=201\" is above the table's 200 entries; 200 are kept");
    EXPECT_EQ(r.notes[1], "DEHO.txt: 290 registers in one request, above the 123 a Modbus request carries; the "
                          "first 123 are exchanged");
    EXPECT_EQ(r.notes[2], "DEHO.txt: 201 AI names; the first 200 are kept");
}

// Every number of the lists goes through one check: a slave address or first register out of its
// range, or not a whole decimal number, is refused by file, line and text, and nothing is exchanged
// for it; a count that is none is 0, one out of the table's range is held to it, each said so.
TEST(ExchangeConfig, NumbersOutOfRangeAreRefusedByName)
{
    // One refused or accepted number for each case. The flags are given apart from the notes,
    // because the text of a note does not tell which flag was set.
    struct Case {
        std::string dehi; // "AM=1" and its name follow
        std::string deho;
        std::vector<std::string> notes;
        // Set by a bad SENDAX or a bad slave address; writesRefused is set by a bad RECVAX or a
        // bad slave address. A bad point count sets neither, it only leaves that table without
        // points.
        bool readsRefused;
        bool writesRefused;
    };
    // Put after the case's own text, so the line numbers in the expected notes count from the
    // case's first line. It also gives AM a good section, which keeps its notes out of the result.
    const std::string kAm = "AM=1\nDataAM\nA\nAMEnd\n";
    // Writes follow answered reads: a refused SENDAX stops both.
    const char* kNoRead = "; nothing is read from or written to the slave";
    const char* kNoWrite = "; nothing is written to the slave";
    // Same words as kNoRead, used where the slave address is refused: there both flags are set,
    // while a refused SENDAX sets readsRefused alone.
    const char* kNothing = "; nothing is read from or written to the slave";
    // Several values are chosen to look harmless once narrowed. 263 is 256 + 7 and would become
    // slave 7 in a byte, 65536 would become register 0 in 16 bits, and -1 would become 65535. The
    // number with twenty digits is reported as out of range, not as unreadable. When a key stands
    // twice the first line decides: SENDAX=70000 is refused although a good SENDAX=100 follows.
    // Blanks and a plus sign before the digits are accepted, as in "Slave= +7 ".
    const std::vector<Case> cases = {
        {"Slave=7\nSENDAX=70000\n", kDeho,
         {std::string("DEHI.txt line 2: \"SENDAX=70000\" is outside the registers 0..65535") + kNoRead}, true, false},
        {"SENDAX=-1\n", kDeho, {std::string("DEHI.txt line 1: \"SENDAX=-1\" is outside the registers 0..65535") + kNoRead},
         true, false},
        {"RECVAX=-5\n", kDeho, {std::string("DEHI.txt line 1: \"RECVAX=-5\" is outside the registers 0..65535") + kNoWrite},
         false, true},
        {"RECVAX=65536\n", kDeho,
         {std::string("DEHI.txt line 1: \"RECVAX=65536\" is outside the registers 0..65535") + kNoWrite}, false, true},
        {"\nSlave=263\n", kDeho,
         {std::string("DEHI.txt line 2: \"Slave=263\" is outside the slave addresses 1..247") + kNothing}, true, true},
        {"Slave=0\n", kDeho, {std::string("DEHI.txt line 1: \"Slave=0\" is outside the slave addresses 1..247") + kNothing},
         true, true},
        {"Slave=248\n", kDeho,
         {std::string("DEHI.txt line 1: \"Slave=248\" is outside the slave addresses 1..247") + kNothing}, true, true},
        {"SENDAX=99999999999999999999\n", kDeho,
         {std::string("DEHI.txt line 1: \"SENDAX=99999999999999999999\" is outside the registers 0..65535") + kNoRead},
         true, false},
        {"SENDAX=nan\n", kDeho,
         {std::string("DEHI.txt line 1: \"SENDAX=nan\" has no whole decimal number after \"SENDAX=\"") + kNoRead}, true,
         false},
        {"RECVAX=-\n", kDeho,
         {std::string("DEHI.txt line 1: \"RECVAX=-\" has no whole decimal number after \"RECVAX=\"") + kNoWrite}, false,
         true},
        {"SENDAX=70000 ;area\n", kDeho,
         {std::string("DEHI.txt line 1: \"SENDAX=70000 ;area\" is outside the registers 0..65535") + kNoRead}, true,
         false},
        {"Slave=inf\n", kDeho,
         {std::string("DEHI.txt line 1: \"Slave=inf\" has no whole decimal number after \"Slave=\"") + kNothing}, true,
         true},
        {"Slave=\n", kDeho,
         {std::string("DEHI.txt line 1: \"Slave=\" has no whole decimal number after \"Slave=\"") + kNothing}, true,
         true},
        {"SENDAX=70000\nSENDAX=100\n", kDeho,
         {std::string("DEHI.txt line 1: \"SENDAX=70000\" is outside the registers 0..65535") + kNoRead}, true, false},
        // Digits followed at once by other characters are no number: a letter O for a zero, a
        // letter after the digits.
        {"SENDAX=1OO\n", kDeho,
         {std::string("DEHI.txt line 1: \"SENDAX=1OO\" has no whole decimal number after \"SENDAX=\"") + kNoRead}, true,
         false},
        {"SENDAX=10O\n", kDeho,
         {std::string("DEHI.txt line 1: \"SENDAX=10O\" has no whole decimal number after \"SENDAX=\"") + kNoRead}, true,
         false},
        {"Slave=7a\n", kDeho,
         {std::string("DEHI.txt line 1: \"Slave=7a\" has no whole decimal number after \"Slave=\"") + kNothing}, true,
         true},
        {"RECVAX=2OO ;area\n", kDeho,
         {std::string("DEHI.txt line 1: \"RECVAX=2OO ;area\" has no whole decimal number after \"RECVAX=\"") +
          kNoWrite},
         false, true},
        {"", "AI=1O\nDataAI\nFT101\nAIEnd\n",
         {"DEHO.txt line 1: \"AI=1O\" has no whole decimal number after \"AI=\"; no AI points are exchanged"}, false,
         false},
        {"Slave=247\nSENDAX=0\nRECVAX=65535\n", kDeho, {}, false, false},
        {"Slave= +7 \nSENDAX=\t100\n", kDeho, {}, false, false},
        {"", "AI=nan\nDataAI\nFT101\nAIEnd\n",
         {"DEHO.txt line 1: \"AI=nan\" has no whole decimal number after \"AI=\"; no AI points are exchanged"}, false,
         false},
        {"", "AO=99999999999999999999\n",
         {"DEHO.txt line 1: \"AO=99999999999999999999\" is above the table's 200 entries; 200 are kept"}, false, false},
        {"", "AI=1\nTC=-3\n", {"DEHO.txt line 2: \"TC=-3\" is negative; no TC points are exchanged"}, false, false},
        // A key written with blanks or in another case is not read as the key: said, never taken
        // silently as another value (the default slave 2, a count of 0).
        {"Slave = 7\n", kDeho,
         {std::string("DEHI.txt line 1: \"Slave = 7\" is not read: a key is written \"Slave=\" at the start of its "
                      "line, without blanks") +
          kNothing},
         true, true},
        {"slave=7\n", kDeho,
         {std::string("DEHI.txt line 1: \"slave=7\" is not read: a key is written \"Slave=\" at the start of its "
                      "line, without blanks") +
          kNothing},
         true, true},
        {" SENDAX=100\n", kDeho,
         {std::string("DEHI.txt line 1: \" SENDAX=100\" is not read: a key is written \"SENDAX=\" at the start of "
                      "its line, without blanks") +
          kNoRead},
         true, false},
        {"RECVAX\t= 200\n", kDeho,
         {std::string("DEHI.txt line 1: \"RECVAX\\x09= 200\" is not read: a key is written \"RECVAX=\" at the "
                      "start of its line, without blanks") +
          kNoWrite},
         false, true},
        {"", "AI = 1\nDataAI\nFT101\nAIEnd\n",
         {"DEHO.txt line 1: \"AI = 1\" is not read: a key is written \"AI=\" at the start of its line, without "
          "blanks; no AI points are exchanged"},
         false, false},
    };
    for (const Case& c : cases) {
        // Cases carry no title, so the two texts themselves name the one that fails.
        SCOPED_TRACE(c.dehi + "|" + c.deho);
        const std::string dehi = c.dehi + kAm;
        ConfigResult r;
        const ExchangeTables t = readTexts(&dehi, &c.deho, &r);
        // Some cases give a count without its section, such as "AO=99999999999999999999" alone,
        // and the reader may add a note on the markers. Those notes are dropped here, so the
        // comparison covers the numbers only.
        std::vector<std::string> notes;
        for (const std::string& n : r.notes)
            if (n.find("without the lines") == std::string::npos) // a section's markers, not the point here
                notes.push_back(n);
        // Compares the whole list, so an extra note fails the case just as an absent one does. The
        // accepted cases rely on this with an empty list.
        EXPECT_EQ(notes, c.notes);
        EXPECT_EQ(t.settings.readsRefused(), c.readsRefused);
        EXPECT_EQ(t.settings.writesRefused(), c.writesRefused);
    }
    // The ends of the ranges are allowed values. The table above showed that they raise no note;
    // here they must also arrive unchanged.
    const std::string dehi = "Slave=247\nSENDAX=0\nRECVAX=65535\n" + kAm;
    const ExchangeTables t = readTexts(&dehi, &kDeho);
    EXPECT_EQ(t.settings.slave, 247);
    EXPECT_EQ(t.settings.sendAx, 0);
    EXPECT_EQ(t.settings.recvAx, 65535);
    // What follows a number on its line has never been part of it: stored lists keep working.
    const std::string commented = "Slave=7 turbine\nSENDAX=100;area\nRECVAX=200\t# out\nAM=1#one\nDataAM\nA\nAMEnd\n";
    // A blank, a tab, ";" or "#" ends the number, so "AM=1#one" is 1. A letter directly after the
    // digits does not, which is why "Slave=7a" is refused in the table above while "Slave=7
    // turbine" is 7.
    ConfigResult r;
    const ExchangeTables c = readTexts(&commented, &kDeho, &r);
    EXPECT_EQ(c.settings.slave, 7);
    EXPECT_EQ(c.settings.sendAx, 100);
    EXPECT_EQ(c.settings.recvAx, 200);
    EXPECT_FALSE(c.settings.readsRefused());
    EXPECT_FALSE(c.settings.writesRefused());
    EXPECT_EQ(c[TableKind::AM].count, 1);
    // Text after a number is accepted silently: not even a note is left.
    EXPECT_EQ(r.notes, std::vector<std::string>{});
}

// Some editors save the lists with a byte-order mark (EF BB BF) before the first line: it is no
// part of the first key, and the text after it is read as that mark says (UTF-8).
TEST(ExchangeConfig, AByteOrderMarkIsSkipped)
{
    const std::string mark = "\xEF\xBB\xBF";
    // The AM name stands here in the UTF-8 of this source. Without the mark the reader would have
    // to take such bytes for GBK or guess; NamesAreGbkInTheFiles below covers the GBK side.
    const std::string dehi = mark + "Slave=7\r\nSENDAX=100\r\nRECVAX=200\r\nAM=1\r\nDataAM\r\n汽轮机\r\nAMEnd\r\n";
    const std::string deho = mark + "AI=4\r\nDataAI\r\nA1\r\nA2\r\nA3\r\nA4\r\nAIEnd\r\n";
    ConfigResult r;
    const ExchangeTables t = readTexts(&dehi, &deho, &r);
    EXPECT_EQ(t.settings.slave, 7);
    EXPECT_EQ(t.settings.sendAx, 100);
    // AI=4 is the first line after the mark. Were the mark's three bytes kept, the key would not
    // stand at the start of its line and the count would be lost.
    EXPECT_EQ(t.writeCount(), 4);
    EXPECT_EQ(names(t[TableKind::AI]), (std::vector<std::string>{"A1", "A2", "A3", "A4"}));
    EXPECT_EQ(names(t[TableKind::AM]), (std::vector<std::string>{"汽轮机"}));
    EXPECT_EQ(r.notes, std::vector<std::string>{});

    // A marked first line that is a marker is one, too; a mark further on is part of its line.
    const std::string marker = mark + "DataAM\nA\nAMEnd\nAM=1\n";
    // Here the mark opens the second line and stays part of it. The value is read 3 bytes in, the
    // length of "AM=", which is just where the mark ends, so the reader finds "AM=1" instead of a
    // number and the count is 0.
    const std::string inside = "Slave=7\n" + mark + "AM=1\nDataAM\nA\nAMEnd\n";
    EXPECT_EQ(names(readTexts(&marker, &kDeho)[TableKind::AM]), (std::vector<std::string>{"A"}));
    EXPECT_EQ(readTexts(&inside, &kDeho)[TableKind::AM].count, 0);
}

// A list saved as UTF-16 (as an editor saves "Unicode", with or without its mark) is refused
// whole, by name and encoding, and nothing is read or written for it.
TEST(ExchangeConfig, AUtf16ListIsRefusedWhole)
{
    // Widens ASCII text to UTF-16, with the byte-order mark if asked. The input must be ASCII,
    // since the upper byte of each unit is simply set to zero.
    const auto utf16 = [](const std::string& ascii, bool littleEndian, bool mark) {
        std::string out = mark ? (littleEndian ? "\xFF\xFE" : "\xFE\xFF") : "";
        // 'A' becomes the bytes 41 00 in little-endian order and 00 41 in big-endian order. The
        // braces build a string of two characters, so the zero byte is kept and does not end the
        // string.
        for (const char c : ascii)
            out += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
        return out;
    };
    // Both lists are good as plain text, so whatever is refused below is refused for the encoding
    // alone.
    const std::string dehi = "Slave=7\r\nSENDAX=100\r\nRECVAX=200\r\nAM=1\r\nDataAM\r\nA\r\nAMEnd\r\n";
    const std::string deho = "AI=1\r\nDataAI\r\nFT101\r\nAIEnd\r\n";
    // The two files fail differently. Without DEHI.txt there is no slave address to trust, so both
    // flags are set, yet DEHO.txt is still read and its one AI point counted. Without DEHO.txt the
    // settings stand and reading goes on; writing stops because there are 0 registers to write,
    // not because of a flag.
    const struct {
        const char* what;
        std::string dehi, deho;
        std::string note;
        bool readsRefused, writesRefused;
        int writeCount;
    } cases[] = {
        {"DEHI.txt in UTF-16LE with its mark", utf16(dehi, true, true), deho,
         "DEHI.txt is UTF-16LE text, not GBK or UTF-8; nothing is taken from it, and nothing is read from or written "
         "to the slave",
         true, true, 1},
        {"DEHI.txt in UTF-16BE without a mark", utf16(dehi, false, false), deho,
         "DEHI.txt is UTF-16BE text, not GBK or UTF-8; nothing is taken from it, and nothing is read from or written "
         "to the slave",
         true, true, 1},
        {"DEHO.txt in UTF-16LE without a mark", dehi, utf16(deho, true, false),
         "DEHO.txt is UTF-16LE text, not GBK or UTF-8; nothing is taken from it, and nothing is written to the slave",
         false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigResult r;
        const ExchangeTables t = readTexts(&c.dehi, &c.deho, &r);
        // Exactly one note: the refused file is not also reported line by line for keys or markers
        // that could not be found in it.
        EXPECT_EQ(r.notes, std::vector<std::string>{c.note});
        EXPECT_EQ(t.settings.readsRefused(), c.readsRefused);
        EXPECT_EQ(t.settings.writesRefused(), c.writesRefused);
        EXPECT_EQ(t.writeCount(), c.writeCount);
        // The AM points come from DEHI.txt, so they are lost in just the cases that refuse reads.
        EXPECT_EQ(t[TableKind::AM].count, c.readsRefused ? 0 : 1);
    }
}

// A refused line is echoed as a list line holds it, 80 characters (GBK bytes), and with its
// control characters escaped, so that neither a long line nor a terminal's escape codes reach the
// log whole.
TEST(ExchangeConfig, ARefusedLineIsEchoedCutAndEscaped)
{
    // Begins with a line end to close the line under test, then adds a good AM section, so the
    // refused line is the only thing to report.
    const std::string tail = "\nAM=1\nDataAM\nA\nAMEnd\n";
    // "SENDAX=x" takes 8 of the 80 characters, which leaves 72 of the 1048576 nines in the note.
    const std::string longLine = "SENDAX=x" + std::string(1 << 20, '9') + tail;
    // The carriage return belongs to the line end and must not turn up in the echo, while the ESC
    // and BEL bytes before it must appear as \x1B and \x07.
    const std::string escape = "Slave=\x1B[2J\x1B]0;title\x07\r\n" + tail;
    // 36 characters of two GBK bytes each after "SENDAX=x", and one that no longer fits whole.
    std::string wide = "SENDAX=x";
    // 8 + 36 * 2 = 80 fills the line exactly; the 37th character would make it 82 and is left out
    // whole rather than split between its bytes.
    for (int i = 0; i < 37; ++i)
        wide += "\xC6\xFB"; // 汽
    wide += tail;
    // The same 36 characters as the note gives them, in UTF-8. They take 108 bytes there, which
    // shows that the limit of 80 is counted in GBK bytes and not in the bytes of the echoed text.
    std::string cutWide;
    for (int i = 0; i < 36; ++i)
        cutWide += "汽";
    const std::string cut = "...";
    const struct {
        const std::string* dehi;
        std::string note;
    } cases[] = {
        {&longLine, "DEHI.txt line 1: \"SENDAX=x" + std::string(72, '9') + cut + "\"" +
                        " has no whole decimal number after \"SENDAX=\"; nothing is read from or written to the slave"},
        {&escape, "DEHI.txt line 1: \"Slave=\\x1B[2J\\x1B]0;title\\x07\" has no whole decimal number after "
                  "\"Slave=\"; nothing is read from or written to the slave"},
        {&wide, "DEHI.txt line 1: \"SENDAX=x" + cutWide + cut + "\"" +
                    " has no whole decimal number after \"SENDAX=\"; nothing is read from or written to the slave"},
    };
    for (const auto& c : cases) {
        // The start of the note is enough to tell the cases apart in a failure message.
        SCOPED_TRACE(c.note.substr(0, 40));
        ConfigResult r;
        readTexts(c.dehi, &kDeho, &r);
        EXPECT_EQ(r.notes, std::vector<std::string>{c.note});
    }
}

// Without a byte-order mark the six bytes are read as three GBK characters, and the name is kept
// in UTF-8, the form that the literal in this source has.
TEST(ExchangeConfig, NamesAreGbkInTheFiles)
{
    const std::string dehi = "AM=1\nDataAM\n\xC6\xFB\xC2\xD6\xBB\xFA\nAMEnd\n"; // 汽轮机
    const ExchangeTables t = readTexts(&dehi, &kDeho);
    EXPECT_EQ(t[TableKind::AM].entries[0].name, "汽轮机");
}

// DEHI.txt is read first and DEHO.txt second, and the reading stops at the first one that is
// absent.
TEST(ExchangeConfig, AMissingFileStopsTheReadingAndKeepsWhatCameBefore)
{
    // The process number keeps test runs going on at the same time out of each other's directory;
    // one left over under the same number is removed first.
    const auto dir = std::filesystem::temp_directory_path() / ("gateway_cfg_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Project");
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before it is read.
    std::ofstream(dir / "Project" / "DEHI.txt") << "Slave=7\nAM=2\nDataAM\nA\nB\nAMEnd\n";

    ExchangeTables t;
    const ConfigResult r = ReadExchangeConfig(dir, t);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.missingFile.filename(), "DEHO.txt");
    // What DEHI.txt gave stays in the tables although the result is -1, so a caller has to look at
    // the status and not at the tables to notice the failure.
    EXPECT_EQ(t.settings.slave, 7);
    EXPECT_EQ(t[TableKind::AM].count, 2);
    EXPECT_EQ(t.writeCount(), 0);

    // With both files gone, the one named is DEHI.txt, the first to be read.
    std::filesystem::remove(dir / "Project" / "DEHI.txt");
    ExchangeTables none;
    EXPECT_EQ(ReadExchangeConfig(dir, none).missingFile.filename(), "DEHI.txt");
    std::filesystem::remove_all(dir);
}
