// The Modbus RTU line over libmodbus.
#include "gateways/gateway/line/serial_port.h"

#include <modbus/modbus.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace dcs::gateway {

namespace {

constexpr std::uint32_t kResponseMs = 1000;
constexpr std::uint32_t kByteMs = 1000;

} // namespace

CSerialPort::CSerialPort() : m_stopWaiting(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CSerialPort::~CSerialPort()
{
    Close();
    if (m_stopWaiting >= 0)
        ::close(m_stopWaiting);
}

void CSerialPort::StopWaiting()
{
    const std::uint64_t one = 1;
    if (m_stopWaiting >= 0) {
        [[maybe_unused]] const auto n = ::write(m_stopWaiting, &one, sizeof one);
    }
}

void CSerialPort::BeginExchange()
{
    std::uint64_t stops = 0;
    if (m_stopWaiting >= 0) {
        [[maybe_unused]] const auto n = ::read(m_stopWaiting, &stops, sizeof stops); // nothing to read: EAGAIN
    }
}

CSerialPort::Wait CSerialPort::waitForReply(std::chrono::milliseconds wait) const
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        // The event stays readable until the next exchange begins: every wait until then ends at once.
        pollfd fds[2] = {{modbus_get_socket(m_ctx), POLLIN, 0}, {m_stopWaiting, POLLIN, 0}};
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int n = ::poll(fds, 2, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Wait::LineFailed;
        if (fds[1].revents & POLLIN)
            return Wait::Stopped;
        if (n == 0)
            return Wait::TimedOut;
        if (fds[0].revents & POLLIN)
            return Wait::Reply;
        return Wait::LineFailed; // hang-up or error
    }
}

bool CSerialPort::Open(const std::filesystem::path& device)
{
    if (m_open) {
        m_error = "the port is open already";
        return false;
    }
    m_ctx = modbus_new_rtu(device.c_str(), baudRate, parity, dataBits, stopBits);
    if (!m_ctx) {
        m_error = std::string("cannot set up the line: ") + modbus_strerror(errno);
        return false;
    }
    if (modbus_connect(m_ctx) != 0) {
        m_error = device.string() + ": " + modbus_strerror(errno);
        modbus_free(m_ctx);
        m_ctx = nullptr;
        return false;
    }
    m_open = true;
    if (!ApplySettings()) {
        Close();
        return false;
    }
    return true;
}

bool CSerialPort::ApplySettings()
{
    if (!m_ctx)
        return false;
    const int fd = modbus_get_socket(m_ctx);
    // No other program opens the line while Gateway has it.
    if (::ioctl(fd, TIOCEXCL) != 0) {
        m_error = std::string("cannot open the line exclusively: ") + std::strerror(errno);
        return false;
    }
    modbus_rtu_set_serial_mode(m_ctx, MODBUS_RTU_RS232);
    modbus_set_response_timeout(m_ctx, kResponseMs / 1000, (kResponseMs % 1000) * 1000);
    modbus_set_byte_timeout(m_ctx, kByteMs / 1000, (kByteMs % 1000) * 1000);
    // No hardware handshake; DTR and RTS on. A device without modem lines (a pseudo-terminal)
    // refuses this, which does not matter.
    termios tio{};
    if (::tcgetattr(fd, &tio) == 0) {
        tio.c_cflag &= ~CRTSCTS;
        ::tcsetattr(fd, TCSANOW, &tio);
    }
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd, TIOCMBIS, &lines);
    return true;
}

bool CSerialPort::Close()
{
    if (m_ctx) {
        if (m_open) {
            const int fd = modbus_get_socket(m_ctx);
            int dtr = TIOCM_DTR;
            ::ioctl(fd, TIOCMBIC, &dtr);
            ::ioctl(fd, TIOCNXCL);
            modbus_close(m_ctx);
        }
        modbus_free(m_ctx);
        m_ctx = nullptr;
    }
    m_open = false;
    return true;
}

ReadOutcome CSerialPort::ReadRegisters(std::uint8_t slave, std::uint16_t first, int count,
                                       std::vector<std::uint16_t>& out, std::chrono::milliseconds replyWait)
{
    out.clear();
    if (!m_open)
        return ReadOutcome::NoLine;
    if (count < 1 || count > MODBUS_MAX_READ_REGISTERS)
        return ReadOutcome::Refused;
    // A late reply to an earlier request goes here, before this request is sent.
    modbus_flush(m_ctx);
    modbus_set_slave(m_ctx, slave);
    const std::uint8_t request[] = {slave,
                                    MODBUS_FC_READ_HOLDING_REGISTERS,
                                    static_cast<std::uint8_t>(first >> 8),
                                    static_cast<std::uint8_t>(first & 0xFF),
                                    static_cast<std::uint8_t>(count >> 8),
                                    static_cast<std::uint8_t>(count & 0xFF)};
    if (modbus_send_raw_request(m_ctx, request, sizeof request) < 0)
        return ReadOutcome::Refused;
    // The wait for the reply's first byte is ours (it may be long, and it ends on StopWaiting);
    // libmodbus then takes the reply with its own response and byte times.
    switch (waitForReply(replyWait)) {
    case Wait::Reply:
        break;
    case Wait::Stopped:
        return ReadOutcome::Stopped;
    case Wait::TimedOut:
    case Wait::LineFailed:
        return ReadOutcome::NoReply;
    }
    std::uint8_t reply[MODBUS_RTU_MAX_ADU_LENGTH];
    const int n = modbus_receive_confirmation(m_ctx, reply);
    if (n < 0) {
        switch (errno) {
        case EMBBADCRC:
            return ReadOutcome::BadCrc;
        case ETIMEDOUT:
            return ReadOutcome::NoReply;
        default:
            return ReadOutcome::Refused;
        }
    }
    // 0: a frame of another slave. Else the slave, function 3, the byte count, the registers and
    // the CRC (already checked).
    const int bytes = 2 * count;
    if (n != 3 + bytes + 2 || reply[1] != MODBUS_FC_READ_HOLDING_REGISTERS || reply[2] != bytes)
        return ReadOutcome::Refused;
    out.resize(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        out[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(reply[3 + 2 * k] << 8 | reply[4 + 2 * k]);
    return ReadOutcome::Answered;
}

bool CSerialPort::WriteRegisters(std::uint8_t slave, std::uint16_t first, std::span<const std::uint16_t> values)
{
    if (!m_open || values.empty())
        return false;
    modbus_flush(m_ctx);
    modbus_set_slave(m_ctx, slave);
    return modbus_write_registers(m_ctx, first, static_cast<int>(values.size()), values.data()) ==
           static_cast<int>(values.size());
}

} // namespace dcs::gateway
