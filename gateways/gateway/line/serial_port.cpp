// The Modbus RTU line over libmodbus.
#include "gateways/gateway/line/serial_port.h"

#include <modbus/modbus.h>

#include <cerrno>
#include <cstring>

#include <sys/ioctl.h>
#include <termios.h>

namespace dcs::gateway {

namespace {

constexpr std::uint32_t kResponseMs = 1000;
constexpr std::uint32_t kByteMs = 1000;

} // namespace

CSerialPort::~CSerialPort() { Close(); }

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
                                       std::vector<std::uint16_t>& out)
{
    if (!m_open)
        return ReadOutcome::NoLine;
    out.assign(static_cast<std::size_t>(count), 0);
    modbus_flush(m_ctx);
    modbus_set_slave(m_ctx, slave);
    const int n = modbus_read_registers(m_ctx, first, count, out.data());
    if (n == count)
        return ReadOutcome::Answered;
    out.clear();
    if (n >= 0)
        return ReadOutcome::Refused;
    switch (errno) {
    case EMBBADCRC:
        return ReadOutcome::BadCrc;
    case ETIMEDOUT:
        return ReadOutcome::NoReply;
    default:
        return ReadOutcome::Refused;
    }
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
