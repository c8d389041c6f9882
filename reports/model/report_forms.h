// The report definitions: `CForm` and its eight kinds, with their stored fields in stored order and
// their defaults. Five kinds share one list of points (`ReportPointList`), three the fields of a
// day, month or year report (`PeriodFields`).
//
// Stored form (object archive, little-endian), every kind first the `CForm` fields:
//   int32 m_nKind, CString m_strFormName, CString m_strTemplate, int32 m_nStartRow, int32 m_nStartCol
// then, for the point-list kinds, int32 m_nPointCount, int32 m_nPointCapacity and per point: CString
// name, CString description, CString unit, int32 number, int32 kind; then the kind's own fields:
//   CReliefForm  m_nDataMode, m_nDataInterval, m_nAutoPrint, m_nShiftHours, m_nShiftStart, m_tDate,
//                m_nShiftNo, m_nPerRow
//   CDayForm, CMonthForm, CYearForm  m_nDataMode, m_nDataInterval, m_nAutoPrint, m_tDate, m_nPerRow
//   CCurrentForm m_nPerRow
//   CMemoryForm  m_nMemGroup, CString m_strMemGroup, m_tDate, m_nColumns
//   CSoeForm, CSystemForm  m_tDate, m_nPerRow
// A CTime is an int32 of seconds since 1970-01-01 00:00:00 UTC. All nine classes have schema 0.
#pragma once

#include "platform/archive/archive.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::reports {

// Report kind codes: also the index in the add-report list and the order in the report tree.
enum class ReportKind : std::int32_t { Shift = 0, Day = 1, Month = 2, Year = 3, Current = 4, Memory = 5, Soe = 6, System = 7 };

class IReportBuilder;
class CReliefForm;
class CDayForm;
class CMonthForm;
class CYearForm;
class CCurrentForm;
class CMemoryForm;
class CSoeForm;
class CSystemForm;

// What builds the reports: one operation per kind (the kinds' `BuildReport` hands their definition
// to it), so that the definitions know nothing of workbooks and sockets.
class IReportBuilder {
public:
    virtual ~IReportBuilder() = default;
    virtual void BuildReport(const CReliefForm&) {}
    virtual void BuildReport(const CDayForm&) {}
    virtual void BuildReport(const CMonthForm&) {}
    virtual void BuildReport(const CYearForm&) {}
    virtual void BuildReport(const CCurrentForm&) {}
    virtual void BuildReport(const CMemoryForm&) {}
    virtual void BuildReport(const CSoeForm&) {}
    virtual void BuildReport(const CSystemForm&) {}
};

class CForm : public CObject {
    DCS_DECLARE_SERIAL(CForm)
public:
    void Serialize(CArchive& ar) override;
    // Builds the report of this definition; the base does nothing.
    virtual void BuildReport(IReportBuilder&) const {}
    ReportKind kind() const { return static_cast<ReportKind>(m_nKind); }

    std::int32_t m_nKind = 0;
    std::string m_strFormName;
    std::string m_strTemplate; // title of the template in "\Project\Tabulo\Templates"
    std::int32_t m_nStartRow = 1;
    std::int32_t m_nStartCol = 1;
};

// The points of a shift, day, month, year or instant report: five parallel arrays of
// m_nPointCapacity slots, of which the first m_nPointCount hold points in the order added.
class ReportPointList {
public:
    // Slots a stored list may ask for: beyond it the file is not a report list.
    static constexpr std::int32_t kMaxPointCapacity = 100000;
    static constexpr std::int32_t kCapacityStep = 10;

    // Appends a point; the arrays grow by 10 slots when full.
    void AddPoint(std::string name, std::string desc, std::string unit, std::int32_t number, std::int32_t kind);
    // Removes the first point of that name; the later ones move down, the capacity stays.
    void RemovePoint(std::string_view name);

    std::int32_t m_nPointCount = 0;
    std::int32_t m_nPointCapacity = 0;
    std::vector<std::string> m_pPointName;
    std::vector<std::string> m_pPointDesc;
    std::vector<std::string> m_pPointUnit;
    std::vector<std::int32_t> m_pPointNo;
    std::vector<std::int32_t> m_pPointKind; // station list kind: 0 AI ... 8 TM; -1 in a free slot

protected:
    // The counts and the points. Loading checks them against the bytes left; a stored capacity
    // below the count is raised to the count, rounded up to 10.
    void SerializePoints(CArchive& ar);

private:
    void resize(std::int32_t capacity);
    void clearSlot(std::size_t i);
};

// The fields of the day, month and year reports, in stored order.
struct PeriodFields {
    std::int32_t m_nDataMode = 1;     // 0 one value at the end of the period, 1 values at equal steps
    std::int32_t m_nDataInterval = 1; // mode 1: hours (day), days (month), months (year)
    std::int32_t m_nAutoPrint = 1;    // 0 print automatically, 1 not
    CTime m_tDate;                    // the period of the report
    std::int32_t m_nPerRow = 2;       // points per sheet row in mode 0

    void exchange(CArchive& ar) { ar.ExchangeAll(m_nDataMode, m_nDataInterval, m_nAutoPrint, m_tDate, m_nPerRow); }
};

// The time a new definition takes as its date.
CTime creationTime();

// Shift report ("周期报表——值报").
class CReliefForm : public CForm, public ReportPointList {
    DCS_DECLARE_SERIAL(CReliefForm)
public:
    CReliefForm();
    void Serialize(CArchive& ar) override;
    void BuildReport(IReportBuilder& b) const override { b.BuildReport(*this); }

    std::int32_t m_nDataMode = 1;
    std::int32_t m_nDataInterval = 2;
    std::int32_t m_nAutoPrint = 1;
    std::int32_t m_nShiftHours = 6;
    std::int32_t m_nShiftStart = 0;
    CTime m_tDate;
    std::int32_t m_nShiftNo = 1;
    std::int32_t m_nPerRow = 2;
};

// Day report ("周期报表——日报").
class CDayForm : public CForm, public ReportPointList, public PeriodFields {
    DCS_DECLARE_SERIAL(CDayForm)
public:
    CDayForm();
    void Serialize(CArchive& ar) override;
    void BuildReport(IReportBuilder& b) const override { b.BuildReport(*this); }
};

// Month report ("周期报表——月报").
class CMonthForm : public CForm, public ReportPointList, public PeriodFields {
    DCS_DECLARE_SERIAL(CMonthForm)
public:
    CMonthForm();
    void Serialize(CArchive& ar) override;
    void BuildReport(IReportBuilder& b) const override { b.BuildReport(*this); }
};

// Year report ("周期报表——年报").
class CYearForm : public CForm, public ReportPointList, public PeriodFields {
    DCS_DECLARE_SERIAL(CYearForm)
public:
    CYearForm();
    void Serialize(CArchive& ar) override;
    void BuildReport(IReportBuilder& b) const override { b.BuildReport(*this); }
};

// Instant report ("即时报表").
class CCurrentForm : public CForm, public ReportPointList {
    DCS_DECLARE_SERIAL(CCurrentForm)
public:
    CCurrentForm();
    void Serialize(CArchive& ar) override;
    void BuildReport(IReportBuilder& b) const override { b.BuildReport(*this); }

    std::int32_t m_nPerRow = 2;
};

// Recall report ("追忆报表").
class CMemoryForm : public CForm {
    DCS_DECLARE_SERIAL(CMemoryForm)
public:
    CMemoryForm();
    void Serialize(CArchive& ar) override;
    void BuildReport(IReportBuilder& b) const override { b.BuildReport(*this); }

    std::int32_t m_nMemGroup = 0; // 0: none chosen
    std::string m_strMemGroup;
    CTime m_tDate;
    std::int32_t m_nColumns = 5;
};

// The fields of the SOE and the system-event reports.
struct EventReportFields {
    CTime m_tDate;
    std::int32_t m_nPerRow = 1;
    void exchange(CArchive& ar) { ar.ExchangeAll(m_tDate, m_nPerRow); }
};

// SOE report ("SOE报表").
class CSoeForm : public CForm, public EventReportFields {
    DCS_DECLARE_SERIAL(CSoeForm)
public:
    CSoeForm();
    void Serialize(CArchive& ar) override;
    void BuildReport(IReportBuilder& b) const override { b.BuildReport(*this); }
};

// System-event report ("系统事件报表").
class CSystemForm : public CForm, public EventReportFields {
    DCS_DECLARE_SERIAL(CSystemForm)
public:
    CSystemForm();
    void Serialize(CArchive& ar) override;
    void BuildReport(IReportBuilder& b) const override { b.BuildReport(*this); }
};

// The nine classes a report list may hold.
const ClassRegistry& reportClassRegistry();

// The label of a kind in the report tree and the add-report list.
std::string_view reportKindLabel(ReportKind kind);

// The number after the n-th point of a dotted text, as atoi reads it (0 without a digit): n times
// keep what follows the first "." (the text stays as it is when it has none), then read the
// decimal number at the start. ("12.345.6", 1) gives 345.
int GetStationNumber(std::string_view text, int n);

} // namespace dcs::reports
