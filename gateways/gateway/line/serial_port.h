// CSerialPort: Gateway's serial line "COM1" as a Modbus RTU master (libmodbus): 9600 bit/s, 8 data
// bits, no parity, one stop bit, opened exclusively, no hardware handshake with DTR and RTS on.
// A read waits for the first byte of its reply as long as the caller says (until StopWaiting, which
// holds until the next exchange begins), a write 1000 ms; then 1000 ms between the bytes of a
// reply. What the line holds before a request is dropped. Requests and answers block the calling
// thread (the exchange thread, never the window's).
//
// A device that fails under the port (an adapter pulled, a line hung up: an I/O error or a hang-up)
// is closed, and every later request opens it again by its path first, so that a port plugged back
// is read without a restart. Only the device the port was opened on is opened again: what lies at
// the path is looked at before it is opened, and another device there (another port, a terminal
// made since) is left alone and said once. A pseudo-terminal is kept open while it fails, so that
// no other terminal can take its name meanwhile; one closed at its far end is gone for good (a
// terminal under its name later is another program's): it is let go, said once, and never opened
// again.
#pragma once

#include "gateways/gateway/core/exchange_cycle.h"

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/types.h>

// libmodbus's own type names.
using modbus_t = struct _modbus; // NOLINT(bugprone-reserved-identifier)

namespace dcs {
class Log;
}

namespace dcs::gateway {

// What a device is known by: for a port its number; for a pseudo-terminal its number within its
// devpts instance (another instance numbers its terminals anew).
struct DeviceIdentity {
    bool device = false; // a character device
    dev_t fileSystem = 0;
    dev_t number = 0;
    bool pseudoTerminal = false;
    bool operator==(const DeviceIdentity& o) const
    {
        return device && o.device && number == o.number && pseudoTerminal == o.pseudoTerminal &&
               (!pseudoTerminal || fileSystem == o.fileSystem);
    }
};

class CSerialPort : public ModbusMaster {
public:
    CSerialPort();
    ~CSerialPort() override;
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Opens and sets up the device; false when it is open already or cannot be opened (see error()).
    // The device opened is the one the port opens again after a fault.
    bool Open(const std::filesystem::path& device);
    // Closes the line (a port that is not open counts as closed) and lets go of its device.
    bool Close();
    // Where the port says that it does not open its device again (nowhere unless set).
    void SetLog(Log* log) { m_log = log; }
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
    // Opens the device again after a fault, if it is still the one the port was opened on.
    bool reopen();
    // Closes libmodbus's line, keeping what the port knows of its device.
    void closeLine();
    // The pseudo-terminal was closed at its far end: let go and never opened again.
    void gone();
    void releaseHeld();
    // Says once, until the device is open again, why it is not opened.
    void sayNotOpened(const std::string& why);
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
    bool m_gone = false; // the pseudo-terminal was closed at its far end; it is not opened again
    bool m_saidNotOpened = false;
    std::optional<DeviceIdentity> m_identity; // the device the port was opened on
    std::string m_terminalName;         // its name as a terminal ("/dev/pts/3")
    int m_held = -1;                    // a failed pseudo-terminal, kept until it is open again
    Log* m_log = nullptr;
    std::filesystem::path m_device;
    std::string m_error;
    std::string m_failure;
};

} // namespace dcs::gateway
