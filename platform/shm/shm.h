// Named shared memory over POSIX shm, in place of the system's named file mappings.
// Names are those the programs use ("ZALTO_SHARE_MEM5", "SharedMapping1"); the prefix of
// $DCS_SHM_PREFIX (settings::shmPrefix), when set, is put in front so that tests and several
// projects on one host do not collide.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace dcs {

class ShmError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SharedMemory {
public:
    enum class Access { ReadOnly, ReadWrite };

    SharedMemory() = default;
    ~SharedMemory();
    SharedMemory(SharedMemory&& other) noexcept;
    SharedMemory& operator=(SharedMemory&& other) noexcept;
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    // Creates the area, or opens it when it exists (created() tells which). A new area is
    // zero-filled; an existing one left from an earlier run keeps its bytes and is grown to `size`
    // when smaller. A new area gets `mode` (owner and group only; 0660 by default). Throws ShmError.
    static SharedMemory createOrOpen(const std::string& name, std::size_t size, unsigned mode = 0660);
    // Opens an existing area; throws ShmError when it does not exist. The mapping covers `size`
    // bytes, or the whole area when `size` is 0; an area smaller than `size` is an error. One
    // found empty is first given 200 ms for its creator to size it, once: an area that stayed
    // empty through that wait (its creator died) fails at once when found empty again, until it is
    // sized or removed and made anew.
    static SharedMemory open(const std::string& name, std::size_t size, Access access);
    // The pauses that open has taken in this process so far, waiting for areas to be sized.
    static std::uint64_t sizingPauses();
    // True when an area of that name exists and its creator has sized it.
    static bool exists(const std::string& name);
    // Removes the name (mapped views stay valid until unmapped).
    static void remove(const std::string& name);
    // The object name under /dev/shm for a program name, with the prefix applied.
    static std::string objectName(const std::string& name);

    bool isOpen() const { return m_data != nullptr; }
    bool created() const { return m_created; }
    std::size_t size() const { return m_size; }
    std::uint8_t* data() { return static_cast<std::uint8_t*>(m_data); }
    const std::uint8_t* data() const { return static_cast<const std::uint8_t*>(m_data); }
    std::span<std::uint8_t> bytes() { return {data(), m_size}; }
    const std::string& name() const { return m_name; }
    void close();

private:
    void* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_created = false;
    std::string m_name;
};

} // namespace dcs
