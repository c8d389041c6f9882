// Reading the streams of a compound file.
#include "platform/workbook/compound_file.h"

#include "platform/workbook/workbook.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace dcs::workbook {

namespace {

// Copies one named stream out of a compound file held in memory. Container checks the header, then
// loads the allocation table and after it the directory, which is itself a chain in that table.
// For a stream found by name, gather follows its chain and joins the pieces: large streams from
// sectors of the file, small ones from 64-byte pieces of the mini stream. The mini table and the
// mini stream are loaded at the first small stream and kept. Damage found on the way ends in fail,
// which reports it with the file's name.
constexpr std::size_t kHeaderBytes = 512;
constexpr std::size_t kHeaderFatSectors = 109;
constexpr std::size_t kEntryBytes = 128;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kMiniStreamCutoff = 4096;
constexpr unsigned kMiniSectorShift = 6;
constexpr std::size_t kMiniSectorBytes = std::size_t{1} << kMiniSectorShift;
constexpr std::uint8_t kStreamEntry = 2;
constexpr std::uint8_t kRootEntry = 5;

struct Entry {
    std::u16string name;
    std::uint8_t type = 0;
    std::uint32_t start = 0;
    std::uint64_t size = 0;
};

// Keeps a view of the file and a reference to its name, so both must outlive it; the streams it
// returns are copies.
class Container {
public:
    Container(ByteView file, const std::string& name) : m_file(file), m_name(name)
    {
        if (file.size() < kHeaderBytes || std::memcmp(file.data(), kCompoundSignature, sizeof kCompoundSignature) != 0)
            fail("不是复合文件");
        const std::uint16_t major = u16At(file, 26);
        const std::uint16_t shift = u16At(file, 30);
        // The version fixes the sector size: 3 goes with 512 bytes (shift 9), 4 with 4096 (shift
        // 12).
        if (!((major == 3 && shift == 9) || (major == 4 && shift == 12)) || u16At(file, 32) != kMiniSectorShift ||
            u32At(file, 56) != kMiniStreamCutoff)
            fail("文件头不正确");
        m_major = major;
        m_sectorBytes = std::size_t{1} << shift;
        // The header takes the place of sector -1.
        m_sectors = file.size() >= m_sectorBytes ? file.size() / m_sectorBytes - 1 : 0;
        // The directory is read through m_fat, so the table comes first.
        readFat();
        readDirectory();
    }

    const std::vector<Entry>& entries() const { return m_entries; }

    Bytes stream(const Entry& e) const
    {
        if (e.size > kMaxPartBytes)
            fail("数据流过大");
        // Streams of 4096 bytes and more lie in the file's own sectors, smaller ones in the mini
        // stream; `start` is an index into a different table for each.
        if (e.size >= kMiniStreamCutoff)
            return gather(m_fat, e.start, static_cast<std::size_t>(e.size), m_sectorBytes,
                          [this](std::uint32_t s) { return sector(s); });
        return gather(miniFat(), e.start, static_cast<std::size_t>(e.size), kMiniSectorBytes, [this](std::uint32_t s) {
            const Bytes& stream = miniStream();
            if ((static_cast<std::size_t>(s) + 1) * kMiniSectorBytes > stream.size())
                fail("小扇区超出小数据流");
            return ByteView(stream.data() + static_cast<std::size_t>(s) * kMiniSectorBytes, kMiniSectorBytes);
        });
    }

private:
    [[noreturn]] void fail(const std::string& reason) const { failReading(m_name, "复合文件已损坏 (" + reason + ")"); }

    static std::uint16_t u16At(ByteView b, std::size_t at) { return loadLE<std::uint16_t>(b.data() + at); }
    static std::uint32_t u32At(ByteView b, std::size_t at) { return loadLE<std::uint32_t>(b.data() + at); }

    ByteView sector(std::uint32_t s) const
    {
        if (s >= m_sectors)
            fail("扇区超出文件");
        // The + 1 skips the header: with 512-byte sectors, sector 2 begins at byte 1536.
        return m_file.subspan((static_cast<std::size_t>(s) + 1) * m_sectorBytes, m_sectorBytes);
    }

    // The sectors of a chain in `table` from `start`: each one a sector of the table, none twice.
    std::vector<std::uint32_t> chain(const std::vector<std::uint32_t>& table, std::uint32_t start) const
    {
        std::vector<std::uint32_t> out;
        for (std::uint32_t s = start; s != kEndOfChain; s = table[s]) {
            // Tested before table[s] is read for the next step, so a broken link cannot index past
            // the table.
            if (s >= table.size())
                fail("扇区链断开");
            // A chain without repeats has at most one link per table entry, so one more means a
            // loop.
            if (out.size() >= table.size())
                fail("扇区链成环");
            out.push_back(s);
        }
        return out;
    }

    // Every sector of the chain from `start`.
    Bytes wholeChain(std::uint32_t start) const
    {
        return gather(m_fat, start, chain(m_fat, start).size() * m_sectorBytes, m_sectorBytes,
                      [this](std::uint32_t s) { return sector(s); });
    }

    // `size` bytes of the chain from `start`, in units of `unit` bytes that `at` gives.
    template <class At>
    Bytes gather(const std::vector<std::uint32_t>& table, std::uint32_t start, std::size_t size, std::size_t unit,
                 At at) const
    {
        // An empty stream is answered without looking at its start, which may then hold anything.
        if (size == 0)
            return {};
        const std::vector<std::uint32_t> sectors = chain(table, start);
        // Rounded up: 1000 bytes in units of 512 need 2 sectors. A longer chain is accepted and
        // its surplus left out.
        if (sectors.size() < (size + unit - 1) / unit)
            fail("数据流比扇区链长");
        Bytes out;
        out.reserve(size);
        for (std::uint32_t s : sectors) {
            if (out.size() >= size)
                break;
            const ByteView part = at(s);
            // The last piece is cut to what is missing: 1000 bytes take 512 and then 488.
            out.insert(out.end(), part.begin(), part.begin() + static_cast<std::ptrdiff_t>(std::min(unit, size - out.size())));
        }
        return out;
    }

    // The sector allocation table, from the sectors the header and the extension sectors list.
    void readFat()
    {
        const std::uint32_t count = u32At(m_file, 44);
        // Table sectors lie in the file themselves, so a larger count is damage; the test also
        // bounds the memory reserved below.
        if (count > m_sectors)
            fail("分配表扇区数不正确");
        std::vector<std::uint32_t> fatSectors;
        for (std::size_t i = 0; i < kHeaderFatSectors && fatSectors.size() < count; ++i)
            fatSectors.push_back(u32At(m_file, 76 + 4 * i));
        // Four bytes per entry: a 512-byte sector holds 128. In an extension sector the first 127
        // list table sectors and the last leads to the next extension sector.
        const std::size_t perSector = m_sectorBytes / 4;
        std::uint32_t next = u32At(m_file, 68);
        for (std::size_t visited = 0; fatSectors.size() < count; ++visited) {
            // Visiting more extension sectors than the file has sectors means the links run in a
            // circle.
            if (visited >= m_sectors)
                fail("扩展分配表成环");
            const ByteView ext = sector(next);
            for (std::size_t i = 0; i + 1 < perSector && fatSectors.size() < count; ++i)
                fatSectors.push_back(u32At(ext, 4 * i));
            next = u32At(ext, 4 * (perSector - 1));
        }
        m_fat.reserve(fatSectors.size() * perSector);
        for (std::uint32_t s : fatSectors) {
            const ByteView part = sector(s);
            for (std::size_t i = 0; i < perSector; ++i)
                m_fat.push_back(u32At(part, 4 * i));
        }
    }

    void readDirectory()
    {
        const Bytes directory = wholeChain(u32At(m_file, 48));
        for (std::size_t at = 0; at + kEntryBytes <= directory.size(); at += kEntryBytes) {
            const ByteView raw(directory.data() + at, kEntryBytes);
            Entry e;
            // The stored length is in bytes and is capped at the 64-byte field, so a wrong one
            // cannot reach into the fields behind.
            const std::size_t nameBytes = std::min<std::size_t>(u16At(raw, 64), 64);
            for (std::size_t i = 0; i + 1 < nameBytes; i += 2)
                e.name.push_back(static_cast<char16_t>(u16At(raw, i)));
            if (!e.name.empty() && e.name.back() == u'\0')
                e.name.pop_back();
            e.type = raw[66];
            e.start = u32At(raw, 116);
            e.size = loadLE<std::uint64_t>(raw.data() + 120);
            if (m_major == 3)
                e.size &= 0xFFFFFFFFu; // the high half is not kept by version 3 writers
            m_entries.push_back(std::move(e));
        }
        if (m_entries.empty() || m_entries.front().type != kRootEntry)
            fail("没有根目录");
    }

    const std::vector<std::uint32_t>& miniFat() const
    {
        if (!m_miniFatRead) {
            const Bytes raw = wholeChain(u32At(m_file, 60));
            for (std::size_t at = 0; at + 4 <= raw.size(); at += 4)
                m_miniFat.push_back(u32At(raw, at));
            // Set last, so a chain that fails leaves the table marked as unread.
            m_miniFatRead = true;
        }
        return m_miniFat;
    }

    const Bytes& miniStream() const
    {
        if (!m_miniStreamRead) {
            const Entry& root = m_entries.front();
            if (root.size > kMaxPartBytes)
                fail("小数据流过大");
            // The mini stream itself lies in ordinary sectors, with its start and size in the root
            // entry.
            m_miniStream = gather(m_fat, root.start, static_cast<std::size_t>(root.size), m_sectorBytes,
                                  [this](std::uint32_t s) { return sector(s); });
            m_miniStreamRead = true;
        }
        return m_miniStream;
    }

    ByteView m_file;
    const std::string& m_name;
    std::uint16_t m_major = 3;
    std::size_t m_sectorBytes = 512;
    std::size_t m_sectors = 0;
    std::vector<std::uint32_t> m_fat;
    std::vector<Entry> m_entries;
    mutable bool m_miniFatRead = false;
    mutable std::vector<std::uint32_t> m_miniFat;
    mutable bool m_miniStreamRead = false;
    mutable Bytes m_miniStream;
};

bool sameName(const std::u16string& stored, std::string_view wanted)
{
    if (stored.size() != wanted.size())
        return false;
    std::string ascii;
    for (const char16_t c : stored) {
        // A unit above 0x7F ends the comparison, so the cast below loses nothing.
        if (c > 0x7F)
            return false;
        ascii.push_back(static_cast<char>(c));
    }
    return equalsIgnoringCase(ascii, wanted);
}

} // namespace

std::optional<Bytes> readCompoundStream(ByteView file, std::initializer_list<std::string_view> names,
                                        const std::string& fileName)
{
    const Container container(file, fileName);
    // The names are the outer loop, so an earlier name wins even if a later one stands first in
    // the directory. Entries are taken in stored order without regard to their tree, so a stream
    // inside a storage is found as well.
    for (const std::string_view name : names)
        for (const Entry& e : container.entries())
            if (e.type == kStreamEntry && sameName(e.name, name))
                return container.stream(e);
    return std::nullopt;
}

} // namespace dcs::workbook
