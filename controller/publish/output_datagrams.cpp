// The builders of the controller's datagrams: which records go out, in which order, and where a
// datagram is closed; the bytes are written by the codecs of protocol/.
#include "controller/publish/output_datagrams.h"

#include "platform/log/log.h"
#include "protocol/block_monitor_datagram.h"
#include "protocol/controller_status_datagram.h"
#include "protocol/io_value_datagram.h"
#include "protocol/station_status_datagram.h"

#include <algorithm>
#include <optional>
#include <string>

namespace dcs::controller {

namespace {

constexpr std::size_t kIoCloseAbove = 450;
constexpr std::size_t kBlockCloseAbove = 452;

// Adds records to datagrams of one kind (a protocol packet writer), opening a datagram of the
// list with the first record and closing it as soon as its record bytes pass `closeAbove`.
template <class Writer>
class RecordSplitter {
public:
    RecordSplitter(DatagramList& out, std::int32_t station, std::size_t closeAbove)
        : m_out(out), m_station(static_cast<std::uint16_t>(station)), m_closeAbove(closeAbove)
    {
    }

    template <class Record>
    void add(const Record& record)
    {
        if (!m_packet)
            m_packet.emplace(m_out.next(), m_station);
        m_packet->add(record);
        if (m_packet->recordBytes() > m_closeAbove)
            close();
    }
    // Closes the pending datagram, if any: what follows starts a new one.
    void close()
    {
        if (!m_packet)
            return;
        m_packet->finish();
        m_packet.reset();
    }

private:
    DatagramList& m_out;
    std::uint16_t m_station;
    std::size_t m_closeAbove;
    std::optional<Writer> m_packet;
};

using IoSplitter = RecordSplitter<protocol::IoValuePacketWriter>;
using MonitorSplitter = RecordSplitter<protocol::BlockMonitorPacketWriter>;

using protocol::IoRecordKind;

// The point tables' alarm bit is the one that puts an alarm time into an IO value record; the
// codec writes the time exactly when the kind has alarms and the bit is set.
static_assert(kAlarmBit == protocol::kIoAlarmBit);

template <class State>
protocol::AnalogIoRecord analogRecord(IoRecordKind kind, std::int32_t pointId, const State& s)
{
    return {kind, pointId, s.flags, static_cast<float>(s.value), s.alarmTime};
}

template <class State>
protocol::DigitalIoRecord digitalRecord(IoRecordKind kind, std::int32_t pointId, const State& s)
{
    return {kind, pointId, s.flags, static_cast<std::int16_t>(s.value), s.alarmTime};
}

protocol::AnalogIoRecord analogOutputRecord(const AoPointRecord& rec, const AoPointState& s)
{
    return {IoRecordKind::AO, rec.pointId, s.flags, static_cast<float>(s.value), 0};
}

protocol::DigitalIoRecord digitalOutputRecord(const DoPointRecord& rec, const DoPointState& s)
{
    return {IoRecordKind::DO, rec.pointId, s.flags, static_cast<std::int16_t>(s.value), 0};
}

template <class Table, class Each>
void forEachPoint(Table& t, Each each)
{
    for (std::size_t i = 0; i < t.records.size(); ++i)
        each(t.records[i], t.states[i]);
}

// Faceplate kinds of the IO value datagrams, in sending order.
constexpr TypeCode kFaceplateKinds[] = {TypeCode::DEVICE, TypeCode::STEPCTL, TypeCode::PID,
                                        TypeCode::ANMS,   TypeCode::DGMS,    TypeCode::DSETPOINT};

// Kinds whose watched blocks get a monitoring record: every kind the controller keeps tables for
// but IOTM, HIALM, TIMEMATH and TIMECOND.
bool monitored(std::int32_t code)
{
    if (!acceptedKind(code))
        return false;
    switch (TypeCode{code}) {
    case TypeCode::IOTM:
    case TypeCode::HIALM:
    case TypeCode::TIMEMATH:
    case TypeCode::TIMECOND:
        return false;
    default:
        return true;
    }
}

} // namespace

std::vector<std::uint8_t> stationStatusPacket(std::int32_t station)
{
    Bytes out;
    protocol::encodeStationStatusPacket(out, {station, {1, 2, 1, 1, 0, 1}});
    return out;
}

std::vector<std::uint8_t> controllerStatusPacket(std::int32_t station, const ControllerFlags& f)
{
    Bytes out;
    protocol::encodeControllerStatusPacket(out, {station, f.run.load() != 0, f.snapshotSaving.load() != 0,
                                                 f.snapshotLoading.load() != 0, f.icSaving.load() != 0,
                                                 f.icLoading.load() != 0});
    return out;
}

void buildIoPackets(ControllerTables& tables, const PointStatusEvaluator& ev, DatagramList& out)
{
    PointTables& pt = tables.points;
    IoSplitter p(out, tables.settings.stationNumber, kIoCloseAbove);
    // A point with alarms: the status rules run before its record is made.
    auto withAlarms = [&](auto& table, auto makeRecord) {
        forEachPoint(table, [&](const auto& rec, auto& s) {
            ev.beforeRecord(rec, s);
            p.add(makeRecord(rec, s));
            PointStatusEvaluator::afterRecord(s);
        });
    };
    auto analog = [](IoRecordKind kind) {
        return [kind](const auto& rec, const auto& s) { return analogRecord(kind, rec.pointId, s); };
    };
    auto digital = [](IoRecordKind kind) {
        return [kind](const auto& rec, const auto& s) { return digitalRecord(kind, rec.pointId, s); };
    };

    withAlarms(pt.ai, analog(IoRecordKind::AI));
    withAlarms(pt.rt, analog(IoRecordKind::RT));
    withAlarms(pt.tc, analog(IoRecordKind::TC));
    forEachPoint(pt.ao, [&](const auto& rec, auto& s) {
        p.add(analogOutputRecord(rec, s));
        PointStatusEvaluator::afterRecord(s);
    });
    withAlarms(pt.di, digital(IoRecordKind::DI));
    forEachPoint(pt.dout, [&](const auto& rec, auto& s) {
        p.add(digitalOutputRecord(rec, s));
        PointStatusEvaluator::afterRecord(s);
    });
    p.close();

    withAlarms(pt.am, analog(IoRecordKind::AM));
    withAlarms(pt.dm, digital(IoRecordKind::DM));
    forEachPoint(pt.tm, [&](const auto& rec, auto& s) {
        p.add(protocol::TmIoRecord{rec.pointId, s.flags, s.value});
        PointStatusEvaluator::afterRecord(s);
    });
    BlockTables& b = tables.blocks;
    const auto station = static_cast<std::uint16_t>(tables.settings.stationNumber);
    auto faceplateKind = protocol::FaceplateKind::DEVICE;
    for (TypeCode code : kFaceplateKinds) {
        for (std::int32_t i = 0; i < b.count(code); ++i)
            p.add(protocol::FaceplateIoRecord{station, faceplateKind, b.parameter(code, i).blockId(),
                                              b.runtime(code, i).bytes().get<std::int32_t>(0)});
        faceplateKind = static_cast<protocol::FaceplateKind>(static_cast<std::uint16_t>(faceplateKind) + 1);
    }
    p.close();
}

void buildNexloPackets(ControllerTables& tables, std::span<std::uint8_t> memory, DatagramList& out, Log* log,
                       bool& overflowReported)
{
    PointTables& pt = tables.points;
    IoSplitter p(out, tables.settings.stationNumber, kIoCloseAbove);
    constexpr std::size_t kCounts = 8;
    std::size_t at = kCounts;
    std::int32_t aoIn = 0, doIn = 0;
    bool overflow = false;
    // Writes the record into the memory behind the ones before, while they all fit.
    auto keep = [&](const protocol::IoRecord& r) {
        const std::size_t n = protocol::ioRecordSize(r);
        if (!overflow && memory.size() >= kCounts && at + n <= memory.size()) {
            at += protocol::writeIoRecord(memory.subspan(at), r);
            return true;
        }
        overflow = true;
        return false;
    };
    forEachPoint(pt.ao, [&](const auto& rec, const auto& s) {
        const protocol::AnalogIoRecord r = analogOutputRecord(rec, s);
        if (keep(r))
            ++aoIn;
        p.add(r);
    });
    forEachPoint(pt.dout, [&](const auto& rec, const auto& s) {
        const protocol::DigitalIoRecord r = digitalOutputRecord(rec, s);
        if (keep(r))
            ++doIn;
        p.add(r);
    });
    if (memory.size() >= kCounts) {
        storeLE<std::int32_t>(memory.data(), aoIn);
        storeLE<std::int32_t>(memory.data() + 4, doIn);
    }
    p.close();
    if (overflow && !overflowReported) {
        overflowReported = true;
        if (log)
            log->message("exchange memory too small: it holds " + std::to_string(aoIn) + " of " +
                         std::to_string(pt.ao.count()) + " AO and " + std::to_string(doIn) + " of " +
                         std::to_string(pt.dout.count()) + " DO records");
    }
}

void buildBlockMonitorPackets(ControllerTables& tables, const AlgorithmTable& algorithms, DatagramList& out)
{
    BlockTables& b = tables.blocks;
    MonitorSplitter p(out, tables.settings.stationNumber, kBlockCloseAbove);
    protocol::BlockMonitorRecord record; // refilled for every block: its vectors are allocated once
    for (std::int32_t code = 0; code < kTypeCodeCount; ++code) {
        if (b.count(code) < 1 || !monitored(code))
            continue;
        const std::ptrdiff_t statusAt = algorithms.statusWordAt(code);
        for (std::int32_t i = 0; i < b.count(code); ++i) {
            ParameterRecord par = b.parameter(code, i);
            if (!tables.pages.watched(par.page()))
                continue;
            ValueRecord v = b.value(code, i);
            const ValueLayout& layout = par.kind().value;
            const int nA = std::clamp(par.analogOutputCount(), 0, layout.analogOutputSlots);
            const int nD = std::clamp(par.digitalOutputCount(), 0, layout.digitalOutputSlots);
            record.blockId = par.blockId();
            record.statusWord = statusAt >= 0 ? b.runtime(code, i).bytes().get<std::uint32_t>(static_cast<std::size_t>(statusAt)) : 0;
            record.analogOutputs.resize(static_cast<std::size_t>(nA));
            for (int k = 0; k < nA; ++k)
                record.analogOutputs[static_cast<std::size_t>(k)] = static_cast<float>(v.analogOutput(k));
            record.digitalOutputs.resize(static_cast<std::size_t>(nD));
            for (int k = 0; k < nD; ++k)
                record.digitalOutputs[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(v.digitalOutput(k));
            p.add(record);
        }
    }
    p.close();
}

} // namespace dcs::controller
