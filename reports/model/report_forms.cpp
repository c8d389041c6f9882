// The report definitions' stored fields, defaults, point lists and class registry.
#include "reports/model/report_forms.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <ctime>

namespace dcs::reports {

// Stores and loads the report definitions and edits their point lists. A kind's Serialize goes
// through CForm, then the points where the kind has them, then its own fields; storing and loading
// share these calls, so their order is the file format. SerializePoints alone branches on the
// direction, because loading must check the counts before it sizes the arrays. A new kind has to
// be declared here, added to the class registry and given a label.
DCS_IMPLEMENT_SERIAL(CForm, &CObject::classCRuntime, 0)
DCS_IMPLEMENT_SERIAL(CReliefForm, &CForm::classCRuntime, 0)
DCS_IMPLEMENT_SERIAL(CDayForm, &CForm::classCRuntime, 0)
DCS_IMPLEMENT_SERIAL(CMonthForm, &CForm::classCRuntime, 0)
DCS_IMPLEMENT_SERIAL(CYearForm, &CForm::classCRuntime, 0)
DCS_IMPLEMENT_SERIAL(CCurrentForm, &CForm::classCRuntime, 0)
DCS_IMPLEMENT_SERIAL(CMemoryForm, &CForm::classCRuntime, 0)
DCS_IMPLEMENT_SERIAL(CSoeForm, &CForm::classCRuntime, 0)
DCS_IMPLEMENT_SERIAL(CSystemForm, &CForm::classCRuntime, 0)

void CForm::Serialize(CArchive& ar) { ar.ExchangeAll(m_nKind, m_strFormName, m_strTemplate, m_nStartRow, m_nStartCol); }

CTime creationTime() { return CTime{static_cast<std::int32_t>(std::time(nullptr))}; }

// ---- the point list

void ReportPointList::clearSlot(std::size_t i)
{
    m_pPointName[i].clear();
    m_pPointDesc[i].clear();
    m_pPointUnit[i].clear();
    m_pPointNo[i] = 0;
    m_pPointKind[i] = -1;
}

// Sizes the five arrays together, so that one index fits them all. New slots are cleared because a
// resized vector would leave their kind at 0, which means AI, instead of -1. The point count is
// not touched.
void ReportPointList::resize(std::int32_t capacity)
{
    const auto n = static_cast<std::size_t>(capacity);
    const std::size_t old = m_pPointName.size();
    m_pPointName.resize(n);
    m_pPointDesc.resize(n);
    m_pPointUnit.resize(n);
    m_pPointNo.resize(n);
    m_pPointKind.resize(n);
    for (std::size_t i = old; i < n; ++i)
        clearSlot(i);
    m_nPointCapacity = capacity;
}

void ReportPointList::AddPoint(std::string name, std::string desc, std::string unit, std::int32_t number,
                               std::int32_t kind)
{
    // The first point takes an empty list from 0 to 10 slots, the eleventh from 10 to 20. Names
    // are not compared, so the same one can be added twice.
    if (m_nPointCount >= m_nPointCapacity)
        resize(m_nPointCapacity + kCapacityStep);
    const auto i = static_cast<std::size_t>(m_nPointCount);
    m_pPointName[i] = std::move(name);
    m_pPointDesc[i] = std::move(desc);
    m_pPointUnit[i] = std::move(unit);
    m_pPointNo[i] = number;
    m_pPointKind[i] = kind;
    ++m_nPointCount;
}

void ReportPointList::RemovePoint(std::string_view name)
{
    const auto count = static_cast<std::size_t>(m_nPointCount);
    // The search ends at the count, since free slots hold empty names that an empty argument would
    // match. Without a hit i equals the count, and the return also keeps count - 1 from wrapping
    // in an empty list.
    const auto at = std::find(m_pPointName.begin(), m_pPointName.begin() + static_cast<std::ptrdiff_t>(count), name);
    const auto i = static_cast<std::size_t>(at - m_pPointName.begin());
    if (i >= count)
        return;
    for (std::size_t j = i; j + 1 < count; ++j) {
        m_pPointName[j] = std::move(m_pPointName[j + 1]);
        m_pPointDesc[j] = std::move(m_pPointDesc[j + 1]);
        m_pPointUnit[j] = std::move(m_pPointUnit[j + 1]);
        m_pPointNo[j] = m_pPointNo[j + 1];
        m_pPointKind[j] = m_pPointKind[j + 1];
    }
    // After the shift the last slot still holds its old number and kind. With three points and the
    // first removed, slots 1 and 2 move to 0 and 1, and slot 2 is cleared.
    clearSlot(count - 1);
    --m_nPointCount;
}

void ReportPointList::SerializePoints(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteInt(m_nPointCount);
        ar.WriteInt(m_nPointCapacity);
        for (std::size_t i = 0; i < static_cast<std::size_t>(m_nPointCount); ++i) {
            ar.WriteString(m_pPointName[i]);
            ar.WriteString(m_pPointDesc[i]);
            ar.WriteString(m_pPointUnit[i]);
            ar.WriteInt(m_pPointNo[i]);
            ar.WriteInt(m_pPointKind[i]);
        }
        return;
    }
    const std::size_t countAt = ar.offset();
    const std::int32_t count = ar.ReadInt();
    std::int32_t capacity = ar.ReadInt();
    // Negative counts are refused first, as the cast below would turn -1 into a huge number.
    if (count < 0)
        ar.FailAt(ArchiveError::Kind::BadCount, "point count " + std::to_string(count), countAt);
    // Three one-byte string lengths and two int32 at least per point.
    ar.CheckCount(static_cast<std::uint64_t>(count), 11);
    // Free slots have no bytes in the file, so the count check cannot bound the capacity; this
    // limit keeps a short file from asking for huge arrays.
    if (capacity > kMaxPointCapacity)
        ar.FailAt(ArchiveError::Kind::BadCount, "point capacity " + std::to_string(capacity), countAt + 4);
    // Count 23 with capacity 5 gives 32 / 10 * 10 = 30. A negative capacity is raised here too, as
    // the count is at least 0.
    if (capacity < count)
        capacity = (count + kCapacityStep - 1) / kCapacityStep * kCapacityStep;
    // Emptied first, so that resize finds no old slots and clears them all. The count stays 0
    // until the last point is read, so a read that throws leaves a list that counts as empty.
    m_nPointCount = 0;
    m_pPointName.clear();
    m_pPointDesc.clear();
    m_pPointUnit.clear();
    m_pPointNo.clear();
    m_pPointKind.clear();
    resize(capacity);
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        m_pPointName[i] = ar.ReadString();
        m_pPointDesc[i] = ar.ReadString();
        m_pPointUnit[i] = ar.ReadString();
        m_pPointNo[i] = ar.ReadInt();
        m_pPointKind[i] = ar.ReadInt();
    }
    m_nPointCount = count;
}

// ---- the kinds

CReliefForm::CReliefForm() : m_tDate(creationTime()) { m_nKind = static_cast<std::int32_t>(ReportKind::Shift); }

void CReliefForm::Serialize(CArchive& ar)
{
    CForm::Serialize(ar);
    SerializePoints(ar);
    ar.ExchangeAll(m_nDataMode, m_nDataInterval, m_nAutoPrint, m_nShiftHours, m_nShiftStart, m_tDate, m_nShiftNo,
                   m_nPerRow);
}

CDayForm::CDayForm()
{
    m_nKind = static_cast<std::int32_t>(ReportKind::Day);
    // Replaces the 1 from PeriodFields, which month and year reports keep. A base's member cannot
    // stand in the initialiser list, hence the assignment.
    m_nDataInterval = 2;
    m_tDate = creationTime();
}

CMonthForm::CMonthForm()
{
    m_nKind = static_cast<std::int32_t>(ReportKind::Month);
    m_tDate = creationTime();
}

CYearForm::CYearForm()
{
    m_nKind = static_cast<std::int32_t>(ReportKind::Year);
    m_tDate = creationTime();
}

void CDayForm::Serialize(CArchive& ar)
{
    CForm::Serialize(ar);
    SerializePoints(ar);
    exchange(ar);
}

void CMonthForm::Serialize(CArchive& ar)
{
    CForm::Serialize(ar);
    SerializePoints(ar);
    exchange(ar);
}

void CYearForm::Serialize(CArchive& ar)
{
    CForm::Serialize(ar);
    SerializePoints(ar);
    exchange(ar);
}

CCurrentForm::CCurrentForm() { m_nKind = static_cast<std::int32_t>(ReportKind::Current); }

void CCurrentForm::Serialize(CArchive& ar)
{
    CForm::Serialize(ar);
    SerializePoints(ar);
    ar.Exchange(m_nPerRow);
}

CMemoryForm::CMemoryForm() : m_tDate(creationTime()) { m_nKind = static_cast<std::int32_t>(ReportKind::Memory); }

void CMemoryForm::Serialize(CArchive& ar)
{
    CForm::Serialize(ar);
    ar.ExchangeAll(m_nMemGroup, m_strMemGroup, m_tDate, m_nColumns);
}

CSoeForm::CSoeForm()
{
    m_nKind = static_cast<std::int32_t>(ReportKind::Soe);
    m_tDate = creationTime();
}

void CSoeForm::Serialize(CArchive& ar)
{
    CForm::Serialize(ar);
    exchange(ar);
}

CSystemForm::CSystemForm()
{
    m_nKind = static_cast<std::int32_t>(ReportKind::System);
    m_tDate = creationTime();
}

void CSystemForm::Serialize(CArchive& ar)
{
    CForm::Serialize(ar);
    exchange(ar);
}

// ---- registry, labels, station numbers

const ClassRegistry& reportClassRegistry()
{
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        for (const CRuntimeClass* c :
             {DCS_RUNTIME_CLASS(CForm), DCS_RUNTIME_CLASS(CReliefForm), DCS_RUNTIME_CLASS(CDayForm),
              DCS_RUNTIME_CLASS(CMonthForm), DCS_RUNTIME_CLASS(CYearForm), DCS_RUNTIME_CLASS(CCurrentForm),
              DCS_RUNTIME_CLASS(CMemoryForm), DCS_RUNTIME_CLASS(CSoeForm), DCS_RUNTIME_CLASS(CSystemForm)})
            r.add(c);
        return r;
    }();
    return registry;
}

std::string_view reportKindLabel(ReportKind kind)
{
    switch (kind) {
    case ReportKind::Shift: return "周期报表——值报";
    case ReportKind::Day: return "周期报表——日报";
    case ReportKind::Month: return "周期报表——月报";
    case ReportKind::Year: return "周期报表——年报";
    case ReportKind::Current: return "即时报表";
    case ReportKind::Memory: return "追忆报表";
    case ReportKind::Soe: return "SOE报表";
    case ReportKind::System: return "系统事件报表";
    }
    // kind() casts the stored number unchecked, so a value outside 0 to 7 can arrive here and gets
    // an empty label.
    return {};
}

int GetStationNumber(std::string_view text, int n)
{
    // Stops early when the dots run out: ("12.345", 5) reads 345, the same as with n = 1.
    for (int i = 0; i < n; ++i) {
        const auto dot = text.find('.');
        if (dot == std::string_view::npos)
            break;
        text.remove_prefix(dot + 1);
    }
    // atoi: leading white space, an optional sign, the digits (kept within int).
    std::size_t at = 0;
    // isspace needs the value of an unsigned char; a byte of a Chinese character can be negative
    // as a plain char.
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    long long value = 0;
    // Capped at each digit, so a long row of digits cannot overflow. The cap is INT_MAX + 1 to let
    // -2147483648 through; a positive 2147483648 becomes INT_MAX in the clamp below.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min<long long>(value * 10 + (text[at] - '0'), static_cast<long long>(INT_MAX) + 1);
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace dcs::reports
