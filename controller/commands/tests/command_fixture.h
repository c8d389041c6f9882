// Command frames written field by field, and a station whose scan starts with the command
// processor: frames are queued as from connections and executed by the next scan.
#pragma once

#include "controller/commands/command_groups.h"
#include "controller/commands/command_processor.h"
#include "controller/commands/command_queue.h"
#include "platform/log/log.h"
#include "controller/testing/test_station.h"

#include <initializer_list>
#include <mutex>
#include <sstream>
#include <string>

namespace fixture {

class Frame {
public:
    Frame(const std::string& code, std::int32_t station)
    {
        i32(0);
        for (char ch : code)
            m_bytes.push_back(static_cast<std::uint8_t>(ch));
        i32(station);
    }
    Frame& i32(std::int32_t v) { return put(v); }
    // A type code field.
    Frame& i32(dcs::runfile::TypeCode kind) { return put(dcs::runfile::code(kind)); }
    Frame& f64(double v) { return put(v); }
    Frame& raw(dcs::ByteView b)
    {
        m_bytes.insert(m_bytes.end(), b.begin(), b.end());
        return patchLength();
    }
    const dcs::Bytes& bytes() const { return m_bytes; }
    operator dcs::Bytes() const { return m_bytes; }
    operator dcs::ByteView() const { return m_bytes; }

private:
    template <class T>
    Frame& put(T v)
    {
        m_bytes.resize(m_bytes.size() + sizeof(T));
        dcs::storeLE<T>(m_bytes.data() + m_bytes.size() - sizeof(T), v);
        return patchLength();
    }
    Frame& patchLength()
    {
        if (m_bytes.size() >= 4)
            dcs::storeLE<std::int32_t>(m_bytes.data(), static_cast<std::int32_t>(m_bytes.size()));
        return *this;
    }
    dcs::Bytes m_bytes;
};

inline dcs::Bytes join(std::initializer_list<dcs::Bytes> frames)
{
    dcs::Bytes out;
    for (const auto& f : frames)
        out.insert(out.end(), f.begin(), f.end());
    return out;
}

// A station of `station` whose scans execute the queued frames first.
class CommandStation : public TestStation {
public:
    explicit CommandStation(const dcs::Bytes& runFile, dcs::controller::PointTables points = {},
                            std::int32_t station = 1)
        : TestStation(runFile, std::move(points)), processor(dcs::controller::standardCommandTable())
    {
        tables->settings.stationNumber = station;
        tables->settings.stationText = std::to_string(station);
        scan->processCommands = [this](dcs::controller::ControllerTables&) {
            dcs::controller::CommandContext c{*tables, flags, log, commandTrace};
            processor.execute(c, queue.takeLocked());
        };
    }

    // Queues the frames as one connection's and runs one scan.
    void run(std::initializer_list<dcs::Bytes> frames, std::uint32_t connection = 1)
    {
        for (const auto& f : frames)
            queue.append({f, connection});
        std::lock_guard l(lock);
        scan->run();
    }

    std::mutex lock;
    dcs::controller::CommandQueue queue{lock};
    std::ostringstream logText, commandTrace;
    dcs::StreamLog log{&logText};
    dcs::controller::CommandProcessor processor;
};

} // namespace fixture
