// Serialized forms of the fault simulation records.
#include "diagram/online/failure_records.h"

#include "platform/text/text.h"

#include <algorithm>
#include <vector>

namespace dcs::diagram {

// Each `Serialize` both writes and reads its record, the archive's direction deciding which.
// Numbers go through the archive's exchange calls, the mode characters as single bytes, and texts
// through fixed fields, converted between UTF-8 in memory and GBK in the archive. The order of
// these calls is the stored layout, so both directions must keep to the same one.
DCS_IMPLEMENT_SERIAL(CFailureGroupObj, &CObject::classCRuntime, 0)
DCS_IMPLEMENT_SERIAL(CFailureObj, &CObject::classCRuntime, 0)

namespace {

// A text in a fixed field: its GBK bytes cut to leave room for the NUL (never inside a character),
// the rest of the field zero.
void writeField(CArchive& ar, const std::string& utf8, std::size_t size)
{
    std::string gbk = utf8ToGbk(utf8);
    std::size_t n = 0;
    while (n < gbk.size()) {
        const std::size_t w = static_cast<unsigned char>(gbk[n]) >= 0x81 && n + 1 < gbk.size() ? 2 : 1;
        // With size 50 at most 49 bytes fit: at n = 48 a two-byte character would make 50, so the
        // text ends at 48.
        if (n + w > size - 1)
            break;
        n += w;
    }
    std::vector<std::uint8_t> field(size, 0);
    std::copy_n(gbk.begin(), n, field.begin());
    ar.WriteBytes(field.data(), field.size());
}

std::string readField(CArchive& ar, std::size_t size)
{
    // The whole field is consumed whatever the text's length, so the next read starts at the right
    // place.
    std::vector<std::uint8_t> field(size);
    ar.ReadBytes(field.data(), field.size());
    const auto end = std::find(field.begin(), field.end(), 0);
    return gbkToUtf8(std::string(field.begin(), end));
}

void exchangeChar(CArchive& ar, char& c)
{
    if (ar.IsStoring())
        ar.WriteByte(static_cast<std::uint8_t>(c));
    else
        c = static_cast<char>(ar.ReadByte());
}

} // namespace

void CFailureGroupObj::Serialize(CArchive& ar)
{
    ar.ExchangeAll(m_id, m_number, m_faultCount);
    if (ar.IsStoring()) {
        writeField(ar, m_name, kNameBytes);
        writeField(ar, m_description, kDescriptionBytes);
    } else {
        m_name = readField(ar, kNameBytes);
        m_description = readField(ar, kDescriptionBytes);
    }
}

void CFailureObj::Serialize(CArchive& ar)
{
    ar.ExchangeAll(m_targetSequence, m_targetStation, m_targetPage);
    exchangeChar(ar, m_mode);
    exchangeChar(ar, m_conditionObject);
    exchangeChar(ar, m_comparison);
    // `m_outputPin` stands between the two ramp values, unlike the declaration order. Numbers and
    // characters take 51 bytes, the page entry 500.
    ar.ExchangeAll(m_rampInitial, m_outputPin, m_rampFinal, m_forcedValue, m_forcedValueInt, m_startTime, m_endTime,
                   m_groupId);
    if (ar.IsStoring())
        writeField(ar, m_pageEntry, kPageEntryBytes);
    else
        m_pageEntry = readField(ar, kPageEntryBytes);
}

const ClassRegistry& FailureClasses()
{
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        r.add(DCS_RUNTIME_CLASS(CFailureGroupObj));
        r.add(DCS_RUNTIME_CLASS(CFailureObj));
        return r;
    }();
    return registry;
}

} // namespace dcs::diagram
