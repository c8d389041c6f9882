// Reading old binary workbooks from hand-built bytes: the compound file (stream in sectors and in the
// mini stream), the BIFF8 records of every cell kind with shared strings split over a continuation,
// BIFF5 with GBK text, and damaged files refused with the file's name and the reason.
#include "platform/workbook/compound_file.h"
#include "platform/workbook/tests/peak_memory.h"
#include "platform/workbook/workbook.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>

using namespace dcs;
using namespace dcs::workbook;

namespace xls_test {

// Chain marks of the allocation table: entry n holds the number of the sector that follows sector
// n, or one of these. kFree also serves as "no entry" in the links of a directory entry.
constexpr std::uint32_t kEnd = 0xFFFFFFFE;
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::size_t kSector = 512;

// Both overwrite bytes that are already there and never grow the buffer, so callers size it first.
void put16(Bytes& b, std::size_t at, std::uint16_t v) { storeLE(b.data() + at, v); }
void put32(Bytes& b, std::size_t at, std::uint32_t v) { storeLE(b.data() + at, v); }

// A directory entry: name (ASCII), type, first sector, size.
void entry(Bytes& dir, std::size_t index, const std::string& name, std::uint8_t type, std::uint32_t start,
           std::uint32_t size)
{
    const std::size_t at = index * 128;
    for (std::size_t i = 0; i < name.size(); ++i)
        put16(dir, at + 2 * i, static_cast<std::uint8_t>(name[i]));
    // The name's length is in bytes and counts the closing zero character: "Workbook" has 8
    // characters and gives 18.
    put16(dir, at + 64, static_cast<std::uint16_t>(2 * (name.size() + 1)));
    dir[at + 66] = type;
    // No siblings to the left or right. Only the root, entry 0, names a child, entry 1, which is
    // how a reader walking the directory tree reaches the one stream.
    put32(dir, at + 68, kFree);
    put32(dir, at + 72, kFree);
    put32(dir, at + 76, index == 0 ? 1 : kFree);
    put32(dir, at + 116, start);
    put32(dir, at + 120, size);
}

struct CompoundLayout {
    std::string streamName = "Workbook";
    // Changes to the finished file, to damage it.
    std::function<void(Bytes&)> damage = {};
};

// A version 3 compound file of 512-byte sectors with one stream: the allocation table in sector 0
// (and on, as many sectors as it needs, with the extension sectors that list those beyond the
// header's 109 behind them), the directory in the sector behind it, then (stream of 4096
// bytes or more) the stream's sectors, or (smaller) the mini allocation table and the mini stream
// holding the stream in 64-byte sectors.
Bytes compoundFile(const Bytes& stream, const CompoundLayout& layout = {})
{
    // 4096 is also the cutoff written to the header at offset 56. The two must agree, since a
    // reader decides by the stream's size and that cutoff which of the two tables its chain is in.
    const bool mini = stream.size() < 4096;
    const std::size_t dataSectors = (stream.size() + kSector - 1) / kSector;
    // The header lists 109 allocation table sectors; extension sectors list 127 more each.
    std::size_t fatSectors = 1;
    std::size_t extSectors = 0;
    // The table must also describe its own sectors, the extension sectors and the directory, so
    // its size is found by trying. 126 data sectors fit in one table sector (1 + 0 + 1 + 126 = 128
    // entries); 127 need a second. A small stream skips the loop and keeps one table sector.
    for (; !mini; ++fatSectors) {
        // Rounded up: 110 table sectors need one extension sector, 236 still one, 237 two.
        extSectors = fatSectors > 109 ? (fatSectors - 109 + 126) / 127 : 0;
        if (fatSectors * 128 >= fatSectors + extSectors + 1 + dataSectors)
            break;
    }
    // Sector numbers count from the end of the header, so sector n begins at byte 512 * (n + 1).
    // With one table sector and no extension the directory is sector 1, at byte 1024; the damage
    // offsets in the tests rely on this.
    const auto dirSector = static_cast<std::uint32_t>(fatSectors + extSectors);
    Bytes header(kSector, 0);
    std::memcpy(header.data(), kCompoundSignature, 8);
    put16(header, 24, 0x3E);
    put16(header, 26, 3);
    put16(header, 28, 0xFFFE);
    // Sector sizes are given as powers of two: 9 for 512 bytes, and 6 below for the 64 bytes of a
    // mini sector.
    put16(header, 30, 9);
    put16(header, 32, 6);
    put32(header, 44, static_cast<std::uint32_t>(fatSectors));
    put32(header, 48, dirSector);
    put32(header, 56, 4096);
    // In the mini layout the numbers are fixed: table 0, directory 1, mini allocation table 2,
    // mini stream from 3.
    put32(header, 60, mini ? 2 : kEnd);
    put32(header, 64, mini ? 1 : 0);
    put32(header, 68, extSectors ? static_cast<std::uint32_t>(fatSectors) : kEnd);
    put32(header, 72, static_cast<std::uint32_t>(extSectors));
    for (std::size_t i = 0; i < 109; ++i)
        put32(header, 76 + 4 * i, i < fatSectors ? static_cast<std::uint32_t>(i) : kFree);

    Bytes fat(fatSectors * kSector, 0);
    // Table and extension sectors carry marks of their own instead of a chain; everything else
    // starts out free, and the entries in use are overwritten below.
    for (std::size_t i = 0; i < fat.size() / 4; ++i)
        put32(fat, 4 * i, i < fatSectors ? kFatSector : i < fatSectors + extSectors ? 0xFFFFFFFCu : kFree);
    put32(fat, 4 * dirSector, kEnd);
    Bytes ext(extSectors * kSector, 0);
    for (std::size_t k = 0; k < extSectors; ++k) {
        for (std::size_t j = 0; j < 127; ++j) {
            // Extension sector k goes on where the header or the one before it stopped: sector 0
            // lists table sectors from 109, sector 1 from 236.
            const std::size_t listed = 109 + 127 * k + j;
            put32(ext, k * kSector + 4 * j, listed < fatSectors ? static_cast<std::uint32_t>(listed) : kFree);
        }
        // The last of the 128 numbers leads to the next extension sector, which is why each lists
        // 127 table sectors and not 128.
        put32(ext, k * kSector + 4 * 127, k + 1 < extSectors ? static_cast<std::uint32_t>(fatSectors + k + 1) : kEnd);
    }
    Bytes dir(kSector, 0);
    Bytes body;
    const std::uint32_t first = dirSector + 1;
    if (mini) {
        const std::size_t miniSectors = (stream.size() + 63) / 64;
        Bytes miniFat(kSector, 0);
        // Mini sectors are numbered from 0 within the mini stream, so the chain runs 0, 1, 2 and
        // so on. One table sector has room for 128 of them, 8192 bytes, twice what a stream below
        // 4096 bytes can need.
        for (std::size_t i = 0; i < 128; ++i)
            put32(miniFat, 4 * i, i + 1 < miniSectors ? static_cast<std::uint32_t>(i + 1) : i + 1 == miniSectors ? kEnd : kFree);
        // Byte 8 is entry 2, the mini allocation table, a chain of one sector.
        put32(fat, 8, kEnd);
        Bytes container = stream;
        // Padded first to whole mini sectors, then to whole sectors: 700 bytes become 704 and then
        // 1024, which takes sectors 3 and 4.
        container.resize(miniSectors * 64, 0);
        container.resize((container.size() + kSector - 1) / kSector * kSector, 0);
        const std::size_t n = container.size() / kSector;
        for (std::size_t i = 0; i < n; ++i)
            put32(fat, 4 * (3 + i), i + 1 < n ? static_cast<std::uint32_t>(3 + i + 1) : kEnd);
        // The root entry holds the mini stream: its first sector and its size in whole mini
        // sectors, without the padding up to 512. The stream's own entry starts at mini sector 0
        // and keeps the exact size.
        entry(dir, 0, "Root Entry", 5, 3, static_cast<std::uint32_t>(miniSectors * 64));
        entry(dir, 1, layout.streamName, 2, 0, static_cast<std::uint32_t>(stream.size()));
        body = miniFat;
        body.insert(body.end(), container.begin(), container.end());
    } else {
        Bytes data = stream;
        data.resize(dataSectors * kSector, 0);
        // The stream lies in consecutive sectors from the one behind the directory, each entry
        // naming the next and the last one closing the chain.
        for (std::size_t i = 0; i < dataSectors; ++i)
            put32(fat, 4 * (first + i), i + 1 < dataSectors ? static_cast<std::uint32_t>(first + i + 1) : kEnd);
        entry(dir, 0, "Root Entry", 5, kEnd, 0);
        entry(dir, 1, layout.streamName, 2, first, static_cast<std::uint32_t>(stream.size()));
        body = data;
    }
    Bytes file = header;
    file.insert(file.end(), fat.begin(), fat.end());
    file.insert(file.end(), ext.begin(), ext.end());
    file.insert(file.end(), dir.begin(), dir.end());
    file.insert(file.end(), body.begin(), body.end());
    // Runs last, so a damage function sees every byte at its final offset and nothing is
    // recomputed after it.
    if (layout.damage)
        layout.damage(file);
    return file;
}

// BIFF records.
struct Biff {
    Bytes bytes;
    // Appends the type, the body's length and the body, and returns where the 4-byte header
    // begins, so that a caller can patch the body later from that offset + 4. The length field has
    // 16 bits, so a body may have at most 65535 bytes.
    std::size_t record(std::uint16_t type, const Bytes& body)
    {
        const std::size_t at = bytes.size();
        bytes.resize(at + 4);
        put16(bytes, at, type);
        put16(bytes, at + 2, static_cast<std::uint16_t>(body.size()));
        bytes.insert(bytes.end(), body.begin(), body.end());
        return at;
    }
};

// Builds a record body by chained calls, numbers with the low byte first. The calls return a
// reference to the object itself, so a chain begun on a temporary must be turned into Bytes within
// the same expression, as the calls to record do.
struct Body {
    Bytes b;
    Body& u8(std::uint8_t v) { return b.push_back(v), *this; }
    Body& u16(std::uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    Body& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Body& f64(double v)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return u32(static_cast<std::uint32_t>(bits)).u32(static_cast<std::uint32_t>(bits >> 32));
    }
    Body& raw(std::initializer_list<std::uint8_t> v) { return b.insert(b.end(), v), *this; }
    Body& text(std::string_view s) { return b.insert(b.end(), s.begin(), s.end()), *this; }
    // Cell position and format.
    Body& cell(std::uint16_t row, std::uint16_t column) { return u16(row).u16(column).u16(15); }
    operator Bytes() const { return b; }
};

constexpr std::uint16_t kBof = 0x0809, kEof = 0x000A, kBoundSheet = 0x0085, kSst = 0x00FC, kContinue = 0x003C,
                        kLabelSst = 0x00FD, kLabel = 0x0204, kNumber = 0x0203, kRk = 0x027E, kMulRk = 0x00BD,
                        kBoolErr = 0x0205, kFormula = 0x0006, kString = 0x0207, kCodePage = 0x0042,
                        kFilePass = 0x002F;

Bytes bof(std::uint16_t version, std::uint16_t kind) { return Body().u16(version).u16(kind).u32(0).u32(0).u32(0); }

// Damage applied to the BIFF8 workbook below.
struct BiffOptions {
    std::uint16_t version = 0x0600;
    // The table has three strings, so 0 to 2 are valid and 3 is the first index beyond it.
    std::uint32_t sharedIndex = 0;   // of the first LABELSST cell
    bool filePass = false;
    bool sameSheetTwice = false;
    // Anything that lifts the stream to 4096 bytes moves it from the mini stream into ordinary
    // sectors.
    std::size_t padding = 0;         // bytes of an unknown record in the globals
    bool cutShared = false;          // the continuation ends inside the last string
};

// A BIFF8 workbook with the sheets "数据" and "Sheet2" and a cell of every kind.
Bytes biff8Workbook(const BiffOptions& o = {})
{
    Biff w;
    w.record(kBof, bof(o.version, 0x0005));
    if (o.filePass)
        w.record(kFilePass, Body().u16(0));
    w.record(kCodePage, Body().u16(1200));
    if (o.padding)
        w.record(0x00E1, Bytes(o.padding, 0x55));
    // The sheet's position is written as 0 here and filled in at the end, when the place of its
    // BOF is known.
    const std::size_t sheet1 = w.record(kBoundSheet, Body().u32(0).u16(0).u8(2).u8(1).raw({0x70, 0x65, 0x6E, 0x63}));
    const std::size_t sheet2 = w.record(kBoundSheet, Body().u32(0).u16(0).u8(6).u8(0).text("Sheet2"));
    // "名称" in UTF-16; "pump A" one byte a character with a formatting run; "abc泵" begun in one
    // byte a character and ended, after the continuation's option byte, in UTF-16, with 3 bytes of
    // phonetic data after it in the continuation.
    w.record(kSst, Body().u32(4).u32(3)
                       .u16(2).u8(1).raw({0x0D, 0x54, 0xF0, 0x79})
                       .u16(6).u8(0x08).u16(1).text("pump A").u16(0).u16(1)
                       .u16(4).u8(0x04).u32(3).text("ab"));
    // The string announces 4 characters and two came before the break. With only "c" here the
    // fourth is missing, and no further continuation follows.
    if (o.cutShared)
        w.record(kContinue, Body().u8(1).raw({'c', 0}));
    else
        w.record(kContinue, Body().u8(1).raw({'c', 0, 0xF5, 0x6C}).raw({1, 2, 3}));
    w.record(kEof, {});

    const std::size_t at1 = w.bytes.size();
    w.record(kBof, bof(o.version, 0x0010));
    w.record(kLabelSst, Body().cell(0, 0).u32(o.sharedIndex));
    w.record(kNumber, Body().cell(0, 1).f64(12.5));
    w.record(kRk, Body().cell(0, 2).u32(45352u << 2 | 2));   // the date 2024-03-01 as a whole number
    w.record(kBoolErr, Body().cell(0, 3).u8(1).u8(0));
    w.record(kBoolErr, Body().cell(0, 4).u8(0x2A).u8(1));    // #N/A
    w.record(kLabelSst, Body().cell(1, 0).u32(2));
    w.record(kRk, Body().cell(1, 1).u32(125u << 2 | 3));     // 125 / 100
    w.record(kRk, Body().cell(1, 2).u32(0x3FE00000u));       // 0.5 by the high half of a double
    // One record for columns 0 to 2 of row 2: the first column, a format and a number for each
    // cell, then the last column. 0xFFFFFFFE has the whole-number bit set and holds -1 in its
    // upper 30 bits, so the sign has to survive the shift.
    w.record(kMulRk, Body().u16(2).u16(0).u16(15).u32(1u << 2 | 2).u16(15).u32(2u << 2 | 2).u16(15).u32(0xFFFFFFFEu).u16(2));
    w.record(kLabel, Body().cell(3, 7).u16(2).u8(0).text("H4"));
    w.record(kFormula, Body().cell(4, 0).f64(7.0).u16(0).u32(0));
    // Two 0xFF bytes at the end of the result field say that it is no number; the first byte tells
    // the kind. 0 is a text that follows in a STRING record, 1 a boolean and 2 an error code, the
    // latter two with their value in the third byte.
    w.record(kFormula, Body().cell(4, 1).raw({0, 0, 0, 0, 0, 0, 0xFF, 0xFF}).u16(0).u32(0));
    w.record(0x04BC, Body().u32(0));                          // a shared formula between the two
    w.record(kString, Body().u16(2).u8(1).raw({0xD3, 0x7E, 0x9C, 0x67}));
    w.record(kFormula, Body().cell(4, 2).raw({1, 0, 1, 0, 0, 0, 0xFF, 0xFF}).u16(0).u32(0));
    w.record(kFormula, Body().cell(4, 3).raw({2, 0, 0x07, 0, 0, 0, 0xFF, 0xFF}).u16(0).u32(0));
    w.record(kBof, bof(o.version, 0x0020));                  // a chart in the sheet: not its cells
    w.record(kNumber, Body().cell(9, 9).f64(99));
    w.record(kEof, {});
    // Comes after the chart's EOF, so it is read only if that EOF closes the chart and not the
    // sheet.
    w.record(kNumber, Body().cell(5, 0).f64(-1));
    w.record(kEof, {});

    const std::size_t at2 = w.bytes.size();
    w.record(kBof, bof(o.version, 0x0010));
    w.record(kLabelSst, Body().cell(0, 0).u32(1));
    w.record(kEof, {});

    // The position is the first field of the BOUNDSHEET body, behind the 4-byte record header.
    // With sameSheetTwice both entries lead to the first sheet's BOF.
    put32(w.bytes, sheet1 + 4, static_cast<std::uint32_t>(at1));
    put32(w.bytes, sheet2 + 4, static_cast<std::uint32_t>(o.sameSheetTwice ? at1 : at2));
    return w.bytes;
}

// A BIFF8 workbook whose one shared string of `characters` times "泵" (3 bytes each in UTF-8) is
// shown by `cells` LABELSST cells, one a row.
Bytes repeatedSharedString(std::size_t characters, std::uint16_t cells)
{
    Biff w;
    w.record(kBof, bof(0x0600, 0x0005));
    const std::size_t sheet = w.record(kBoundSheet, Body().u32(0).u16(0).u8(1).u8(0).text("S"));
    Body sst;
    // 11 bytes precede the characters, each of which takes 2, and the table is a single record
    // without a continuation. So `characters` may be at most 32762; the tests' 30000 give a body
    // of 60011 bytes.
    sst.u32(cells).u32(1).u16(static_cast<std::uint16_t>(characters)).u8(1);
    for (std::size_t i = 0; i < characters; ++i)
        sst.raw({0xF5, 0x6C});
    w.record(kSst, sst);
    w.record(kEof, {});
    put32(w.bytes, sheet + 4, static_cast<std::uint32_t>(w.bytes.size()));
    w.record(kBof, bof(0x0600, 0x0010));
    for (std::uint16_t row = 0; row < cells; ++row)
        w.record(kLabelSst, Body().cell(row, 0).u32(0));
    w.record(kEof, {});
    return w.bytes;
}

// A BIFF8 workbook of `sheets` sheets, each an empty sheet of its own.
Bytes manySheets(std::uint32_t sheets)
{
    // One BOUNDSHEET record and one empty sheet are built once and copied for each sheet; only the
    // position in the entry changes, at `at`.
    Biff entry;
    const std::size_t at = entry.record(kBoundSheet, Body().u32(0).u16(0).u8(1).u8(0).text("S")) + 4;
    Biff sheet;
    sheet.record(kBof, bof(0x0600, 0x0010));
    sheet.record(kEof, {});
    Biff w;
    w.record(kBof, bof(0x0600, 0x0005));
    const std::size_t first = w.bytes.size();
    // Behind the entries and the 4 bytes of the globals' EOF. Entries take 13 bytes and the BOF
    // before them 20, so 300 sheets begin at 20 + 3900 + 4 = 3924 and follow each other every 24
    // bytes.
    const std::size_t sheetsAt = first + sheets * entry.bytes.size() + 4;
    w.bytes.reserve(sheetsAt + sheets * sheet.bytes.size());
    for (std::uint32_t i = 0; i < sheets; ++i) {
        put32(entry.bytes, at, static_cast<std::uint32_t>(sheetsAt + i * sheet.bytes.size()));
        w.bytes.insert(w.bytes.end(), entry.bytes.begin(), entry.bytes.end());
    }
    w.record(kEof, {});
    for (std::uint32_t i = 0; i < sheets; ++i)
        w.bytes.insert(w.bytes.end(), sheet.bytes.begin(), sheet.bytes.end());
    return w.bytes;
}

Cell textCell(const char* t) { return Cell{CellKind::Text, t, 0}; }
Cell valueCell(double v) { return Cell{CellKind::Value, {}, v}; }
Cell errorCell(const char* t) { return Cell{CellKind::Error, t, 0}; }

} // namespace xls_test

using namespace xls_test;

TEST(XlsReader, EveryCellKindFromSectorsAndFromTheMiniStream)
{
    // Without padding the stream has about 500 bytes and goes to the mini stream; 4200 more bytes
    // put it in sectors of its own. The expected cells are the same, since the padding record is
    // to be passed over.
    for (const std::size_t padding : {std::size_t{0}, std::size_t{4200}}) {
        SCOPED_TRACE(padding ? "stream in sectors" : "stream in the mini stream");
        const Workbook book = openWorkbookBytes(compoundFile(biff8Workbook({.padding = padding})), "hand.xls");
        ASSERT_EQ(book.sheets.size(), 2u);
        const Sheet& s = book.sheets[0];
        EXPECT_EQ(s.name(), "数据");
        EXPECT_EQ(book.sheets[1].name(), "Sheet2");
        // Rows and columns count from 1 here and from 0 in the records: the label written at (3,
        // 7) is expected at (4, 8). The cell at (10, 10) is the chart's number and must stay
        // empty.
        const struct {
            std::int32_t row, column;
            Cell cell;
        } cells[] = {
            {1, 1, textCell("名称")},   {1, 2, valueCell(12.5)},   {1, 3, valueCell(45352)},   {1, 4, valueCell(1)},
            {1, 5, errorCell("#N/A")},  {2, 1, textCell("abc泵")}, {2, 2, valueCell(1.25)},    {2, 3, valueCell(0.5)},
            {3, 1, valueCell(1)},       {3, 2, valueCell(2)},      {3, 3, valueCell(-1)},      {4, 8, textCell("H4")},
            {5, 1, valueCell(7)},       {5, 2, textCell("结果")},  {5, 3, valueCell(1)},       {5, 4, errorCell("#DIV/0!")},
            {6, 1, valueCell(-1)},      {10, 10, Cell{}},      {1, 6, Cell{}},
        };
        for (const auto& c : cells)
            EXPECT_EQ(s.cell(c.row, c.column), c.cell) << "row " << c.row << ", column " << c.column;
        // The chart's cell at row 10 must not count either; the last row comes from the -1 behind
        // the chart, the last column from "H4".
        EXPECT_EQ(s.lastRow(), 6);
        EXPECT_EQ(s.lastColumn(), 8);
        EXPECT_EQ(book.sheets[1].cell(1, 1), textCell("pump A"));
    }
}

TEST(XlsReader, Biff5TextInItsCodePage)
{
    Biff w;
    w.record(kBof, bof(0x0500, 0x0005));
    w.record(kCodePage, Body().u16(936));
    const std::size_t sheet = w.record(kBoundSheet, Body().u32(0).u16(0).u8(4).raw({0xCA, 0xFD, 0xBE, 0xDD}));
    w.record(kEof, {});
    put32(w.bytes, sheet + 4, static_cast<std::uint32_t>(w.bytes.size()));
    w.record(kBof, bof(0x0500, 0x0010));
    // BIFF5 strings have no option byte: the length counts bytes of the code page, so the one
    // character "泵" has length 2. The sheet's name above is likewise 4 bytes for two characters.
    w.record(kLabel, Body().cell(0, 0).u16(2).raw({0xB1, 0xC3}));
    w.record(kNumber, Body().cell(0, 1).f64(3));
    w.record(kEof, {});
    const Workbook book = openWorkbookBytes(compoundFile(w.bytes, {.streamName = "Book"}), "old.xls");
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].name(), "数据");
    EXPECT_EQ(book.sheets[0].cell(1, 1), textCell("泵"));
    EXPECT_EQ(book.sheets[0].cell(1, 2), valueCell(3));
}

TEST(XlsReader, DamagedFilesAreRefusedWithTheirReason)
{
    // The padded workbook, whose stream runs from sector 2 to sector 11. Entry 3 of the table, at
    // byte 512 + 4 * 3, is therefore the second link of its chain.
    const auto regular = [](std::function<void(Bytes&)> damage) {
        return compoundFile(biff8Workbook({.padding = 4200}), {.damage = std::move(damage)});
    };
    const struct {
        const char* what;
        Bytes file;
        const char* reason;
    } cases[] = {
        {"a chain that leads back to itself", regular([](Bytes& f) { put32(f, 512 + 4 * 3, 3); }), "成环"},
        {"a chain into a free sector", regular([](Bytes& f) { put32(f, 512 + 4 * 3, kFree); }), "断开"},
        {"the directory's chain beyond the file", regular([](Bytes& f) {
             // Entry 1 is the directory's. Sector 100 has an entry in the table and a proper end
             // there, but the file has only 12 sectors, so the refusal has to come from the file's
             // length and not from the chain.
             put32(f, 512 + 4 * 1, 100);
             put32(f, 512 + 4 * 100, kEnd);
         }), "扇区超出文件"},
        {"a stream longer than its chain", regular([](Bytes& f) { put32(f, 512 + 512 + 128 + 120, 900000); }),
         "比扇区链长"},
        {"a mini sector beyond the mini stream",
         compoundFile(biff8Workbook(), {.damage = [](Bytes& f) { put32(f, 512 + 512 + 120, 64); }}), "小扇区"},
        {"no workbook stream", compoundFile(biff8Workbook(), {.streamName = "Other"}), "没有工作簿数据流"},
        {"a cut file", [] {
             Bytes f = compoundFile(biff8Workbook({.padding = 4200}));
             // Drops the last two sectors while the table and the directory still describe the
             // whole stream.
             f.resize(f.size() - 1024);
             return f;
         }(), "扇区超出文件"},
        {"a shared string beyond the table", compoundFile(biff8Workbook({.sharedIndex = 3})), "共享字符串编号超出"},
        {"shared strings cut short", compoundFile(biff8Workbook({.cutShared = true})), "共享字符串表已损坏"},
        {"protected by a password", compoundFile(biff8Workbook({.filePass = true})), "受密码保护"},
        {"an older version", compoundFile(biff8Workbook({.version = 0x0400})), "不支持"},
        {"two sheets in one place", compoundFile(biff8Workbook({.sameSheetTwice = true})), "重叠"},
        {"a record longer than the stream", [] {
             Bytes s = biff8Workbook();
             put16(s, s.size() - 2, 10); // the last record, EOF, claims 10 bytes
             return compoundFile(s);
         }(), "记录超出"},
        {"not a compound file", [] {
             Bytes f(600, 0);
             // Four bytes are enough for formOf to call the file binary, so the refusal comes from
             // the binary reader, which finds the rest of the signature missing.
             std::memcpy(f.data(), kCompoundSignature, 4);
             return f;
         }(), "不是复合文件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            (void)openWorkbookBytes(c.file, "bad.xls");
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "read";
        } catch (const WorkbookError& e) {
            EXPECT_NE(std::string(e.what()).find("bad.xls"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(XlsReaderBounds, ASharedStringShownInTooManyCellsIsRefused)
{
    // 30000 characters are 90000 bytes of text in each cell: 3000 cells would ask for 270 MB from a
    // file of about 100 KB.
    const workbook_test::ResidentGrowth memory;
    try {
        (void)openWorkbookBytes(compoundFile(repeatedSharedString(30000, 3000)), "many.xls");
        ADD_FAILURE() << "read";
    } catch (const WorkbookError& e) {
        EXPECT_NE(std::string(e.what()).find("many.xls"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("超过128 MiB"), std::string::npos) << e.what();
    }
    // A refusal that came only after all the text had been built would pass the checks above; this
    // one demands that memory stays below one and a half times the limit, 192 MiB.
    EXPECT_LT(memory.bytes(), kMaxCellBytes + kMaxCellBytes / 2);

    // Fewer cells of the same string are read.
    const Workbook book = openWorkbookBytes(compoundFile(repeatedSharedString(30000, 100)), "some.xls");
    EXPECT_EQ(book.sheets[0].lastRow(), 100);
    // Text is kept in UTF-8, 3 bytes for each "泵", and so the 6 bytes compared below are two
    // characters.
    EXPECT_EQ(book.sheets[0].cell(100, 1).text.size(), 90000u);
    EXPECT_EQ(book.sheets[0].cell(100, 1).text.substr(0, 6), "泵泵");
}

TEST(XlsReaderBounds, ManySheetRecordsAreRefusedInTimeAndMemory)
{
    // 1500000 sheets in a file of some 55 MB.
    const Bytes file = compoundFile(manySheets(1500000));
    const workbook_test::ResidentGrowth memory;
    const auto start = std::chrono::steady_clock::now();
    try {
        (void)openWorkbookBytes(file, "sheets.xls");
        ADD_FAILURE() << "read";
    } catch (const WorkbookError& e) {
        EXPECT_NE(std::string(e.what()).find("sheets.xls"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("超过128 MiB"), std::string::npos) << e.what();
    }
    // A wide bound that a slow machine should meet, while work growing with the square of the
    // number of sheets, such as comparing every pair, would not.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    EXPECT_LT(memory.bytes(), kMaxCellBytes + kMaxCellBytes / 2);
    // Some sheets are read, or only the first when the caller uses no other.
    EXPECT_EQ(openWorkbookBytes(compoundFile(manySheets(300)), "some.xls").sheets.size(), 300u);
    EXPECT_EQ(openWorkbookBytes(compoundFile(manySheets(300)), "some.xls", {.firstSheetOnly = true}).sheets.size(), 1u);
}
