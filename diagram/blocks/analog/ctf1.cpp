/*
 * Moves the parameters of the CTF1 block between its members and three layouts: the stored record,
 * the run record and the online parameter data. The stored record keeps the coefficient texts as
 * typed, while the other two carry them as counted number lists, from which the run reader builds
 * the texts again. The normalised arrays travel beside the lists and are not recomputed on
 * reading.
 */
#include "diagram/blocks/analog/ctf1.h"
#include "diagram/blocks/analog/ctf_face.h"

#include <algorithm>
#include <string>

namespace dcs::diagram {

DCS_IMPLEMENT_BLOCK(CCtf1)

namespace {

// Writes the count and then the whole value array, used or not, so a list takes the same room
// whatever its count. readList relies on this and reads all values before it looks at the count.
void writeList(CArchive& ar, const std::string& text)
{
    CoefficientList list = ReadCoefficientList(text);
    ar.WriteInt(list.count);
    for (double v : list.values)
        ar.WriteDouble(v);
}

CoefficientList readList(CArchive& ar)
{
    // Taken before the count is read, so that a failure points at the start of the list and not
    // behind it.
    const std::size_t at = ar.offset();
    CoefficientList list;
    list.count = ar.ReadInt();
    for (double& v : list.values)
        v = ar.ReadDouble();
    // The count later sets the length of a span over the values, so one outside 0 to the array
    // size would reach past them.
    if (list.count < 0 || list.count > kCtf1ArraySize)
        ar.FailAt(ArchiveError::Kind::BadValue,
                  "coefficient list of " + std::to_string(list.count) + " numbers (at most 20)", at);
    return list;
}

} // namespace

CCtf1::CCtf1(const CRect& rect) : CAnalogBlock(rect)
{
    InitBlock(runfile::TypeCode::CTF1, 2);
    m_kindName = "连续传递函数(一)";
}

bool CCtf1::ApplyCoefficientLists(const Ctf1Lists& lists)
{
    return NormaliseTransferFunction(lists.denominator, lists.numerator, m_order, m_denominator, m_numerator,
                              m_feedthrough);
}

void CCtf1::ExchangeParams(CArchive& ar)
{
    ar.Exchange(m_initialOutput);
    ExchangeWord(ar, m_order);
    for (double& v : m_denominator)
        ar.Exchange(v);
    for (double& v : m_numerator)
        ar.Exchange(v);
    // The gain stands behind the arrays here but comes first in the run record.
    ar.ExchangeAll(m_gain, m_feedthrough, m_denominatorText, m_numeratorText);
}

void CCtf1::WriteRunParams(CArchive& ar)
{
    // ReadRunParams takes the fields in exactly this order; a change here needs the same change
    // there.
    ar.WriteDouble(m_gain);
    for (double v : m_denominator)
        ar.WriteDouble(v);
    for (double v : m_numerator)
        ar.WriteDouble(v);
    ar.WriteDouble(m_initialOutput);
    ar.WriteDouble(m_feedthrough);
    ar.WriteInt(m_order);
    writeList(ar, m_denominatorText);
    writeList(ar, m_numeratorText);
}

void CCtf1::ReadRunParams(CArchive& ar)
{
    // Everything is read and checked before the block takes any of it.
    const double gain = ar.ReadDouble();
    Ctf1Array den, num;
    for (double& v : den)
        v = ar.ReadDouble();
    for (double& v : num)
        v = ar.ReadDouble();
    const double initialOutput = ar.ReadDouble();
    const double feedthrough = ar.ReadDouble();
    const int order = ar.ReadInt();
    const CoefficientList denList = readList(ar);
    const CoefficientList numList = readList(ar);

    m_gain = gain;
    m_denominator = den;
    m_numerator = num;
    m_initialOutput = initialOutput;
    m_feedthrough = feedthrough;
    m_order = order;
    // Only the counted numbers go into the text: with a count of 2, the first two values are used
    // and the rest of the array is dropped.
    m_denominatorText = CoefficientListText(std::span(denList.values).first(static_cast<std::size_t>(denList.count)));
    m_numeratorText = CoefficientListText(std::span(numList.values).first(static_cast<std::size_t>(numList.count)));
}

void CCtf1::WriteOnlineParams(CArchive& ar) const
{
    ar.WriteDouble(m_gain);
    // Denominator and numerator entries in pairs, as the controller's parameter change reads them.
    for (int i = 0; i < kCtf1ArraySize; ++i) {
        ar.WriteDouble(m_denominator[i]);
        ar.WriteDouble(m_numerator[i]);
    }
    ar.WriteDouble(m_initialOutput);
    ar.WriteDouble(m_feedthrough);
    ar.WriteInt(m_order);
    writeList(ar, m_denominatorText);
    writeList(ar, m_numeratorText);
}

void CCtf1::CopyParamsTo(CQvRect& to) const
{
    // The cast is unchecked, so the target must really be a CCtf1.
    auto& copy = static_cast<CCtf1&>(to);
    copy.m_initialOutput = m_initialOutput;
    copy.m_gain = m_gain;
    copy.m_order = m_order;
    copy.m_feedthrough = m_feedthrough;
    copy.m_denominatorText = m_denominatorText;
    copy.m_numeratorText = m_numeratorText;
    // Entries 0 to order - 1; an order read from a damaged file never reaches past the arrays.
    const int n = std::clamp(m_order, 0, kCtf1ArraySize);
    // With order 2, entries 0 and 1 are copied; from entry 2 on the target keeps its own values.
    std::copy_n(m_denominator.begin(), n, copy.m_denominator.begin());
    std::copy_n(m_numerator.begin(), n, copy.m_numerator.begin());
}

void CCtf1::Draw(DrawContext& dc, const IDiagramView* view)
{
    CQvRect::Draw(dc, view);
    DrawCtf1Face(dc, *this, m_denominatorText, m_numeratorText, m_gain);
}

} // namespace dcs::diagram
