// What the point server does with a request and with a serial register block, over the point
// table, the live-value memories, the write lists, the broadcast and the export lists. Safe to call
// from several threads at once: the table and the lists are not changed while it serves, and each
// caller gets its reply in its own buffer. A name that could stand for several points is served as
// unknown, and logged once.
#pragma once

#include "gateways/qv_xdb/core/broadcaster.h"
#include "gateways/qv_xdb/core/export_lists.h"
#include "gateways/qv_xdb/core/live_value_views.h"
#include "gateways/qv_xdb/core/point_table.h"
#include "gateways/qv_xdb/core/write_lists.h"
#include "platform/bytes/bytes.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <span>
#include <string>

namespace dcs::qvxdb {

// A request is what one receive gives, at most this many bytes.
inline constexpr std::size_t kMaxRequest = 255;
// The reply to "RD " of an unknown name: float32 -555555.
inline constexpr float kNotFoundValue = -555555.0f;
// HandleRequest's result for "EXT".
inline constexpr int kCloseConnection = -1;

// Whether a request begins with a command word ("RD ", "WR ", "RDM", "WRM", "EXT"): a whole
// request. A piece of one, or any other bytes, is none.
bool IsCommandRequest(ByteView request);

// The serial block code: list number x 100000 + section digit x 10000 + register count.
struct RegisterBlockCode {
    int list = 0;    // 1 .. 4 name a list
    int section = 0; // 0 the AM section, 1 .. 9 the DM section
    int count = 0;
};
RegisterBlockCode decodeRegisterBlockCode(std::int32_t code);

class PointService {
public:
    // `lines` takes the line about each ambiguous name.
    PointService(const PointTable& table, const LiveValueViews& views, WriteLists& writes, Broadcaster& broadcast,
                 const ExportLists& exports, Log& lines);

    // Answers one request into `reply`: the reply's length (0: no reply), or kCloseConnection.
    int HandleRequest(ByteView request, Bytes& reply) const;
    // Maps a block of registers through the export lists to writes.
    void OnRegisterBlock(std::int32_t code, std::span<const std::uint16_t> registers) const;

private:
    int handleRead(ByteView request, Bytes& reply) const;
    int handleWrite(ByteView request, Bytes& reply) const;
    // Queues a write to the point of that name; false when it names no AM or DM point.
    bool write(std::string_view name, double value, bool broadcast) const;
    // The index of the one point `name` stands for, or -1; an ambiguous name is logged once.
    int findPoint(std::string_view name) const;

    const PointTable& m_table;
    const LiveValueViews& m_views;
    WriteLists& m_writes;
    Broadcaster& m_broadcast;
    const ExportLists& m_exports;
    Log& m_lines;
    mutable std::mutex m_mutex;
    mutable std::set<std::string, std::less<>> m_ambiguousLogged; // at most one per entry of the table
};

} // namespace dcs::qvxdb
