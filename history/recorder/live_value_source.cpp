// The live-value sections in shared memory and in byte buffers.
#include "history/recorder/live_value_source.h"

#include <string>

namespace dcs::history {

namespace {
// The cast works only while LivePointKind codes and IoRecordKind values carry the same numbers.
// The same code also indexes the section names and arrays, so renumbering one side would read
// another kind's section.
protocol::IoRecordKind ioKind(LivePointKind kind) { return static_cast<protocol::IoRecordKind>(codeOf(kind)); }
} // namespace

protocol::PointAreaReader LiveValueSource::reader(LivePointKind kind, std::size_t points, Log& log)
{
    protocol::PointAreaReader r(ioKind(kind), section(kind));
    // Held by reference, so setting it silences later calls for this kind. The recorder asks for a
    // reader on each tick and would otherwise repeat the message.
    auto& logged = m_shortLogged[static_cast<std::size_t>(codeOf(kind))];
    if (points > r.capacity() && !logged) {
        logged = true;
        log.message(std::string(protocol::kPointAreaNames[static_cast<std::size_t>(codeOf(kind))]) + " holds " +
                    std::to_string(r.capacity()) + " records, the point list " + std::to_string(points) +
                    " points: the points beyond it read as zero");
    }
    return r;
}

SharedMemoryLiveValues::SharedMemoryLiveValues()
{
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        const char* name = protocol::kPointAreaNames[i];
        // The mapping made here is a temporary that ends with the statement; only the created flag
        // is kept. The section exists by then, so the read-only open that follows finds it.
        m_created[i] = SharedMemory::createOrOpen(name, protocol::kPointAreaSize, kCreateMode).created();
        m_sections[i] = SharedMemory::open(name, protocol::kPointAreaSize, SharedMemory::Access::ReadOnly);
    }
}

ByteView SharedMemoryLiveValues::section(LivePointKind kind) const
{
    const auto i = static_cast<std::size_t>(codeOf(kind));
    if (i >= m_sections.size())
        return {};
    return ByteView(m_sections[i].data(), m_sections[i].size());
}

BufferLiveValues::BufferLiveValues()
{
    for (auto& s : m_sections)
        s.assign(protocol::kPointAreaSize, 0);
}

ByteView BufferLiveValues::section(LivePointKind kind) const
{
    // There are eight buffers, so a kind with code 8 gets an empty view.
    const auto i = static_cast<std::size_t>(codeOf(kind));
    if (i >= m_sections.size())
        return {};
    return ByteView(m_sections[i].data(), m_sections[i].size());
}

void BufferLiveValues::set(LivePointKind kind, std::size_t i, const protocol::SharedPointRecord& record)
{
    protocol::writePointRecord(bytes(kind), ioKind(kind), i, record);
}

} // namespace dcs::history
