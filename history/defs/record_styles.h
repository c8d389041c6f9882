// The record styles of the history definitions: normal records, hour and day statistic records,
// recall groups with their items, and SOE trigger points. Each is a serializable object whose
// `Serialize` stores exactly its stored fields, in the order declared here, in both directions;
// members marked "not stored" are run-time only.
#pragma once

#include "history/defs/point_kinds.h"
#include "platform/archive/archive.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace dcs::history {

// One normal (sampled) record: an analog value written when it has moved beyond its dead band, a
// digital value when it changes.
class CNomalStyle : public CObject {
    DCS_DECLARE_SERIAL(CNomalStyle)
public:
    // The dead band a new record starts with: the editor's constructor uses 10.0, the recording
    // service's 0.01. Loaded records carry their stored value either way.
    static constexpr double kEditorDeadBand = 10.0;
    static constexpr double kRecorderDeadBand = 0.01;

    CNomalStyle() = default;
    explicit CNomalStyle(double deadBand) : m_dDeadBand(deadBand) {}
    void Serialize(CArchive& ar) override;

    std::optional<HistoryPointKind> kind() const { return historyKindFromCode(m_nType); }

    std::string m_strName;   // point name (tag)
    std::string m_strDesc;   // point description
    std::int32_t m_nType = 0; // point kind code (HistoryPointKind)
    // Dead band as a fraction of the range (1 % is 0.01); kept but meaningless for digital kinds.
    double m_dDeadBand = kEditorDeadBand;
};

// The fields shared by the hour and the day statistic records.
struct StatisticRecordFields {
    std::optional<HistoryPointKind> kind() const { return historyKindFromCode(m_nType); }
    std::optional<StatisticCode> statistic() const { return statisticCodeFromCode(m_nCalcType); }
    void exchange(CArchive& ar) { ar.ExchangeAll(m_strName, m_strDesc, m_nType, m_nCalcType); }

    std::string m_strName;
    std::string m_strDesc;
    std::int32_t m_nType = 0;     // point kind code (HistoryPointKind)
    std::int32_t m_nCalcType = 0; // statistic code (StatisticCode)
};

// One hour statistic record.
class CHourStyle : public CObject, public StatisticRecordFields {
    DCS_DECLARE_SERIAL(CHourStyle)
public:
    void Serialize(CArchive& ar) override { exchange(ar); }
};

// One day statistic record: the fields of an hour record under its own class name.
class CDayStyle : public CObject, public StatisticRecordFields {
    DCS_DECLARE_SERIAL(CDayStyle)
public:
    void Serialize(CArchive& ar) override { exchange(ar); }
};

// One recall item: a point sampled every `m_nInterval` seconds, `m_nBefore` samples kept before
// its group's trigger and `m_nAfter` after it.
class CMemGroup : public CObject {
    DCS_DECLARE_SERIAL(CMemGroup)
public:
    void Serialize(CArchive& ar) override;

    std::optional<HistoryPointKind> kind() const { return historyKindFromCode(m_nType); }

    std::string m_strName;
    std::string m_strDesc;
    std::int32_t m_nType = 0;     // point kind code (HistoryPointKind)
    std::int32_t m_nInterval = 0; // seconds between samples, 1 to 60
    std::int32_t m_nBefore = 0;   // samples before the trigger, 0 to 150
    std::int32_t m_nAfter = 0;    // samples after the trigger, 0 to 150
    std::int32_t m_nRunFlag = 0;  // not stored; 0 after construction and after loading
};

using CMemGroupList = CTypedObList<CMemGroup>;

// One recall group: up to eight trigger conditions and the items recorded around a trigger.
// Stored: the number, the description, the trigger count, then for each used trigger its name,
// description, kind and value, then the item list (nested in the same archive numbering).
class CMemStyle : public CObject {
    DCS_DECLARE_SERIAL(CMemStyle)
public:
    static constexpr int kMaxTriggers = 8;

    // The item list starts empty; it is never null. Copies of a group share their items.
    CMemStyle();
    // Loading refuses a trigger count outside 0 to 8 (the arrays hold eight).
    void Serialize(CArchive& ar) override;

    std::int32_t m_nGroup = 0; // group number, greater than 0, unique among the groups
    std::string m_strDesc;     // at most 20 characters
    std::int32_t m_nTrigCount = 0;
    std::array<std::string, kMaxTriggers> m_strTrigName;
    std::array<std::string, kMaxTriggers> m_strTrigDesc;
    std::array<std::int32_t, kMaxTriggers> m_nTrigType{};  // point kind codes (HistoryPointKind)
    std::array<std::int32_t, kMaxTriggers> m_nTrigValue{}; // the value that fires the group, 1 or 0
    std::shared_ptr<CMemGroupList> m_pItemList;            // the items, in the order they were added
    std::int32_t m_nRunFlag = 0;                           // not stored; 0 after construction and loading
};

// An SOE trigger point style. The definitions file keeps SOE points as plain names, so no file
// holds one; the class is registered so that an archive that does can be read.
class CSOEStyle : public CObject {
    DCS_DECLARE_SERIAL(CSOEStyle)
public:
    void Serialize(CArchive& ar) override { ar.ExchangeAll(m_strName, m_nValue); }

    std::string m_strName;
    std::int32_t m_nValue = 0;
};

using CNomalStyleList = CTypedObList<CNomalStyle>;
using CHourStyleList = CTypedObList<CHourStyle>;
using CDayStyleList = CTypedObList<CDayStyle>;
using CMemStyleList = CTypedObList<CMemStyle>;

// The six record style classes, schema 0; an archive read with it refuses every other class name.
const ClassRegistry& historyClassRegistry();

} // namespace dcs::history
