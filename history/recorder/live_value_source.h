// Where the recorder takes the live values from: the eight point sections "SharedMapping1" (AI)
// to "SharedMapping8" (DM) ("SharedMapping9", TM, is not read), each a 2-byte header and one record
// per point of the kind's list, decoded by protocol/'s live-value area codec. Record j belongs to
// point j of the list; a point beyond the section's mapped size reads as zero, and that is logged
// once per section.
#pragma once

#include "history/defs/point_kinds.h"
#include "platform/bytes/bytes.h"
#include "platform/log/log.h"
#include "platform/shm/shm.h"
#include "protocol/live_value_areas.h"

#include <array>
#include <vector>

namespace dcs::history {

class LiveValueSource {
public:
    virtual ~LiveValueSource() = default;
    // The mapped bytes of the kind's section (empty when there is none).
    virtual ByteView section(LivePointKind kind) const = 0;

    // A reader of the kind's section for `points` points; logs once per section when they do not
    // all fit in it.
    protocol::PointAreaReader reader(LivePointKind kind, std::size_t points, Log& log);

private:
    std::array<bool, 9> m_shortLogged{};
};

// The nine sections as shared memory, mapped read-only, 200000 bytes each; a section that does not
// exist yet is created empty with owner and group access only (0640: the writer is the owner).
class SharedMemoryLiveValues : public LiveValueSource {
public:
    static constexpr unsigned kCreateMode = 0640;
    SharedMemoryLiveValues(); // throws ShmError
    ByteView section(LivePointKind kind) const override;
    // The sections this program created (false: opened).
    bool created(LivePointKind kind) const { return m_created[static_cast<std::size_t>(codeOf(kind))]; }

private:
    std::array<SharedMemory, protocol::kPointAreaCount> m_sections;
    std::array<bool, protocol::kPointAreaCount> m_created{};
};

// The sections as byte buffers (tests and benchmarks): each starts zeroed, 200000 bytes unless
// sized otherwise.
class BufferLiveValues : public LiveValueSource {
public:
    BufferLiveValues();
    ByteView section(LivePointKind kind) const override;
    std::vector<std::uint8_t>& bytes(LivePointKind kind) { return m_sections[static_cast<std::size_t>(codeOf(kind))]; }
    void resize(LivePointKind kind, std::size_t size) { bytes(kind).assign(size, 0); }
    // Writes record i of the kind's section.
    void set(LivePointKind kind, std::size_t i, const protocol::SharedPointRecord& record);

private:
    std::array<std::vector<std::uint8_t>, 8> m_sections;
};

} // namespace dcs::history
