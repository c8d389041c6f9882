// Applying monitoring records to the blocks of the document.
#include "diagram/online/monitor_decoding.h"

#include "runfile/type_codes.h"

#include <algorithm>
#include <unordered_map>

namespace dcs::diagram {

namespace {

using runfile::TypeCode;
using runfile::code;

// The outputs whose states a kind reports: first..last, the first of them on bits 16 and 17.
struct ReportedOutputs {
    int first = 1;
    int last = 0;
};

ReportedOutputs reportedOutputs(int typeCode, int values)
{
    // The upper bound is the number of values in the record, so 14 values report outputs 7 to 14,
    // and bits 16 and 17 belong to output 7 instead of output 1.
    if (typeCode == code(TypeCode::STEPCTL))
        return {7, values};
    if (typeCode == code(TypeCode::DEVICE) || typeCode == code(TypeCode::DEVICEEX))
        return {1, 3};
    if (typeCode == code(TypeCode::EDEVICE))
        return {1, 4};
    return {1, values};
}

// The range is tested before the shift, because shifting a 32-bit word by 32 or more is undefined.
// Bits outside the word read as clear.
bool bitSet(std::uint32_t word, int bit) { return bit >= 0 && bit < 32 && ((word >> bit) & 1u) != 0; }

} // namespace

void ApplyOutputStates(CQvObj& block, std::uint32_t stateWord, int analogValues, int digitalValues)
{
    const ReportedOutputs r = reportedOutputs(block.m_typeCode, analogValues + digitalValues);
    const int last = std::min(r.last, static_cast<int>(block.m_outputStates.size()));
    for (int k = r.first; k <= last; ++k) {
        // Counted from the first reported output: for STEPCTL, output 8 has its held bit at 16 + 2
        // * (8 - 7) = 18 and its forced bit at 19, so a word with only bit 19 set gives it state
        // 1.
        const int held = 16 + 2 * (k - r.first);
        const bool h = bitSet(stateWord, held), f = bitSet(stateWord, held + 1);
        int& state = block.m_outputStates[static_cast<std::size_t>(k - 1)];
        if (!h && !f)
            state = 0;
        else if (f && !h)
            state = 1;
        else if (h && !f)
            state = 2;
    }
}

int ApplyMonitorPackets(CDovoDoc& doc, std::span<const protocol::BlockMonitorPacket> packets)
{
    std::unordered_map<int, CQvObj*> blocks;
    for (const auto& obj : doc.Objects())
        if (obj && obj->IsBlock())
            blocks.emplace(obj->rectCount, obj.get());
    int applied = 0;
    for (const auto& packet : packets) {
        // Another station's blocks share the sequence numbers: its datagrams are not the diagram's.
        if (packet.station != doc.m_station)
            continue;
        for (const auto& rec : packet.records) {
            const auto it = blocks.find(rec.blockId);
            if (it == blocks.end())
                continue;
            CQvObj& block = *it->second;
            const int a = static_cast<int>(rec.analogOutputs.size());
            const int d = static_cast<int>(rec.digitalOutputs.size());
            // The counts come from the record and not from the block, so the outputs reported
            // follow what the station sent.
            ApplyOutputStates(block, rec.statusWord, a, d);
            const std::size_t na = std::min(rec.analogOutputs.size(), block.m_aoValues.size());
            for (std::size_t i = 0; i < na; ++i)
                block.m_aoValues[i] = rec.analogOutputs[i];
            const std::size_t nd = std::min(rec.digitalOutputs.size(), block.m_doValues.size());
            // The detour through a signed 16-bit type keeps the sign: a raw word of 65535 is
            // stored as -1.
            for (std::size_t i = 0; i < nd; ++i)
                block.m_doValues[i] = static_cast<std::int16_t>(rec.digitalOutputs[i]);
            // FeedPageInputs copies this flag to the page inputs fed by the block, so clearing it
            // here makes them current as well.
            block.m_outputsStale = false;
            doc.SetChanged(1);
            ++applied;
        }
    }
    return applied;
}

} // namespace dcs::diagram
