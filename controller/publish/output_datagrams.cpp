/*
 * Packs the controller's tables into framed datagrams and fills the exchange memory on the way. A
 * pass writes fields through a Packer, calls endRecord() after each record and flush() at the end
 * of a part; the Packer takes buffers from the DatagramList and adds header and trailer when it
 * closes one. The IO pass also hands point states to the status evaluator, while the exchange pass
 * only reads them. The passes append to the list and do not clear it, so that is left to the
 * caller.
 */
#include "controller/publish/output_datagrams.h"

#include "platform/log/log.h"
#include "platform/bytes/bytes.h"

#include <algorithm>
#include <string>

namespace dcs::controller {

namespace {

// Four u16 fields: magic, station, length and record count. open() reserves them and close() fills
// them in.
constexpr std::size_t kHeader = 8;
// Tested after a record is complete, so the last record may pass the limit but is not split. With
// 16-byte records, 28 give 448 and the datagram stays open; the 29th gives 464 and closes it at 8
// + 464 + 2 = 474 bytes.
constexpr std::int32_t kIoCloseAbove = 450;
constexpr std::int32_t kBlockCloseAbove = 452;

// Appends records to datagrams of one frame kind, closing one when its record bytes pass a limit.
class Packer {
public:
    Packer(DatagramList& out, std::int32_t station, std::uint16_t magic, std::uint16_t trailer, std::uint16_t lengthExtra,
           std::int32_t closeAbove)
        : m_out(out), m_station(station), m_magic(magic), m_trailer(trailer), m_lengthExtra(lengthExtra),
          m_closeAbove(closeAbove)
    {
    }

    // A record's bytes are put in with put(); end() counts the record and closes the datagram when due.
    template <class T>
    void put(T v)
    {
        open();
        const std::size_t at = m_packet->size();
        m_packet->resize(at + sizeof(T));
        storeLE<T>(m_packet->data() + at, v);
    }
    void putBytes(std::span<const std::uint8_t> b)
    {
        open();
        m_packet->insert(m_packet->end(), b.begin(), b.end());
    }
    void endRecord()
    {
        // The count grows only here, so a record put in without endRecord() would be sent but not
        // counted.
        ++m_count;
        if (recordBytes() > m_closeAbove)
            close();
    }
    std::int32_t recordBytes() const
    {
        // Everything behind the header counts as record bytes, which holds only while the trailer
        // is not yet appended.
        return m_packet ? static_cast<std::int32_t>(m_packet->size() - kHeader) : 0;
    }
    // Closes the pending datagram when it holds more than `minBytes` record bytes.
    void flush(std::int32_t minBytes)
    {
        // Does nothing when no datagram is pending, for example when the last record has just
        // closed its own.
        if (m_packet && recordBytes() > minBytes)
            close();
    }

private:
    void open()
    {
        if (m_packet)
            return;
        // A buffer is taken only when the first field arrives, so a pass without records adds no
        // empty datagram to the list.
        m_packet = &m_out.next();
        m_packet->resize(kHeader);
        m_count = 0;
    }
    void close()
    {
        // Has to be taken before the trailer is appended, or its two bytes would count as record
        // bytes.
        const auto r = static_cast<std::uint16_t>(recordBytes());
        const std::size_t at = m_packet->size();
        m_packet->resize(at + 2);
        storeLE<std::uint16_t>(m_packet->data() + at, m_trailer);
        // Fetched after the resize, which may move the buffer.
        std::uint8_t* h = m_packet->data();
        storeLE<std::uint16_t>(h, m_magic);
        storeLE<std::uint16_t>(h + 2, static_cast<std::uint16_t>(m_station));
        // In an IO datagram 464 record bytes give 470 here.
        storeLE<std::uint16_t>(h + 4, static_cast<std::uint16_t>(r + m_lengthExtra));
        storeLE<std::uint16_t>(h + 6, m_count);
        // The next put() then opens a new datagram.
        m_packet = nullptr;
    }

    DatagramList& m_out;
    std::int32_t m_station;
    std::uint16_t m_magic, m_trailer, m_lengthExtra;
    std::int32_t m_closeAbove;
    // Points at a buffer inside the list, or is null when nothing is pending. next() may move the
    // buffers when the list grows, so no other Packer may take from the same list while this one
    // has a datagram open.
    std::vector<std::uint8_t>* m_packet = nullptr;
    std::uint16_t m_count = 0;
};

// IoRecord of an analog point (kinds 0, 1, 2, 6): id, flags, float32 value, [alarm time].
template <class Record, class State>
void analogRecord(Packer& p, std::uint16_t kind, const Record& rec, const State& s)
{
    const bool alarm = (s.flags & kAlarmBit) != 0;
    p.put<std::uint16_t>(kind);
    // Payload without the 4 bytes of kind and size: 4 + 4 + 4 = 12, plus 4 for the alarm time.
    p.put<std::uint16_t>(alarm ? 16 : 12);
    p.put<std::int32_t>(rec.pointId);
    p.put<std::int32_t>(s.flags);
    p.put<float>(static_cast<float>(s.value));
    if (alarm)
        p.put<std::int32_t>(s.alarmTime);
    p.endRecord();
}

// IoRecord of a digital point with alarms (kinds 4, 7): id, flags, int16 value, [alarm time].
template <class Record, class State>
void digitalRecord(Packer& p, std::uint16_t kind, const Record& rec, const State& s)
{
    const bool alarm = (s.flags & kAlarmBit) != 0;
    p.put<std::uint16_t>(kind);
    // Two bytes less than the analog payload, since the value is an int16: 4 + 4 + 2 = 10, or 14
    // with the alarm time.
    p.put<std::uint16_t>(alarm ? 14 : 10);
    p.put<std::int32_t>(rec.pointId);
    p.put<std::int32_t>(s.flags);
    p.put<std::int16_t>(static_cast<std::int16_t>(s.value));
    if (alarm)
        p.put<std::int32_t>(s.alarmTime);
    p.endRecord();
}

// Kind-3 record of an AO point (16 bytes) and kind-5 record of a DO point (14 bytes).
void aoRecord(std::uint8_t* at, const AoPointRecord& rec, const AoPointState& s)
{
    // The caller's buffer must hold 16 bytes. No alarm time follows, even if the flags carry the
    // alarm bit.
    storeLE<std::uint16_t>(at, 3);
    storeLE<std::uint16_t>(at + 2, 12);
    storeLE<std::int32_t>(at + 4, rec.pointId);
    storeLE<std::int32_t>(at + 8, s.flags);
    storeLE<float>(at + 12, static_cast<float>(s.value));
}

void doRecord(std::uint8_t* at, const DoPointRecord& rec, const DoPointState& s)
{
    // Needs 14 bytes from the caller: 4 of kind and size, then 4 + 4 + 2 of payload.
    storeLE<std::uint16_t>(at, 5);
    storeLE<std::uint16_t>(at + 2, 10);
    storeLE<std::int32_t>(at + 4, rec.pointId);
    storeLE<std::int32_t>(at + 8, s.flags);
    storeLE<std::int16_t>(at + 12, static_cast<std::int16_t>(s.value));
}

// Records and states are parallel arrays joined by index. The loop is bounded by the records, so
// there must be at least as many states.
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
    // The monitoring pass tries every code from 0 up, so codes that are not accepted are turned
    // away before the switch, whose default says yes.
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
    ByteWriter w;
    for (std::int32_t v : {7657, station, 1, 0, 1, 2, 1, 1, 0, 1, 1215})
        w.i32(v);
    return w.take();
}

std::vector<std::uint8_t> controllerStatusPacket(std::int32_t station, const ControllerFlags& f)
{
    ByteWriter w;
    w.u16(2131);
    w.u16(20);
    w.i32(station);
    // Each flag is read once with load(), and any non-zero value is sent as 1.
    for (const auto* flag : {&f.run, &f.snapshotSaving, &f.snapshotLoading, &f.icSaving, &f.icLoading})
        w.u16(flag->load() != 0 ? 1 : 0);
    w.u16(2145);
    return w.take();
}

void buildIoPackets(ControllerTables& tables, const PointStatusEvaluator& ev, DatagramList& out)
{
    PointTables& pt = tables.points;
    Packer p(out, tables.settings.stationNumber, kIoMagic, kIoTrailer, 6, kIoCloseAbove);

    forEachPoint(pt.ai, [&](const auto& rec, auto& s) {
        // The order matters: the evaluator sees the state before it is packed and again once the
        // record is complete. AO, DO and TM points skip the first step.
        ev.beforeRecord(rec, s);
        analogRecord(p, 0, rec, s);
        PointStatusEvaluator::afterRecord(s);
    });
    forEachPoint(pt.rt, [&](const auto& rec, auto& s) {
        ev.beforeRecord(rec, s);
        analogRecord(p, 2, rec, s);
        PointStatusEvaluator::afterRecord(s);
    });
    forEachPoint(pt.tc, [&](const auto& rec, auto& s) {
        ev.beforeRecord(rec, s);
        analogRecord(p, 1, rec, s);
        PointStatusEvaluator::afterRecord(s);
    });
    forEachPoint(pt.ao, [&](const auto& rec, auto& s) {
        // Built in a local array because the exchange pass uses the same record layout for its
        // memory.
        std::uint8_t r[16];
        aoRecord(r, rec, s);
        p.putBytes(r);
        p.endRecord();
        PointStatusEvaluator::afterRecord(s);
    });
    forEachPoint(pt.di, [&](const auto& rec, auto& s) {
        ev.beforeRecord(rec, s);
        digitalRecord(p, 4, rec, s);
        PointStatusEvaluator::afterRecord(s);
    });
    forEachPoint(pt.dout, [&](const auto& rec, auto& s) {
        std::uint8_t r[14];
        doRecord(r, rec, s);
        p.putBytes(r);
        p.endRecord();
        PointStatusEvaluator::afterRecord(s);
    });
    // The smallest record so far is 14 bytes, so a limit of 2 closes whatever is pending and AM
    // starts in a new datagram.
    p.flush(2);

    forEachPoint(pt.am, [&](const auto& rec, auto& s) {
        ev.beforeRecord(rec, s);
        analogRecord(p, 6, rec, s);
        PointStatusEvaluator::afterRecord(s);
    });
    forEachPoint(pt.dm, [&](const auto& rec, auto& s) {
        ev.beforeRecord(rec, s);
        digitalRecord(p, 7, rec, s);
        PointStatusEvaluator::afterRecord(s);
    });
    forEachPoint(pt.tm, [&](const auto& rec, auto& s) {
        p.put<std::uint16_t>(8);
        p.put<std::uint16_t>(12);
        p.put<std::int32_t>(rec.pointId);
        p.put<std::int32_t>(s.flags);
        p.put<std::int32_t>(s.value);
        p.endRecord();
        PointStatusEvaluator::afterRecord(s);
    });
    BlockTables& b = tables.blocks;
    // Sent as the position in kFaceplateKinds, DEVICE being 0 and DSETPOINT 5, so reordering that
    // array changes the numbers on the wire.
    std::uint16_t faceplateKind = 0;
    for (TypeCode code : kFaceplateKinds) {
        for (std::int32_t i = 0; i < b.count(code); ++i) {
            p.put<std::uint16_t>(9);
            p.put<std::uint16_t>(12);
            p.put<std::uint16_t>(static_cast<std::uint16_t>(tables.settings.stationNumber));
            p.put<std::uint16_t>(faceplateKind);
            p.put<std::int32_t>(b.parameter(code, i).blockId());
            // The word at offset 0 for all six kinds; the monitoring pass asks the algorithm table
            // for the place instead.
            p.put<std::int32_t>(b.runtime(code, i).bytes().get<std::int32_t>(0));
            p.endRecord();
        }
        // Outside the inner loop, so a kind without blocks still uses up its number.
        ++faceplateKind;
    }
    p.flush(2);
}

void buildNexloPackets(ControllerTables& tables, std::span<std::uint8_t> memory, DatagramList& out, Log* log,
                       bool& overflowReported)
{
    PointTables& pt = tables.points;
    Packer p(out, tables.settings.stationNumber, kIoMagic, kIoTrailer, 6, kIoCloseAbove);
    // The first record goes behind the two int32 counts.
    std::size_t at = 8;
    std::int32_t aoIn = 0, doIn = 0;
    bool overflow = false;
    // Copies a record into the memory if it fits. After the first refusal all later ones are
    // refused too, even a shorter DO record, so the memory holds an unbroken run from the first AO
    // point on. With 40 bytes, 32 are left for records: two AO records fit, a third is refused,
    // and the counts become 2 and 0.
    auto keep = [&](const std::uint8_t* r, std::size_t n) {
        if (!overflow && memory.size() >= 8 && at + n <= memory.size()) {
            std::copy(r, r + n, memory.begin() + static_cast<std::ptrdiff_t>(at));
            at += n;
            return true;
        }
        overflow = true;
        return false;
    };
    // States are const here and the evaluator is not called, so this pass leaves the point status
    // alone.
    forEachPoint(pt.ao, [&](const auto& rec, const auto& s) {
        std::uint8_t r[16];
        aoRecord(r, rec, s);
        if (keep(r, sizeof r))
            ++aoIn;
        p.putBytes(r);
        p.endRecord();
    });
    forEachPoint(pt.dout, [&](const auto& rec, const auto& s) {
        std::uint8_t r[14];
        doRecord(r, rec, s);
        if (keep(r, sizeof r))
            ++doIn;
        p.putBytes(r);
        p.endRecord();
    });
    // The counts are known only now and cover just the records kept. A memory under 8 bytes is not
    // written at all.
    if (memory.size() >= 8) {
        storeLE<std::int32_t>(memory.data(), aoIn);
        storeLE<std::int32_t>(memory.data() + 4, doIn);
    }
    p.flush(4);
    if (overflow && !overflowReported) {
        // The caller keeps this flag between passes, so the message appears once; it is set even
        // without a log.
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
    Packer p(out, tables.settings.stationNumber, kBlockMonitorMagic, kBlockMonitorTrailer, 2, kBlockCloseAbove);
    for (std::int32_t code = 0; code < kTypeCodeCount; ++code) {
        if (b.count(code) < 1 || !monitored(code))
            continue;
        // Negative when the kind has no status word; the record then carries 0.
        const std::ptrdiff_t statusAt = algorithms.statusWordAt(code);
        for (std::int32_t i = 0; i < b.count(code); ++i) {
            ParameterRecord par = b.parameter(code, i);
            if (!tables.pages.watched(par.page()))
                continue;
            ValueRecord v = b.value(code, i);
            const ValueLayout& layout = par.kind().value;
            // The counts come from the block's parameters, so they are limited to the slots its
            // value layout has. The loops below then stay inside the value record, and a negative
            // count becomes 0.
            const int nA = std::clamp(par.analogOutputCount(), 0, layout.analogOutputSlots);
            const int nD = std::clamp(par.digitalOutputCount(), 0, layout.digitalOutputSlots);
            p.put<std::int32_t>(par.blockId());
            p.put<std::int32_t>(statusAt >= 0 ? b.runtime(code, i).bytes().get<std::int32_t>(static_cast<std::size_t>(statusAt)) : 0);
            p.put<std::uint16_t>(static_cast<std::uint16_t>(nA));
            for (int k = 0; k < nA; ++k)
                p.put<float>(static_cast<float>(v.analogOutput(k)));
            p.put<std::uint16_t>(static_cast<std::uint16_t>(nD));
            for (int k = 0; k < nD; ++k)
                p.put<std::uint16_t>(static_cast<std::uint16_t>(v.digitalOutput(k)));
            // A record takes 12 + 4 * nA + 2 * nD bytes: with two analog and three digital
            // outputs, 12 + 8 + 6 = 26.
            p.endRecord();
        }
    }
    p.flush(2);
}

} // namespace dcs::controller
