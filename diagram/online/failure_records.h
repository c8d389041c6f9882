// The fault simulation records: fault groups (`CFailureGroupObj`) and simulated faults on block
// outputs (`CFailureObj`), with their serialized forms (little-endian, no padding: 562 and 551
// bytes; the texts as NUL-terminated GBK in fixed fields). They live only in the open program: the
// diagram file does not hold them and no controller gets them.
#pragma once

#include "platform/archive/archive.h"

#include <cstdint>
#include <string>

namespace dcs::diagram {

class CFailureGroupObj : public CObject {
    DCS_DECLARE_SERIAL(CFailureGroupObj)
public:
    static constexpr std::size_t kNameBytes = 50;
    static constexpr std::size_t kDescriptionBytes = 500;
    static constexpr std::size_t kStoredSize = 562;

    void Serialize(CArchive& ar) override;

    std::int32_t m_id = -1;      // the key by which faults name their group
    std::int32_t m_number = -1;  // 1 once defined
    std::string m_name;          // at most 49 bytes stored
    std::string m_description;   // at most 499 bytes stored
    std::int32_t m_faultCount = 0; // "组内故障模块数目"
};

class CFailureObj : public CObject {
    DCS_DECLARE_SERIAL(CFailureObj)
public:
    static constexpr std::size_t kPageEntryBytes = 500;
    static constexpr std::size_t kStoredSize = 551;

    void Serialize(CArchive& ar) override;

    std::int32_t m_targetSequence = -1; // the faulted block's sequence number
    std::int16_t m_targetStation = -1;
    std::int16_t m_targetPage = -1;
    std::int16_t m_groupId = -1;        // m_id of its group
    std::string m_pageEntry;            // the page-list entry of the block's page when defined
    std::int16_t m_outputPin = -1;      // 1-based over all outputs, analog first
    char m_mode = 'n';                  // 'd' direct, 's' ramp, 'c' conditional
    char m_conditionObject = 'n';       // 'i' input pin, 'o' output pin, 'v' database point
    char m_comparison = 'n';            // '0', '1', '>', 'B' (>=), '=', 'S' (<=), '<'
    std::int16_t m_conditionPort = 0;   // +i input i, -j output j (not stored)
    int m_pointKind = 0;                // 0 AI, 1 TC, 2 RT, 3 AO, 4 DI, 5 DO, 6 AM, 7 DM, 8 TM (not stored)
    std::int32_t m_pointNumber = 0;     // (not stored)
    double m_rampInitial = 0;           // "渐变初值"
    double m_rampFinal = 0;             // "渐变终值"
    double m_forcedValue = 0;           // "强制值"
    std::int32_t m_forcedValueInt = 0;  // m_forcedValue truncated toward zero
    std::int32_t m_startTime = -1;      // "投入时间"
    std::int32_t m_endTime = -1;        // "终止时间"
};

// The registry of the two classes, for archives that hold them.
const ClassRegistry& FailureClasses();

} // namespace dcs::diagram
