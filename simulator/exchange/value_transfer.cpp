// Copying values between the simulator host's areas and the link tables.
#include "simulator/exchange/value_transfer.h"

#include "platform/shm/shared_cell.h"

#include <cmath>
#include <limits>

namespace dcs::simulator {

namespace {

// Copies process values between the host's byte areas and the atomics of the link entries, one
// direction per function. WriteOutputValues takes each linked AO and DO value out to an area, and
// ReadInputValues fills the AI, RT, TC and DI entries from the areas. Both choose the area by the
// sim type, then test the index with hasAnalog or hasDigital before touching a cell. That order
// matters, because slot casts without a check and would turn -1 into a huge position. An item that
// is passed over leaves its target at the earlier value.
std::size_t slot(std::int32_t index) { return static_cast<std::size_t>(index); }

// The area is counted in bytes, so the division gives the number of whole doubles: 20 bytes hold
// 2, which admits indexes 0 and 1 and leaves the tail out.
bool hasAnalog(SimulatorValues v, std::int32_t index)
{
    return index >= 0 && slot(index) < v.analog.size() / sizeof(double);
}
bool hasDigital(SimulatorValues v, std::int32_t index) { return index >= 0 && slot(index) < v.digital.size(); }

// The host writes its areas while the exchange reads them: each value is one whole access.
double analogAt(SimulatorValues v, std::int32_t index) { return loadSharedCell<double>(v.analog, slot(index)); }
void setAnalog(SimulatorValues v, std::int32_t index, double d) { storeSharedCell(v.analog, slot(index), d); }
std::int8_t digitalAt(SimulatorValues v, std::int32_t index)
{
    // The stored byte is taken as signed, so 0xFF comes back as -1 and 0x80 as -128.
    return static_cast<std::int8_t>(loadSharedCell<std::uint8_t>(v.digital, slot(index)));
}
void setDigital(SimulatorValues v, std::int32_t index, std::uint8_t d) { storeSharedCell(v.digital, slot(index), d); }

} // namespace

void WriteOutputValues(const OutputRelations& outputs, SimulatorValues values)
{
    for (const CRelationshipItem& r : outputs.ao) {
        if (!r.m_pLink)
            continue;
        // Relaxed order yields a whole value but no order between entries, so one pass may mix
        // older and newer values.
        const double v = r.m_pLink->m_dValue.load(std::memory_order_relaxed);
        // Both types are tested by name, so an item of another type writes nothing. For a digital
        // point -0.5 gives 1 and 0.05 gives 0; NaN fails the comparison and gives 0.
        if (r.m_cSimType == kSimAnalog && hasAnalog(values, r.m_nSimIndex))
            setAnalog(values, r.m_nSimIndex, v);
        else if (r.m_cSimType == kSimDigital && hasDigital(values, r.m_nSimIndex))
            setDigital(values, r.m_nSimIndex, std::fabs(v) >= 0.1 ? 1 : 0);
    }
    for (const CRelationshipItem& r : outputs.dout) {
        if (!r.m_pLink)
            continue;
        const std::int32_t v = r.m_pLink->m_nValue.load(std::memory_order_relaxed);
        // A digital point keeps only the low byte: 256 is stored as 0, and -1 as 255.
        if (r.m_cSimType == kSimAnalog && hasAnalog(values, r.m_nSimIndex))
            setAnalog(values, r.m_nSimIndex, static_cast<double>(v));
        else if (r.m_cSimType == kSimDigital && hasDigital(values, r.m_nSimIndex))
            setDigital(values, r.m_nSimIndex, static_cast<std::uint8_t>(v & 0xFF));
    }
}

void ReadInputValues(LinkTables& links, SimulatorValues values)
{
    for (const LinkKind k : {LinkAI, LinkRT, LinkTC}) {
        LinkTable& t = links.table(k);
        for (std::int32_t i = 0; i < t.count(); ++i) {
            LinkEntry& e = t[i];
            // Here every type other than kSimAnalog counts as digital, unlike in
            // WriteOutputValues.
            if (e.m_cSimType == kSimAnalog && hasAnalog(values, e.m_nSimIndex))
                e.m_dValue.store(analogAt(values, e.m_nSimIndex), std::memory_order_relaxed);
            else if (e.m_cSimType != kSimAnalog && hasDigital(values, e.m_nSimIndex))
                e.m_dValue.store(digitalAt(values, e.m_nSimIndex), std::memory_order_relaxed);
        }
    }
    LinkTable& di = links.table(LinkDI);
    for (std::int32_t i = 0; i < di.count(); ++i) {
        LinkEntry& e = di[i];
        if (e.m_cSimType == kSimAnalog && hasAnalog(values, e.m_nSimIndex)) {
            const double a = std::trunc(analogAt(values, e.m_nSimIndex));
            // Values beyond the integer range (and NaN) are held at its ends.
            using Limits = std::numeric_limits<std::int32_t>;
            // NaN fails both range comparisons and the last test, so it keeps this 0.
            std::int32_t n = 0;
            // The range is tested before the cast, since converting a double that does not fit is
            // undefined: 3e9 becomes 2147483647, while -2.7, already cut to -2, is cast as it is.
            if (a >= static_cast<double>(Limits::max()))
                n = Limits::max();
            else if (a <= static_cast<double>(Limits::min()))
                n = Limits::min();
            else if (!std::isnan(a))
                n = static_cast<std::int32_t>(a);
            e.m_nValue.store(n, std::memory_order_relaxed);
        } else if (e.m_cSimType != kSimAnalog && hasDigital(values, e.m_nSimIndex)) {
            e.m_nValue.store(digitalAt(values, e.m_nSimIndex), std::memory_order_relaxed);
        }
    }
}

} // namespace dcs::simulator
