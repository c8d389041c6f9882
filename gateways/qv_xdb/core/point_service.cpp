// Requests and register blocks.
#include "gateways/qv_xdb/core/point_service.h"

#include "platform/text/text.h"

#include <algorithm>
#include <cstring>

namespace dcs::qvxdb {

namespace {

// Answers client requests and turns serial register blocks into writes. A request is sorted by its
// first three bytes; reads copy from the live-value memories, while writes from clients and from
// register blocks meet in one routine that finds the point, queues by kind and optionally
// broadcasts. Every name goes through the same look-up, which accepts it only when exactly one
// point matches. The table must be sorted before the first request.
constexpr std::string_view kRead = "RD ";
constexpr std::string_view kWrite = "WR ";
constexpr std::string_view kExit = "EXT";
constexpr std::string_view kReadMany = "RDM";
constexpr std::string_view kWriteMany = "WRM";
// A "WR " request: the name at bytes 3..10, the float32 value at 11, the broadcast flag at 15.
constexpr std::size_t kWriteName = 3;
constexpr std::size_t kWriteValue = 11;
constexpr std::size_t kWriteFlag = 15;
// The flag is the last byte, so one test against this length covers the name, the value and the
// flag.
constexpr std::size_t kWriteRequest = 16;

bool startsWith(ByteView request, std::string_view word)
{
    return request.size() >= word.size() && std::memcmp(request.data(), word.data(), word.size()) == 0;
}

// The bytes from `from` up to the first zero byte.
std::string_view textFrom(ByteView request, std::size_t from, std::size_t limit)
{
    const auto* begin = reinterpret_cast<const char*>(request.data()) + from;
    // `from` must not exceed the request's size, or the subtraction wraps. Callers ensure this by
    // matching the three-byte word or checking the length first.
    const std::size_t n = std::min(request.size() - from, limit);
    return {begin, static_cast<std::size_t>(std::find(begin, begin + n, '\0') - begin)};
}

} // namespace

bool IsCommandRequest(ByteView request)
{
    for (const std::string_view word : {kRead, kWrite, kReadMany, kWriteMany, kExit})
        if (startsWith(request, word))
            return true;
    return false;
}

RegisterBlockCode decodeRegisterBlockCode(std::int32_t code)
{
    // Code 310020 gives list 3, section 1 and count 20.
    return {code / 100000, (code % 100000) / 10000, code % 10000};
}

PointService::PointService(const PointTable& table, const LiveValueViews& views, WriteLists& writes,
                           Broadcaster& broadcast, const ExportLists& exports, Log& lines)
    : m_table(table), m_views(views), m_writes(writes), m_broadcast(broadcast), m_exports(exports), m_lines(lines)
{
}

int PointService::findPoint(std::string_view name) const
{
    const PointMatch match = m_table.MatchPoint(name);
    if (match.count <= 1)
        return match.count == 1 ? match.first : -1;
    const std::string_view shared = trimmedName(name);
    {
        // The lock covers only the set; the line is built and logged after it is released.
        // Whichever thread inserts the name first writes the line, and the others return at once.
        std::lock_guard lock(m_mutex);
        if (!m_ambiguousLogged.insert(std::string(shared)).second)
            return -1;
    }
    constexpr std::size_t kTagsNamed = 4;
    std::string tags;
    for (std::size_t i = 0; i < std::min(match.count, kTagsNamed); ++i)
        tags += (i ? ", " : "") + gbkToUtf8(m_table.at(match.first + static_cast<int>(i)).name);
    if (match.count > kTagsNamed)
        tags += ", …";
    m_lines.message("the point name \"" + escapeBytes(shared) + "\" stands for " + std::to_string(match.count) +
                    " points (" + tags + "): it is read as unknown and written to none");
    return -1;
}

int PointService::HandleRequest(ByteView request, Bytes& reply) const
{
    // The caller may reuse its buffer, and handleRead takes an empty reply to mean that no value
    // was found, so old bytes must go first.
    reply.clear();
    // The blank in "RD " and "WR " keeps "RDM" and "WRM" from matching here.
    if (startsWith(request, kRead))
        return handleRead(request, reply);
    if (startsWith(request, kWrite))
        return handleWrite(request, reply);
    if (startsWith(request, kExit))
        return kCloseConnection;
    // "RDM", "WRM" and any other word: no reply; the connection stays.
    return 0;
}

int PointService::handleRead(ByteView request, Bytes& reply) const
{
    const int index = findPoint(textFrom(request, kRead.size(), kMaxRequest));
    if (index >= 0)
        reply = m_views.valueBytes(m_table.at(index));
    // An unknown name and a known point whose record cannot be read both end here, so a DI point,
    // normally 2 bytes, then gets the 4-byte value.
    if (reply.empty()) {
        reply.resize(4);
        storeLE<float>(reply.data(), kNotFoundValue);
    }
    return static_cast<int>(reply.size());
}

int PointService::handleWrite(ByteView request, Bytes& reply) const
{
    bool queued = false;
    // A shorter request has no value or flag of its own.
    if (request.size() >= kWriteRequest) {
        const float value = loadLE<float>(request.data() + kWriteValue);
        // An 8-byte name fills its field without a closing zero, so the limit keeps the value's
        // bytes out of it.
        queued = write(textFrom(request, kWriteName, 8), value, request[kWriteFlag] != 0);
    }
    // A 1 says that the write was queued, not that it has taken effect.
    reply.assign(1, queued ? 1 : 0);
    return 1;
}

bool PointService::write(std::string_view name, double value, bool broadcast) const
{
    const int index = findPoint(name);
    if (index < 0)
        return false;
    const PointTableEntry& e = m_table.at(index);
    if (e.kind == PointKind::AM)
        m_writes.QueueAmWrite(e.pointNumber, static_cast<float>(value));
    else if (e.kind == PointKind::DM)
        m_writes.QueueDmWrite(e.pointNumber, value);
    else
        return false;
    // Reached only after a write was queued, so a refused name or kind is never broadcast.
    if (broadcast)
        m_broadcast.AddBroadcastEntry(e.pointNumber, static_cast<std::int32_t>(e.kind), value);
    return true;
}

void PointService::OnRegisterBlock(std::int32_t code, std::span<const std::uint16_t> registers) const
{
    const RegisterBlockCode block = decodeRegisterBlockCode(code);
    // A list of at least 1 also means the code was positive, so the count cast to size_t below
    // cannot be negative.
    if (block.list < 1 || block.list > static_cast<int>(kExportListCount))
        return;
    const ExportList& list = m_exports[static_cast<std::size_t>(block.list - 1)];
    const bool am = block.section == 0;
    const std::size_t entries = am ? list.am.size() : list.dm.size();
    // Register k belongs to entry k, so the block stops at the shortest of the announced count,
    // the list and the registers received.
    const std::size_t count = std::min({static_cast<std::size_t>(block.count), entries, registers.size()});
    for (std::size_t k = 0; k < count; ++k) {
        const double raw = registers[k];
        if (am) {
            const ExportAmEntry& e = list.am[k];
            // Scales 0..65535 onto lower..upper: with lower 50, upper 150 and register 13107, a
            // fifth of the span, the value is 70.
            write(e.name, e.lower + (e.upper - e.lower) * raw / 65535.0, e.flag != 0);
        } else {
            const ExportDmEntry& e = list.dm[k];
            write(e.name, raw, e.flag != 0);
        }
    }
}

} // namespace dcs::qvxdb
