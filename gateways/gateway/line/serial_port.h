// CSerialPort: Gateway's serial line "COM1" as a Modbus RTU master (libmodbus): 9600 bit/s, 8 data
// bits, no parity, one stop bit, opened exclusively, no hardware handshake with DTR and RTS on.
// A read waits for the first byte of its reply as long as the caller says (until StopWaiting, which
// holds until the next exchange begins), a write 1000 ms; then 1000 ms between the bytes of a
// reply. What the line holds before a request is dropped. Requests and answers block the calling
// thread (the exchange thread, never the window's).
//
// A device that fails under the port (the far end closed, an adapter pulled: an I/O error or a
// hang-up) is closed, and every later request opens it again by its path first, so that a slave
// back on that path is read without a restart.
#pragma once

#include "gateways/gateway/core/exchange_cycle.h"

#include <atomic>
#include <filesystem>
#include <string>

// libmodbus's own type names.
using modbus_t = struct _modbus; // NOLINT(bugprone-reserved-identifier)

namespace dcs::gateway {

class CSerialPort : public ModbusMaster {
public:
    CSerialPort();
    ~CSerialPort() override;
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Opens and sets up the device; false when it is open already or cannot be opened (see error()).
    bool Open(const std::filesystem::path& device);
    // Closes the line (a port that is not open counts as closed).
    bool Close();
    // Applies the line settings to the open port.
    bool ApplySettings();
    // Any thread.
    bool IsOpen() const { return m_open; }
    const std::string& error() const { return m_error; }

    LineOutcome ReadRegisters(std::uint8_t slave, std::uint16_t first, int count, std::vector<std::uint16_t>& out,
                              std::chrono::milliseconds replyWait) override;
    LineOutcome WriteRegisters(std::uint8_t slave, std::uint16_t first,
                               std::span<const std::uint16_t> values) override;
    std::string Failure() const override { return m_failure; }
    std::string Device() const override { return m_device.string(); }
    void StopWaiting() override;
    void BeginExchange() override;

    // The settings the port is opened with.
    int baudRate = 9600;
    char parity = 'N';
    int dataBits = 8;
    int stopBits = 1;

private:
    enum class Wait { Reply, TimedOut, Stopped, LineFailed };
    // Whether the reply begins within `wait`.
    Wait waitForReply(std::chrono::milliseconds wait) const;
    bool connect();
    // Sends `request` (without its CRC) and takes a reply of `replyLength` bytes into `reply`.
    LineOutcome exchange(std::span<const std::uint8_t> request, int replyLength, std::chrono::milliseconds wait,
                         std::uint8_t* reply);
    LineOutcome fail(LineOutcome outcome, std::string why);
    // The device failed: it is closed and opened again at the next request.
    LineOutcome deviceFailed(const std::string& why);

    modbus_t* m_ctx = nullptr;
    int m_stopWaiting = -1; // an event descriptor, readable from StopWaiting to BeginExchange
    std::atomic<bool> m_open = false;
    bool m_lost = false; // the device failed; the next request opens it again
    std::filesystem::path m_device;
    std::string m_error;
    std::string m_failure;
};

} // namespace dcs::gateway
