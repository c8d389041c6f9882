// The datagrams the controller sends after every scan, built into byte buffers (sent by the
// Controller): station and controller status, the IO value datagrams with every point and
// faceplate block, the exchange (Nexlo) memory and its datagrams, and the block monitoring
// datagrams of the watched pages. The layouts are the shared codecs' (protocol/); what is decided
// here is which records go out and where a datagram is closed: an IO value or Nexlo datagram as
// soon as more than 450 record bytes are pending, a block monitoring datagram above 452.
#pragma once

#include "controller/scan/algorithms/algorithm_table.h"
#include "controller/tables/controller_state.h"
#include "controller/tables/point_status.h"
#include "platform/log/log.h"

#include <cstdint>
#include <span>
#include <vector>

namespace dcs::controller {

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

// The station status datagram: the six status words 1 2 1 1 0 1 in one piece.
std::vector<std::uint8_t> stationStatusPacket(std::int32_t station);
// The controller status datagram: run, snapshot saving and loading, IC saving and loading.
std::vector<std::uint8_t> controllerStatusPacket(std::int32_t station, const ControllerFlags& flags);

// The IO value pass: Part A (AI RT TC AO DI DO), then Part B (AM DM TM and the faceplate
// blocks) in a new datagram; the point status rules run around each point's record.
void buildIoPackets(ControllerTables& tables, const PointStatusEvaluator& evaluator, DatagramList& out);

// Rewrites the exchange memory (int32 AO and DO counts, then one IO value record per AO and DO
// point, as in the datagrams) and builds its datagrams. Records that do not fit into the memory are left out of the memory (and
// reported once through `overflowReported`) but still sent.
void buildNexloPackets(ControllerTables& tables, std::span<std::uint8_t> memory, DatagramList& out, Log* log,
                       bool& overflowReported);

// The block monitoring pass over the watched pages (pages outside 1..500 are never watched).
void buildBlockMonitorPackets(ControllerTables& tables, const AlgorithmTable& algorithms, DatagramList& out);

} // namespace dcs::controller
