// The run records of the point terminals (ANIN .. IOTM), the station connectors (NETAI .. NETDO),
// the page connectors (PAGEAI .. PAGEDO) and the return points (LDI, LDO, RETURNAI, RETURNAO).
#pragma once

#include "runfile/constants_records.h"

#include <array>
#include <cstdint>

namespace dcs::runfile {

// ANIN: reads an AI, RT or TC point.
struct AninRecord {
    RunRecordHead head;
    std::int32_t pointNumber = 0;
    std::int32_t pointList = 0; // 0 AI, 1 RT, 2 TC; other values read no point

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("pointNumber", s.pointNumber); f("pointList", s.pointList);
    }
};
DCS_FILE_AT(AninRecord::pointNumber, 192); DCS_FILE_AT(AninRecord::pointList, 196);
static_assert(packedSizeOf<AninRecord>() == 200);

// ANOP, IOAM, IOTM: write their input into an AO, AM or TM point.
struct AnalogTerminalRecord {
    RunRecordHead head;
    std::array<double, 1> aiConstants{};
    std::int32_t pointNumber = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("aiConstants", s.aiConstants); f("pointNumber", s.pointNumber);
    }
};
DCS_FILE_AT(AnalogTerminalRecord::pointNumber, 200);
static_assert(packedSizeOf<AnalogTerminalRecord>() == 204);
using AnopRecord = AnalogTerminalRecord;
using IoamRecord = AnalogTerminalRecord;
using IotmRecord = AnalogTerminalRecord;

// DGIN: reads a DI point.
struct DginRecord {
    RunRecordHead head;
    std::int32_t pointNumber = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("pointNumber", s.pointNumber);
    }
};
DCS_FILE_AT(DginRecord::pointNumber, 192);
static_assert(packedSizeOf<DginRecord>() == 196);

// DGOP, IODM: write their input into a DO or DM point.
struct DigitalTerminalRecord {
    RunRecordHead head;
    std::array<std::int32_t, 1> diConstants{};
    std::int32_t pointNumber = 0;

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("diConstants", s.diConstants); f("pointNumber", s.pointNumber);
    }
};
DCS_FILE_AT(DigitalTerminalRecord::pointNumber, 196);
static_assert(packedSizeOf<DigitalTerminalRecord>() == 200);
using DgopRecord = DigitalTerminalRecord;
using IodmRecord = DigitalTerminalRecord;

// NETAI, NETDI: the value of a NETAO or NETDO block of another station.
struct NetInputRecord {
    RunRecordHead head;
    std::int32_t peerStation = 0;
    std::int32_t peerBlock = 0; // block id of the output connector in the sending station

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("peerStation", s.peerStation); f("peerBlock", s.peerBlock);
    }
};
DCS_FILE_AT(NetInputRecord::peerStation, 192); DCS_FILE_AT(NetInputRecord::peerBlock, 196);
static_assert(packedSizeOf<NetInputRecord>() == 200);
using NetAiRecord = NetInputRecord;
using NetDiRecord = NetInputRecord;

using NetAoRecord = AnalogConstantsRecord<1>;
using NetDoRecord = DigitalConstantsRecord<1>;
static_assert(packedSizeOf<NetAoRecord>() == 200 && packedSizeOf<NetDoRecord>() == 196);

// Page connectors: an input end has no input, an output end its one input.
using PageAiRecord = HeadOnlyRecord;
using PageAoRecord = AnalogConstantsRecord<1>;
using PageDiRecord = HeadOnlyRecord;
using PageDoRecord = DigitalConstantsRecord<1>;

// LDI, RETURNAI: the input ends of the return points.
struct ReturnInputRecord {
    RunRecordHead head;
    std::int32_t partnerPage = 0;  // not read by the controller
    std::int32_t partnerBlock = 0; // not read by the controller
    std::int32_t returnSource = 0; // block id of the output end whose value this block reads

    template <class S, class F>
    static constexpr void visit(S& s, F&& f)
    {
        f("head", s.head); f("partnerPage", s.partnerPage); f("partnerBlock", s.partnerBlock);
        f("returnSource", s.returnSource);
    }
};
DCS_FILE_AT(ReturnInputRecord::returnSource, 200);
static_assert(packedSizeOf<ReturnInputRecord>() == 204);
using LdiRecord = ReturnInputRecord;
using ReturnAiRecord = ReturnInputRecord;

using LdoRecord = DigitalConstantsRecord<1>;
using ReturnAoRecord = AnalogConstantsRecord<1>;

} // namespace dcs::runfile
