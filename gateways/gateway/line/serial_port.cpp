// The Modbus RTU line over libmodbus.
#include "gateways/gateway/line/serial_port.h"

#include "platform/log/log.h"

#include <modbus/modbus.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

namespace dcs::gateway {

namespace {

constexpr std::uint32_t kResponseMs = 1000;
constexpr std::uint32_t kByteMs = 1000;
constexpr std::uint8_t kExceptionFlag = 0x80;
constexpr int kWriteReplyLength = 8; // slave, function, first register, count, CRC

// Errors of the device itself rather than of what came on the line.
bool isDeviceError(int error)
{
    return error == EIO || error == ENXIO || error == ENODEV || error == EBADF || error == EPIPE ||
           error == ECONNRESET;
}

std::string exceptionText(std::uint8_t code)
{
    std::string text = "exception " + std::to_string(code);
    // libmodbus names the exceptions of the standard (1 to 11 but 9).
    if (code >= MODBUS_EXCEPTION_ILLEGAL_FUNCTION && code <= MODBUS_EXCEPTION_GATEWAY_TARGET &&
        code != MODBUS_EXCEPTION_NOT_DEFINED)
        text += std::string(" (") + modbus_strerror(MODBUS_ENOBASE + code) + ")";
    return text;
}

DeviceIdentity identityOf(const struct stat& st, const struct statfs& fs)
{
    return {S_ISCHR(st.st_mode), st.st_dev, st.st_rdev, fs.f_type == DEVPTS_SUPER_MAGIC};
}

// The device of an open descriptor (errno set when it cannot be told).
std::optional<DeviceIdentity> identityOf(int fd)
{
    struct stat st {};
    struct statfs fs {};
    if (::fstat(fd, &st) != 0 || ::fstatfs(fd, &fs) != 0)
        return std::nullopt;
    return identityOf(st, fs);
}

// What lies at a path now, without opening it (errno set when nothing does).
std::optional<DeviceIdentity> identityAt(const std::filesystem::path& path)
{
    struct stat st {};
    struct statfs fs {};
    if (::stat(path.c_str(), &st) != 0 || ::statfs(path.c_str(), &fs) != 0)
        return std::nullopt;
    return identityOf(st, fs);
}

std::string describe(const DeviceIdentity& id)
{
    if (!id.device)
        return "no device";
    const std::string text = "device " + std::to_string(major(id.number)) + ":" + std::to_string(minor(id.number));
    return id.pseudoTerminal ? text + " (a pseudo-terminal)" : text;
}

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
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) // a hung-up device reads as an end of file
            return Wait::LineFailed;
        return Wait::Reply;
    }
}

bool CSerialPort::Open(const std::filesystem::path& device)
{
    if (m_open) {
        m_error = "the port is open already";
        return false;
    }
    Close();
    m_device = device;
    if (!connect())
        return false;
    const int fd = modbus_get_socket(m_ctx);
    m_identity = identityOf(fd);
    if (!m_identity) {
        m_error = m_device.string() + ": cannot tell what device it is: " + std::strerror(errno);
        closeLine();
        return false;
    }
    char name[256] = {};
    m_terminalName = ::ttyname_r(fd, name, sizeof name) == 0 ? name : m_device.string();
    return true;
}

bool CSerialPort::connect()
{
    m_ctx = modbus_new_rtu(m_device.c_str(), baudRate, parity, dataBits, stopBits);
    if (!m_ctx) {
        m_error = std::string("cannot set up the line: ") + modbus_strerror(errno);
        return false;
    }
    if (modbus_connect(m_ctx) != 0) {
        m_error = m_device.string() + ": " + modbus_strerror(errno);
        modbus_free(m_ctx);
        m_ctx = nullptr;
        return false;
    }
    m_open = true;
    if (!ApplySettings()) {
        closeLine();
        return false;
    }
    return true;
}

bool CSerialPort::reopen()
{
    // A kept pseudo-terminal whose far end has closed has lost its name (its link count is 0).
    struct stat held {};
    if (m_held >= 0 && (::fstat(m_held, &held) != 0 || held.st_nlink == 0)) {
        gone();
        m_error = "the pseudo-terminal was closed at its far end";
        return false;
    }
    // Another device at the path is not opened at all: opening a terminal or a port changes it.
    const std::optional<DeviceIdentity> there = identityAt(m_device);
    if (!there) {
        m_error = m_device.string() + ": " + std::strerror(errno);
        return false;
    }
    const auto refuse = [this](const DeviceIdentity& found) {
        m_error = m_device.string() + " is now another device";
        sayNotOpened(m_device.string() + " is not opened again: it is now " + describe(found) + ", not " +
                     describe(*m_identity) + " that the line was opened on");
        return false;
    };
    if (!(*there == *m_identity))
        return refuse(*there);
    if (!connect())
        return false;
    // The path may have changed between the look and the open.
    const std::optional<DeviceIdentity> opened = identityOf(modbus_get_socket(m_ctx));
    if (!opened || !(*opened == *m_identity)) {
        closeLine();
        return refuse(opened.value_or(DeviceIdentity{}));
    }
    releaseHeld();
    m_lost = false;
    m_saidNotOpened = false;
    return true;
}

void CSerialPort::releaseHeld()
{
    if (m_held >= 0)
        ::close(m_held);
    m_held = -1;
}

void CSerialPort::gone()
{
    closeLine();
    releaseHeld();
    m_lost = false;
    m_gone = true;
    if (m_log) {
        const std::string also = m_terminalName == m_device.string() ? "" : " (" + m_device.string() + ")";
        m_log->message("Gateway: the pseudo-terminal " + m_terminalName + also +
                       " was closed at its far end; it is not opened again, as a terminal opened under its name "
                       "since is another program's");
    }
}

void CSerialPort::sayNotOpened(const std::string& why)
{
    if (m_saidNotOpened)
        return;
    m_saidNotOpened = true;
    if (m_log)
        m_log->message("Gateway: " + why);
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

void CSerialPort::closeLine()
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
}

bool CSerialPort::Close()
{
    closeLine();
    releaseHeld();
    m_lost = false;
    m_gone = false;
    m_saidNotOpened = false;
    m_identity.reset();
    return true;
}

LineOutcome CSerialPort::fail(LineOutcome outcome, std::string why)
{
    m_failure = std::move(why);
    return outcome;
}

LineOutcome CSerialPort::deviceFailed(const std::string& why)
{
    if (m_identity && m_identity->pseudoTerminal) {
        // Kept while its far end is open, so that its name goes to no other terminal meanwhile.
        const int fd = modbus_get_socket(m_ctx);
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_nlink > 0)
            m_held = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (m_held < 0) {
            gone();
            return fail(LineOutcome::LineFailed, why);
        }
    }
    closeLine();
    m_lost = true;
    return fail(LineOutcome::LineFailed, why + "; the device is opened again for the next request");
}

LineOutcome CSerialPort::exchange(std::span<const std::uint8_t> request, int replyLength,
                                  std::chrono::milliseconds wait, std::uint8_t* reply)
{
    if (!m_open) {
        if (m_gone)
            return fail(LineOutcome::LineFailed, "the pseudo-terminal was closed at its far end");
        if (!m_lost)
            return fail(LineOutcome::NoLine, "the port is not open");
        if (!reopen())
            return fail(LineOutcome::LineFailed, "cannot open the device again: " + m_error);
    }
    // A late reply to an earlier request goes here, before this request is sent.
    modbus_flush(m_ctx);
    modbus_set_slave(m_ctx, request[0]);
    if (modbus_send_raw_request(m_ctx, request.data(), static_cast<int>(request.size())) < 0) {
        const int error = errno;
        return isDeviceError(error) ? deviceFailed(modbus_strerror(error))
                                    : fail(LineOutcome::Refused, modbus_strerror(error));
    }
    // The wait for the reply's first byte is ours (it may be long, and it ends on StopWaiting);
    // libmodbus then takes the reply with its own response and byte times.
    switch (waitForReply(wait)) {
    case Wait::Reply:
        break;
    case Wait::Stopped:
        return LineOutcome::Stopped;
    case Wait::TimedOut:
        return fail(LineOutcome::NoReply, "no reply within " + std::to_string(wait.count()) + " ms");
    case Wait::LineFailed:
        return deviceFailed("the device hung up");
    }
    const int n = modbus_receive_confirmation(m_ctx, reply);
    if (n < 0) {
        const int error = errno;
        if (error == EMBBADCRC)
            return fail(LineOutcome::BadCrc, "a reply with a bad CRC");
        if (error == ETIMEDOUT)
            return fail(LineOutcome::Refused, "a reply cut short (no byte for " + std::to_string(kByteMs) +
                                                  " ms within its frame)");
        if (error == EMBBADDATA)
            return fail(LineOutcome::Refused, "a reply longer than a Modbus frame");
        if (isDeviceError(error))
            return deviceFailed(modbus_strerror(error));
        return fail(LineOutcome::Refused, modbus_strerror(error));
    }
    // 0: a frame of another slave (libmodbus leaves it in `reply`). Else the slave, the function,
    // what the function carries and the CRC (already checked).
    if (n == 0)
        return fail(LineOutcome::Refused, "a reply from slave " + std::to_string(reply[0]));
    const std::uint8_t function = request[1];
    if (reply[1] == (function | kExceptionFlag) && n >= 3)
        return fail(LineOutcome::Refused, exceptionText(reply[2]));
    if (reply[1] != function)
        return fail(LineOutcome::Refused, "a reply of function " + std::to_string(reply[1]));
    if (n != replyLength)
        return fail(LineOutcome::Refused,
                    "a reply of " + std::to_string(n) + " bytes where " + std::to_string(replyLength) + " were due");
    return LineOutcome::Answered;
}

LineOutcome CSerialPort::ReadRegisters(std::uint8_t slave, std::uint16_t first, int count,
                                       std::vector<std::uint16_t>& out, std::chrono::milliseconds replyWait)
{
    out.clear();
    if (count < 1 || count > MODBUS_MAX_READ_REGISTERS)
        return fail(LineOutcome::Refused, std::to_string(count) + " registers are more than one read carries");
    const std::uint8_t request[] = {slave,
                                    MODBUS_FC_READ_HOLDING_REGISTERS,
                                    static_cast<std::uint8_t>(first >> 8),
                                    static_cast<std::uint8_t>(first & 0xFF),
                                    static_cast<std::uint8_t>(count >> 8),
                                    static_cast<std::uint8_t>(count & 0xFF)};
    std::uint8_t reply[MODBUS_RTU_MAX_ADU_LENGTH];
    // The slave, function 3, the byte count, the registers and the CRC.
    const int bytes = 2 * count;
    const LineOutcome outcome = exchange(request, 3 + bytes + 2, replyWait, reply);
    if (outcome != LineOutcome::Answered)
        return outcome; // libmodbus reads as many bytes as the byte count says: the length checks it
    out.resize(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        out[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(reply[3 + 2 * k] << 8 | reply[4 + 2 * k]);
    return LineOutcome::Answered;
}

LineOutcome CSerialPort::WriteRegisters(std::uint8_t slave, std::uint16_t first,
                                        std::span<const std::uint16_t> values)
{
    const auto count = values.size();
    if (count < 1 || count > MODBUS_MAX_WRITE_REGISTERS)
        return fail(LineOutcome::Refused, std::to_string(count) + " registers are more than one write carries");
    std::vector<std::uint8_t> request = {slave,
                                         MODBUS_FC_WRITE_MULTIPLE_REGISTERS,
                                         static_cast<std::uint8_t>(first >> 8),
                                         static_cast<std::uint8_t>(first & 0xFF),
                                         static_cast<std::uint8_t>(count >> 8),
                                         static_cast<std::uint8_t>(count & 0xFF),
                                         static_cast<std::uint8_t>(2 * count)};
    for (const std::uint16_t v : values) {
        request.push_back(static_cast<std::uint8_t>(v >> 8));
        request.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
    std::uint8_t reply[MODBUS_RTU_MAX_ADU_LENGTH];
    const LineOutcome outcome =
        exchange(request, kWriteReplyLength, std::chrono::milliseconds(kResponseMs), reply);
    if (outcome != LineOutcome::Answered)
        return outcome;
    // The confirmation repeats the first register and the count.
    if (!std::equal(request.begin() + 2, request.begin() + 6, reply + 2))
        return fail(LineOutcome::Refused, "a confirmation of " + std::to_string(reply[4] << 8 | reply[5]) +
                                              " registers from " + std::to_string(reply[2] << 8 | reply[3]));
    return LineOutcome::Answered;
}

} // namespace dcs::gateway
