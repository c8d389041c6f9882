// The turbine-control slave stood in for: a Modbus RTU slave on the far end of a pseudo-terminal,
// served by libmodbus's own RTU server (functions 3 and 16) from a table of holding registers. It
// keeps every request frame it gets, CRC included, and can be told to stay silent.
#pragma once

#include "platform/bytes/bytes.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// libmodbus's own type names.
using modbus_t = struct _modbus; // NOLINT(bugprone-reserved-identifier)
using modbus_mapping_t = struct _modbus_mapping_t; // NOLINT(bugprone-reserved-identifier)

namespace dcs::turbineslave {

// A pseudo-terminal pair: the far end (the master side, held here) and the device name of the near
// end, which a program opens as its serial line. Both ends are raw.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;
    int fd() const { return m_master; }
    const std::string& device() const { return m_device; }
    // Reads what arrives within `timeout` after the first byte comes, until `gap` passes without one.
    Bytes read(std::chrono::milliseconds timeout, std::chrono::milliseconds gap = std::chrono::milliseconds(50));
    void write(ByteView bytes);
    // What reaches the near end (the terminal's own program, where what is typed at the far end goes).
    Bytes readNear(std::chrono::milliseconds timeout, std::chrono::milliseconds gap = std::chrono::milliseconds(50));
    // Hangs up every file open on the near end, as a pulled adapter's line; the pair stays and its
    // device can be opened again. False (with errno) where this process may not (it needs the
    // system administration capability).
    bool hangUp();

private:
    int m_master = -1;
    int m_near = -1; // kept open so that the far end never sees a hang-up between two users
    std::string m_device;
};

class TurbineSlave {
public:
    static constexpr int kRegisters = 10000;

    explicit TurbineSlave(int slaveAddress);
    ~TurbineSlave();
    TurbineSlave(const TurbineSlave&) = delete;
    TurbineSlave& operator=(const TurbineSlave&) = delete;

    const std::string& device() const { return m_pty.device(); }
    // See PtyPair::hangUp.
    bool hangUp() { return m_pty.hangUp(); }
    void setRegister(int address, std::uint16_t value);
    std::uint16_t reg(int address) const;
    // The request frames received so far.
    std::vector<Bytes> requests() const;
    // Waits until at least `n` requests have come.
    bool waitForRequests(std::size_t n, std::chrono::milliseconds timeout) const;
    // Called with each request frame, on the serving thread.
    void onRequest(std::function<void(const Bytes&)> f);
    // A silent slave takes requests and answers none.
    void setSilent(bool silent) { m_silent = silent; }

private:
    void serve();

    PtyPair m_pty;
    modbus_t* m_ctx = nullptr;
    modbus_mapping_t* m_map = nullptr;
    mutable std::mutex m_mutex;
    std::vector<Bytes> m_requests;
    std::function<void(const Bytes&)> m_onRequest;
    std::atomic<bool> m_silent{false};
    std::atomic<bool> m_stop{false};
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
};

// "07 03 00 64 00 02 85 B2"
std::string hexText(ByteView bytes);

} // namespace dcs::turbineslave
