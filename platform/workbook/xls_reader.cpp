// Reading an old binary workbook (BIFF8 of Excel 97 and later, BIFF5 of Excel 5 and 95) from its
// bytes: the workbook stream of the compound file, the sheets its globals name, the shared strings,
// and the cells of every sheet, or of the first only (text, numbers and dates as their serial
// numbers, booleans, error values, and the results that formulas keep). Every record length, count
// and index is checked against what is there, and the sheets, strings and cells built are counted
// against the limit: a damaged file is a WorkbookError naming the file.
#include "platform/workbook/cell_budget.h"
#include "platform/workbook/compound_file.h"
#include "platform/workbook/workbook.h"

#include "platform/text/text.h"

#include <cstring>
#include <optional>
#include <set>
#include <vector>

namespace dcs::workbook {

namespace {

// Record types.
constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kFilePass = 0x002F;
constexpr std::uint16_t kCodePage = 0x0042;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kRString = 0x00D6;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kString = 0x0207;

constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kBiff5 = 0x0500;
// The code page of GBK text, which BIFF5 workbooks of this system's users are written in.
constexpr std::uint16_t kGbkCodePage = 936;

struct Record {
    std::uint16_t type = 0;
    ByteView body;
};

// The records of the workbook stream from an offset.
class Records {
public:
    Records(ByteView stream, std::size_t at, const std::string& name) : m_stream(stream), m_at(at), m_name(name) {}
    std::optional<Record> next()
    {
        if (m_at + 4 > m_stream.size())
            return std::nullopt;
        const auto type = loadLE<std::uint16_t>(m_stream.data() + m_at);
        const auto length = loadLE<std::uint16_t>(m_stream.data() + m_at + 2);
        if (m_at + 4 + length > m_stream.size())
            failReading(m_name, "记录超出工作簿数据流");
        Record r{type, m_stream.subspan(m_at + 4, length)};
        m_at += 4 + length;
        return r;
    }
    // The type of the next record, without taking it.
    std::optional<std::uint16_t> peek() const
    {
        if (m_at + 4 > m_stream.size())
            return std::nullopt;
        return loadLE<std::uint16_t>(m_stream.data() + m_at);
    }

private:
    ByteView m_stream;
    std::size_t m_at;
    const std::string& m_name;
};

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 code units as UTF-8; a surrogate without its partner becomes U+FFFD.
std::string utf8OfUnits(const std::u16string& units)
{
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            appendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u < 0xE000) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

// The bytes of a string record and its continuations. Character data that goes on in the next
// record begins there with a new option byte, whose lowest bit says whether the characters are
// two bytes (UTF-16) or one (the low byte only).
class Segments {
public:
    void add(ByteView part) { m_parts.push_back(part); }
    bool atEnd()
    {
        skipEmpty();
        return m_part == m_parts.size();
    }
    std::uint8_t u8()
    {
        skipEmpty();
        if (m_part == m_parts.size())
            throw ByteError("字符串超出记录", 0);
        return m_parts[m_part][m_at++];
    }
    std::uint16_t u16() { return static_cast<std::uint16_t>(u8() | (u8() << 8)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(u16() | (static_cast<std::uint32_t>(u16()) << 16)); }
    void skip(std::size_t n)
    {
        while (n > 0) {
            skipEmpty();
            if (m_part == m_parts.size())
                throw ByteError("字符串超出记录", 0);
            const std::size_t take = std::min(n, m_parts[m_part].size() - m_at);
            m_at += take;
            n -= take;
        }
    }
    std::string characters(std::size_t count, bool wide)
    {
        std::u16string units;
        while (units.size() < count) {
            if (m_part < m_parts.size() && m_at == m_parts[m_part].size()) {
                ++m_part;
                m_at = 0;
                if (m_part == m_parts.size() || m_parts[m_part].empty())
                    throw ByteError("字符串超出记录", 0);
                wide = (m_parts[m_part][m_at++] & 1) != 0;
                continue;
            }
            if (m_part == m_parts.size())
                throw ByteError("字符串超出记录", 0);
            const ByteView part = m_parts[m_part];
            if (wide) {
                if (m_at + 2 > part.size())
                    throw ByteError("字符跨越记录", 0);
                units.push_back(static_cast<char16_t>(loadLE<std::uint16_t>(part.data() + m_at)));
                m_at += 2;
            } else {
                units.push_back(part[m_at++]);
            }
        }
        return utf8OfUnits(units);
    }

private:
    void skipEmpty()
    {
        while (m_part < m_parts.size() && m_at == m_parts[m_part].size()) {
            ++m_part;
            m_at = 0;
        }
    }
    std::vector<ByteView> m_parts;
    std::size_t m_part = 0;
    std::size_t m_at = 0;
};

class BiffReader {
public:
    BiffReader(ByteView stream, const std::string& name, const ReadOptions& options)
        : m_stream(stream), m_name(name), m_budget(name, options.maxCellBytes), m_firstSheetOnly(options.firstSheetOnly)
    {
    }

    Workbook read()
    {
        Records records(m_stream, 0, m_name);
        readBof(records);
        struct Placed {
            std::string name;
            std::uint32_t at;
        };
        std::vector<Placed> sheets;
        while (const auto r = records.next()) {
            if (r->type == kEof)
                break;
            ByteReader in(r->body);
            switch (r->type) {
            case kFilePass:
                failReading(m_name, "工作簿受密码保护");
            case kCodePage:
                m_codePage = in.u16();
                break;
            case kBoundSheet: {
                const std::uint32_t at = in.u32();
                in.skip(2);
                std::string sheetName = shortText(in);
                m_budget.takeSheet(sheetName.size());
                sheets.push_back({std::move(sheetName), at});
                break;
            }
            case kSst:
                readSst(*r, records);
                break;
            default:
                break;
            }
        }
        if (sheets.empty())
            failReading(m_name, "工作簿中没有工作表");
        if (m_firstSheetOnly)
            sheets.resize(1);
        Workbook book;
        book.sheets.reserve(sheets.size());
        std::set<std::uint32_t> starts;
        for (const Placed& p : sheets) {
            if (!starts.insert(p.at).second)
                failReading(m_name, "工作表“" + p.name + "”已损坏 (与别的工作表重叠)");
            book.sheets.push_back(readSheet(p.name, p.at));
        }
        return book;
    }

private:
    bool biff8() const { return m_version == kBiff8; }

    void readBof(Records& records)
    {
        const auto bof = records.next();
        if (!bof || bof->type != kBof || bof->body.size() < 4)
            failReading(m_name, "不是正确的二进制工作簿 (没有开始记录)");
        m_version = loadLE<std::uint16_t>(bof->body.data());
        if (m_version != kBiff8 && m_version != kBiff5)
            failReading(m_name, "不支持的二进制工作簿版本 (" + std::to_string(m_version) + ")");
    }

    // Byte text of BIFF5 in the workbook's code page: GBK, or Latin-1 for the western ones.
    std::string codePageText(ByteView bytes) const
    {
        const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (m_codePage == 0 || m_codePage == kGbkCodePage)
            return gbkToUtf8(raw);
        std::string out;
        for (const unsigned char c : raw)
            appendUtf8(out, c);
        return out;
    }

    // A sheet name: a one-byte length, then (BIFF8) the option byte and the characters.
    std::string shortText(ByteReader& in) const
    {
        const std::size_t count = in.u8();
        if (!biff8())
            return codePageText(in.bytes(count));
        const bool wide = (in.u8() & 1) != 0;
        return unitsText(in, count, wide);
    }

    // A cell text: a two-byte length, then (BIFF8) the option byte and the characters.
    std::string longText(ByteReader& in) const
    {
        const std::size_t count = in.u16();
        if (!biff8())
            return codePageText(in.bytes(count));
        const bool wide = (in.u8() & 1) != 0;
        return unitsText(in, count, wide);
    }

    static std::string unitsText(ByteReader& in, std::size_t count, bool wide)
    {
        std::u16string units;
        units.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            units.push_back(wide ? static_cast<char16_t>(in.u16()) : in.u8());
        return utf8OfUnits(units);
    }

    // The shared strings: the record and the continuations that follow it.
    void readSst(const Record& sst, Records& records)
    {
        Segments parts;
        parts.add(sst.body);
        while (records.peek() == kContinue)
            parts.add(records.next()->body);
        try {
            parts.skip(4);
            const std::uint32_t unique = parts.u32();
            for (std::uint32_t i = 0; i < unique; ++i) {
                if (parts.atEnd())
                    break; // fewer strings than counted: the cells that need the others say so
                const std::size_t count = parts.u16();
                const std::uint8_t options = parts.u8();
                const std::size_t runs = options & 0x08 ? parts.u16() : 0;
                const std::size_t extra = options & 0x04 ? parts.u32() : 0;
                m_strings.push_back(parts.characters(count, (options & 1) != 0));
                m_budget.take(m_strings.back().size());
                parts.skip(4 * runs);
                parts.skip(extra);
            }
        } catch (const ByteError&) {
            failReading(m_name, "共享字符串表已损坏");
        }
    }

    static Cell errorCell(std::uint8_t code)
    {
        switch (code) {
        case 0x00:
            return {CellKind::Error, "#NULL!", 0};
        case 0x07:
            return {CellKind::Error, "#DIV/0!", 0};
        case 0x0F:
            return {CellKind::Error, "#VALUE!", 0};
        case 0x17:
            return {CellKind::Error, "#REF!", 0};
        case 0x1D:
            return {CellKind::Error, "#NAME?", 0};
        case 0x24:
            return {CellKind::Error, "#NUM!", 0};
        default:
            return {CellKind::Error, "#N/A", 0};
        }
    }

    static double rkValue(std::uint32_t rk)
    {
        double v = 0;
        if (rk & 2) {
            v = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
        } else {
            const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
            std::memcpy(&v, &bits, sizeof v);
        }
        return rk & 1 ? v / 100 : v;
    }

    // A cell into the sheet, counted (a shared string's copy counts for each cell that shows it).
    void put(Sheet& sheet, std::uint16_t row, std::uint16_t column, Cell cell)
    {
        if (column + 1 > kMaxColumn)
            return;
        m_budget.take(cell.text.size());
        sheet.set(row + 1, column + 1, std::move(cell));
    }

    Sheet readSheet(const std::string& name, std::uint32_t at)
    {
        Sheet sheet(name);
        Records records(m_stream, at, m_name);
        const auto bof = records.next();
        if (!bof || bof->type != kBof)
            failReading(m_name, "工作表“" + name + "”已损坏 (没有开始记录)");
        // Charts inside a sheet are streams of their own between a further pair of BOF and EOF.
        int depth = 1;
        // A formula whose text result follows in a STRING record.
        bool pendingText = false;
        std::uint16_t pendingRow = 0;
        std::uint16_t pendingColumn = 0;
        try {
            while (const auto r = records.next()) {
                // Sheets are parts of the stream apart: records read twice mean sheets that overlap.
                m_visited += 4 + r->body.size();
                if (m_visited > m_stream.size())
                    failReading(m_name, "工作表“" + name + "”已损坏 (与别的工作表重叠)");
                if (r->type == kBof) {
                    ++depth;
                    continue;
                }
                if (r->type == kEof) {
                    if (--depth == 0)
                        break;
                    continue;
                }
                if (depth != 1)
                    continue;
                ByteReader in(r->body);
                if (r->type == kString) {
                    if (pendingText)
                        put(sheet, pendingRow, pendingColumn, {CellKind::Text, longText(in), 0});
                    pendingText = false;
                    continue;
                }
                if (r->type != kLabelSst && r->type != kLabel && r->type != kRString && r->type != kNumber &&
                    r->type != kRk && r->type != kMulRk && r->type != kBoolErr && r->type != kFormula)
                    continue;
                pendingText = false;
                const std::uint16_t row = in.u16();
                const std::uint16_t column = in.u16();
                switch (r->type) {
                case kLabelSst: {
                    in.skip(2);
                    const std::uint32_t index = in.u32();
                    if (index >= m_strings.size())
                        failReading(m_name, "工作表“" + name + "”已损坏 (共享字符串编号超出)");
                    put(sheet, row, column, {CellKind::Text, m_strings[index], 0});
                    break;
                }
                case kLabel:
                case kRString:
                    in.skip(2);
                    put(sheet, row, column, {CellKind::Text, longText(in), 0});
                    break;
                case kNumber:
                    in.skip(2);
                    put(sheet, row, column, {CellKind::Value, {}, in.f64()});
                    break;
                case kRk:
                    in.skip(2);
                    put(sheet, row, column, {CellKind::Value, {}, rkValue(in.u32())});
                    break;
                case kMulRk: {
                    // Pairs of format and value, then the last column.
                    const std::size_t pairs = in.remaining() >= 2 ? (in.remaining() - 2) / 6 : 0;
                    for (std::size_t k = 0; k < pairs && column + k <= 0xFFFF; ++k) {
                        in.skip(2);
                        put(sheet, row, static_cast<std::uint16_t>(column + k), {CellKind::Value, {}, rkValue(in.u32())});
                    }
                    break;
                }
                case kBoolErr: {
                    in.skip(2);
                    const std::uint8_t value = in.u8();
                    const bool error = in.u8() != 0;
                    put(sheet, row, column, error ? errorCell(value) : Cell{CellKind::Value, {}, value ? 1.0 : 0.0});
                    break;
                }
                case kFormula: {
                    in.skip(2);
                    const ByteView result = in.bytes(8);
                    if (result[6] != 0xFF || result[7] != 0xFF) {
                        put(sheet, row, column, {CellKind::Value, {}, loadLE<double>(result.data())});
                    } else if (result[0] == 0) {
                        pendingText = true;
                        pendingRow = row;
                        pendingColumn = column;
                    } else if (result[0] == 1) {
                        put(sheet, row, column, {CellKind::Value, {}, result[2] ? 1.0 : 0.0});
                    } else if (result[0] == 2) {
                        put(sheet, row, column, errorCell(result[2]));
                    } else {
                        put(sheet, row, column, {CellKind::Text, {}, 0});
                    }
                    break;
                }
                default:
                    break;
                }
            }
        } catch (const ByteError&) {
            failReading(m_name, "工作表“" + name + "”已损坏 (记录太短)");
        }
        return sheet;
    }

    ByteView m_stream;
    const std::string& m_name;
    std::uint16_t m_version = kBiff8;
    std::uint16_t m_codePage = 0;
    std::vector<std::string> m_strings;
    CellBudget m_budget;
    bool m_firstSheetOnly;
    // Bytes of the sheets' records read so far.
    std::size_t m_visited = 0;
};

} // namespace

Workbook readBinaryWorkbook(ByteView data, const std::string& name, const ReadOptions& options)
{
    const std::optional<Bytes> stream = readCompoundStream(data, {"Workbook", "Book"}, name);
    if (!stream)
        failReading(name, "不是正确的二进制工作簿 (没有工作簿数据流)");
    try {
        return BiffReader(*stream, name, options).read();
    } catch (const ByteError&) {
        failReading(name, "已损坏 (记录太短)");
    }
}

} // namespace dcs::workbook
