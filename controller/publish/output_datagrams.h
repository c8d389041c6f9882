// The datagrams the controller sends after every scan, built into byte buffers (sent by the
// Controller): station and controller status, the IO value datagrams with every point and
// faceplate block, the exchange (Nexlo) memory and its datagrams, and the block monitoring
// datagrams of the watched pages. All numbers little-endian.
//
// IO value and Nexlo datagrams: u16 7678, u16 station, u16 R + 6, u16 record count, R bytes of
// records {u16 kind, u16 payload size, payload}, u16 1424; a datagram is closed as soon as more
// than 450 record bytes are pending. Block monitoring datagrams: u16 7656, u16 station, u16 R + 2,
// u16 count, records {int32 id, int32 status word, u16 nA, nA float32, u16 nD, nD u16}, u16 1214;
// closed above 452 record bytes.
#pragma once

#include "controller/scan/algorithms/algorithm_table.h"
#include "controller/tables/controller_state.h"
#include "controller/tables/point_status.h"
#include "platform/log/log.h"

#include <cstdint>
#include <span>
#include <vector>

namespace dcs::controller {

inline constexpr std::uint16_t kIoMagic = 7678;
inline constexpr std::uint16_t kIoTrailer = 1424;
inline constexpr std::uint16_t kBlockMonitorMagic = 7656;
inline constexpr std::uint16_t kBlockMonitorTrailer = 1214;

// Datagrams of one pass, in sending order. The buffers are kept between passes.
class DatagramList {
public:
    std::vector<std::uint8_t>& next()
    {
        if (m_used == m_packets.size())
            m_packets.emplace_back();
        auto& p = m_packets[m_used++];
        p.clear();
        return p;
    }
    void clear() { m_used = 0; }
    std::size_t size() const { return m_used; }
    std::span<const std::uint8_t> operator[](std::size_t i) const { return m_packets[i]; }

private:
    std::vector<std::vector<std::uint8_t>> m_packets;
    std::size_t m_used = 0;
};

// StationStatusPacket (44 bytes): 7657, station, 1, 0, the six status words 1 2 1 1 0 1, 1215.
std::vector<std::uint8_t> stationStatusPacket(std::int32_t station);
// ControllerStatusPacket (20 bytes): u16 2131, u16 20, int32 station, five u16 flags (run,
// snapshot saving, snapshot loading, IC saving, IC loading), u16 2145.
std::vector<std::uint8_t> controllerStatusPacket(std::int32_t station, const ControllerFlags& flags);

// The IO value pass: Part A (AI RT TC AO DI DO), then Part B (AM DM TM and the faceplate
// blocks) in a new datagram; the point status rules run around each point's record.
void buildIoPackets(ControllerTables& tables, const PointStatusEvaluator& evaluator, DatagramList& out);

// Rewrites the exchange memory (AO and DO counts, then one record per AO and DO point) and
// builds its datagrams. Records that do not fit into the memory are left out of the memory (and
// reported once through `overflowReported`) but still sent.
void buildNexloPackets(ControllerTables& tables, std::span<std::uint8_t> memory, DatagramList& out, Log* log,
                       bool& overflowReported);

// The block monitoring pass over the watched pages (pages outside 1..500 are never watched).
void buildBlockMonitorPackets(ControllerTables& tables, const AlgorithmTable& algorithms, DatagramList& out);

} // namespace dcs::controller
