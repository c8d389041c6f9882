// The commands that a controller executes, one type per command code, with the fields that follow
// the frame header (offsets from the frame's first byte; int32 and float64, little-endian,
// unaligned). Codes that share a layout share a template. Every type lists its wire fields in
// order through fields(); a command frame (command_frame.h) carries exactly one of them.
//
// The parameter block of MSF depends on the block kind: the codec carries it as raw bytes (the
// rest of the frame), and the receiver checks its length against the kind's stored length.
#pragma once

#include "platform/bytes/bytes.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

namespace dcs::protocol {

enum class CommandCode {
    ACC, DRV, STR, STP, DSN, DIN, IRW, SNP,
    MSF, MSH, MSC, MSU, MDF,
    MDH, MDC, MDU, ACK, DAO, HDA, EAO, DDO, PDO, CDO,
    FAO, FSP, MAO, MSP, HAO, MDO, MDS,
};

// The three letters of a code, and the code of three letters (none for a code no controller knows).
std::string_view commandText(CommandCode code);
std::optional<CommandCode> commandCodeOf(std::string_view text);

// ACC: no fields, no effect.
struct ACC {
    static constexpr CommandCode kCode = CommandCode::ACC;
    static auto fields(auto&) { return std::tie(); }
    bool operator==(const ACC&) const = default;
};

// DRV: 11 mode (1 runs the blocks, any other value freezes them).
struct DRV {
    static constexpr CommandCode kCode = CommandCode::DRV;
    std::int32_t mode = 0;
    static auto fields(auto& s) { return std::tie(s.mode); }
    bool operator==(const DRV&) const = default;
};

// STR, STP: 11 diagram page whose monitoring starts or stops.
template <CommandCode C>
struct PageMonitorCommand {
    static constexpr CommandCode kCode = C;
    std::int32_t page = 0;
    static auto fields(auto& s) { return std::tie(s.page); }
    bool operator==(const PageMonitorCommand&) const = default;
};
using STR = PageMonitorCommand<CommandCode::STR>;
using STP = PageMonitorCommand<CommandCode::STP>;

// DSN, DIN: 11 selector (below 0 every snapshot or initial-condition file of the station, above 0
// the one of that state number, 0 none).
template <CommandCode C>
struct StateFileDeletion {
    static constexpr CommandCode kCode = C;
    std::int32_t selector = 0;
    static auto fields(auto& s) { return std::tie(s.selector); }
    bool operator==(const StateFileDeletion&) const = default;
};
using DSN = StateFileDeletion<CommandCode::DSN>;
using DIN = StateFileDeletion<CommandCode::DIN>;

// IRW, SNP: 11 direction (IRW 1 saves, SNP 0 saves; other values load), 15 state number.
template <CommandCode C>
struct StateFileCommand {
    static constexpr CommandCode kCode = C;
    std::int32_t direction = 0;
    std::int32_t stateNumber = 0;
    static auto fields(auto& s) { return std::tie(s.direction, s.stateNumber); }
    bool operator==(const StateFileCommand&) const = default;
};
using IRW = StateFileCommand<CommandCode::IRW>;
using SNP = StateFileCommand<CommandCode::SNP>;

// MSF: 11 type code, 15 block id, 19 to the end of the frame the `ParameterChangePayload` (the
// block's new kind part in stored form; its length depends on the kind). `payload` is a view into
// the decoded frame, or into the caller's bytes when encoding.
struct MSF {
    static constexpr CommandCode kCode = CommandCode::MSF;
    std::int32_t typeCode = 0;
    std::int32_t blockId = 0;
    ByteView payload;
    static auto fields(auto& s) { return std::tie(s.typeCode, s.blockId, s.payload); }
    friend bool operator==(const MSF& a, const MSF& b)
    {
        return a.typeCode == b.typeCode && a.blockId == b.blockId && std::ranges::equal(a.payload, b.payload);
    }
};

// MSH, MSU (`OutputCommandPayload`): 11 type code, 15 block id, 19 isDigital (0 analog output,
// any other value digital), 23 outputNumber (1-based among the outputs of that kind).
template <CommandCode C>
struct BlockOutputCommand {
    static constexpr CommandCode kCode = C;
    std::int32_t typeCode = 0;
    std::int32_t blockId = 0;
    std::int32_t isDigital = 0;
    std::int32_t outputNumber = 0;
    static auto fields(auto& s) { return std::tie(s.typeCode, s.blockId, s.isDigital, s.outputNumber); }
    bool operator==(const BlockOutputCommand&) const = default;
};
using MSH = BlockOutputCommand<CommandCode::MSH>;
using MSU = BlockOutputCommand<CommandCode::MSU>;

// MSC: as MSH, then 27 the forced value: float64 `analogValue` for an analog output, int32
// `digitalValue` for a digital one (the other member is neither written nor read).
struct MSC {
    static constexpr CommandCode kCode = CommandCode::MSC;
    std::int32_t typeCode = 0;
    std::int32_t blockId = 0;
    std::int32_t isDigital = 0;
    std::int32_t outputNumber = 0;
    double analogValue = 0;
    std::int32_t digitalValue = 0;
    static auto fields(auto& s) { return std::tie(s.typeCode, s.blockId, s.isDigital, s.outputNumber); }
    bool valueIsDigital() const { return isDigital != 0; }
    bool operator==(const MSC&) const = default;
};

// MDF: 11 point kind (database order 0..8), 15 pointId, 19 to the end of the frame the point
// entry's new fixed fields in stored form (a view, as MSF's payload).
struct MDF {
    static constexpr CommandCode kCode = CommandCode::MDF;
    std::int32_t pointKind = 0;
    std::int32_t pointId = 0;
    ByteView payload;
    static auto fields(auto& s) { return std::tie(s.pointKind, s.pointId, s.payload); }
    friend bool operator==(const MDF& a, const MDF& b)
    {
        return a.pointKind == b.pointKind && a.pointId == b.pointId && std::ranges::equal(a.payload, b.payload);
    }
};

// Point kinds of MDH, MDC, MDU and MDF, database order (ACK numbers TC 1 and RT 2 the other way).
enum class PointKindCode : std::int32_t { AI = 0, RT = 1, TC = 2, AO = 3, DI = 4, DO = 5, AM = 6, DM = 7, TM = 8 };

// MDH, MDU: 11 point kind (PointKindCode), 15 pointId.
template <CommandCode C>
struct PointCommand {
    static constexpr CommandCode kCode = C;
    std::int32_t pointKind = 0;
    std::int32_t pointId = 0;
    static auto fields(auto& s) { return std::tie(s.pointKind, s.pointId); }
    bool operator==(const PointCommand&) const = default;
};
using MDH = PointCommand<CommandCode::MDH>;
using MDU = PointCommand<CommandCode::MDU>;

// MDC: as MDH, then 19 the value: float64 `analogValue` for AI, RT, TC, AO, AM and TM points,
// int32 `digitalValue` for DI, DO and DM points. A point kind outside 0..8 has no value width:
// such a frame is refused, and encoding one throws std::invalid_argument.
struct MDC {
    static constexpr CommandCode kCode = CommandCode::MDC;
    std::int32_t pointKind = 0;
    std::int32_t pointId = 0;
    double analogValue = 0;
    std::int32_t digitalValue = 0;
    static auto fields(auto& s) { return std::tie(s.pointKind, s.pointId); }
    bool valueIsDigital() const
    {
        const auto k = static_cast<PointKindCode>(pointKind);
        return k == PointKindCode::DI || k == PointKindCode::DO || k == PointKindCode::DM;
    }
    bool operator==(const MDC&) const = default;
};

// One alarm acknowledgement: point kind (ACK numbering: 0 AI, 1 TC, 2 RT, 3 AO, ... 8 TM), point
// id, alarm index.
struct AckRecord {
    std::int32_t pointKind = 0;
    std::int32_t pointId = 0;
    std::int32_t alarmIndex = 0;
    bool operator==(const AckRecord&) const = default;
};

// ACK: 11 record count n (0 or more), 15 n records of 12 bytes.
struct ACK {
    static constexpr CommandCode kCode = CommandCode::ACK;
    std::vector<AckRecord> records;
    static auto fields(auto& s) { return std::tie(s.records); }
    bool operator==(const ACK&) const = default;
};

// The AO and DO commands carry an int32 at 11 that the controller does not read (`unused`, kept
// so that a frame encodes back to its own bytes), and the point id at 15.
// DAO: 19 float64 step, 27 float64 rate (units per second).
struct DAO {
    static constexpr CommandCode kCode = CommandCode::DAO;
    std::int32_t unused = 0;
    std::int32_t pointId = 0;
    double step = 0;
    double rate = 0;
    static auto fields(auto& s) { return std::tie(s.unused, s.pointId, s.step, s.rate); }
    bool operator==(const DAO&) const = default;
};

// HDA (stop the AO ramp), CDO (toggle the DO): the point id only.
template <CommandCode C>
struct OutputPointCommand {
    static constexpr CommandCode kCode = C;
    std::int32_t unused = 0;
    std::int32_t pointId = 0;
    static auto fields(auto& s) { return std::tie(s.unused, s.pointId); }
    bool operator==(const OutputPointCommand&) const = default;
};
using HDA = OutputPointCommand<CommandCode::HDA>;
using CDO = OutputPointCommand<CommandCode::CDO>;

// EAO: 19 float64 value of the AO point.
struct EAO {
    static constexpr CommandCode kCode = CommandCode::EAO;
    std::int32_t unused = 0;
    std::int32_t pointId = 0;
    double value = 0;
    static auto fields(auto& s) { return std::tie(s.unused, s.pointId, s.value); }
    bool operator==(const EAO&) const = default;
};

// DDO: 19 int32 requested state (above 0: 1, else 0).
struct DDO {
    static constexpr CommandCode kCode = CommandCode::DDO;
    std::int32_t unused = 0;
    std::int32_t pointId = 0;
    std::int32_t state = 0;
    static auto fields(auto& s) { return std::tie(s.unused, s.pointId, s.state); }
    bool operator==(const DDO&) const = default;
};

// PDO: 19 int32 pulse length in seconds.
struct PDO {
    static constexpr CommandCode kCode = CommandCode::PDO;
    std::int32_t unused = 0;
    std::int32_t pointId = 0;
    std::int32_t seconds = 0;
    static auto fields(auto& s) { return std::tie(s.unused, s.pointId, s.seconds); }
    bool operator==(const PDO&) const = default;
};

// Operator commands on control blocks: 11 `SelectorCode` (0 ANMS, 1 SETPOINT, 3 DGMS,
// 4 DSETPOINT, 5 DEVICE), 15 block id.

// FAO, FSP: 19 float64 value.
template <CommandCode C>
struct OperatorValueCommand {
    static constexpr CommandCode kCode = C;
    std::int32_t selector = 0;
    std::int32_t blockId = 0;
    double value = 0;
    static auto fields(auto& s) { return std::tie(s.selector, s.blockId, s.value); }
    bool operator==(const OperatorValueCommand&) const = default;
};
using FAO = OperatorValueCommand<CommandCode::FAO>;
using FSP = OperatorValueCommand<CommandCode::FSP>;

// MAO, MSP: 19 float64 step, 27 float64 rate (units per second).
template <CommandCode C>
struct OperatorStepCommand {
    static constexpr CommandCode kCode = C;
    std::int32_t selector = 0;
    std::int32_t blockId = 0;
    double step = 0;
    double rate = 0;
    static auto fields(auto& s) { return std::tie(s.selector, s.blockId, s.step, s.rate); }
    bool operator==(const OperatorStepCommand&) const = default;
};
using MAO = OperatorStepCommand<CommandCode::MAO>;
using MSP = OperatorStepCommand<CommandCode::MSP>;

// HAO: selector and block id only.
struct HAO {
    static constexpr CommandCode kCode = CommandCode::HAO;
    std::int32_t selector = 0;
    std::int32_t blockId = 0;
    static auto fields(auto& s) { return std::tie(s.selector, s.blockId); }
    bool operator==(const HAO&) const = default;
};

// MDO, MDS: 19 int32 value (MDS with selector 5: the DEVICE button, 0 manual, 1 auto, 2 open,
// 3 close, 4 stop, 5 acknowledge).
template <CommandCode C>
struct OperatorSwitchCommand {
    static constexpr CommandCode kCode = C;
    std::int32_t selector = 0;
    std::int32_t blockId = 0;
    std::int32_t value = 0;
    static auto fields(auto& s) { return std::tie(s.selector, s.blockId, s.value); }
    bool operator==(const OperatorSwitchCommand&) const = default;
};
using MDO = OperatorSwitchCommand<CommandCode::MDO>;
using MDS = OperatorSwitchCommand<CommandCode::MDS>;

// One alternative per code, in the order of CommandCode.
using Command = std::variant<ACC, DRV, STR, STP, DSN, DIN, IRW, SNP, MSF, MSH, MSC, MSU, MDF, MDH, MDC, MDU, ACK,
                             DAO, HDA, EAO, DDO, PDO, CDO, FAO, FSP, MAO, MSP, HAO, MDO, MDS>;

inline CommandCode commandCode(const Command& command) { return static_cast<CommandCode>(command.index()); }

} // namespace dcs::protocol
