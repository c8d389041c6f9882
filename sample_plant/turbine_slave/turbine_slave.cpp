// The turbine-control slave stand-in.
#include "sample_plant/turbine_slave/turbine_slave.h"

#include <modbus/modbus.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace dcs::turbineslave {

namespace {

// Serves Modbus RTU on one end of a pseudo-terminal while the program under test opens the other
// end as its serial line. PtyPair owns both descriptors; TurbineSlave lends the far one to
// libmodbus and answers on its own thread, which a pipe wakes for the stop. One mutex covers the
// registers, the request list and the callback, which that thread shares with the test. Both ends
// are made raw because a terminal's echo, line buffering and character translation would alter or
// hold back binary frames.
void makeRaw(int fd)
{
    termios tio{};
    if (::tcgetattr(fd, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(fd, TCSANOW, &tio);
    }
}

// What arrives on `fd` within `timeout` after the first byte comes, until `gap` passes without one.
Bytes readArriving(int fd, std::chrono::milliseconds timeout, std::chrono::milliseconds gap)
{
    Bytes out;
    // The first wait is `timeout`, each later one `gap`. With a gap of 50 ms and bytes at 0, 20
    // and 90 ms, the first two are returned and the third is left for the next call.
    auto wait = timeout;
    while (true) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0)
            return out;
        std::uint8_t buf[512];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            return out;
        out.insert(out.end(), buf, buf + n);
        wait = gap;
    }
}

} // namespace

PtyPair::PtyPair()
{
    // O_NOCTTY keeps the pair from becoming this process's controlling terminal, and O_CLOEXEC
    // keeps started programs from inheriting it.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        throw std::runtime_error(std::string("cannot open a pseudo-terminal: ") + std::strerror(errno));
    char name[128] = {};
    if (::ptsname_r(m_master, name, sizeof name) != 0)
        throw std::runtime_error("cannot name the pseudo-terminal");
    m_device = name;
    m_near = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_near < 0)
        throw std::runtime_error(std::string("cannot open ") + name + ": " + std::strerror(errno));
    makeRaw(m_near);
    makeRaw(m_master);
}

PtyPair::~PtyPair()
{
    if (m_near >= 0)
        ::close(m_near);
    if (m_master >= 0)
        ::close(m_master);
}

Bytes PtyPair::read(std::chrono::milliseconds timeout, std::chrono::milliseconds gap)
{
    return readArriving(m_master, timeout, gap);
}

Bytes PtyPair::readNear(std::chrono::milliseconds timeout, std::chrono::milliseconds gap)
{
    return readArriving(m_near, timeout, gap);
}

bool PtyPair::hangUp() { return ::ioctl(m_near, TIOCVHANGUP) == 0; }

void PtyPair::write(ByteView bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part: if 5 of 8 bytes go out, the next round sends the 3 from
        // offset 5. A result of 0 throws, so the loop cannot spin.
        const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw std::runtime_error("cannot write to the pseudo-terminal");
        done += static_cast<std::size_t>(n);
    }
}

TurbineSlave::TurbineSlave(int slaveAddress)
{
    // The device name is only a placeholder: modbus_connect is not called, and the context works
    // on the descriptor set below.
    m_ctx = modbus_new_rtu("/dev/null", 9600, 'N', 8, 1);
    // Holding registers only, at addresses 0 to kRegisters - 1; there are no coils, discrete
    // inputs or input registers.
    m_map = modbus_mapping_new(0, 0, kRegisters, 0);
    if (!m_ctx || !m_map || ::pipe2(m_wake, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot set up the slave");
    modbus_set_slave(m_ctx, slaveAddress);
    modbus_set_socket(m_ctx, m_pty.fd());
    modbus_set_byte_timeout(m_ctx, 1, 0);
    // Started last, because serve() uses the context, the table and the pipe at once.
    m_thread = std::thread([this] { serve(); });
}

TurbineSlave::~TurbineSlave()
{
    // The flag is set before the byte is written, since serve() waits without a time limit and
    // only the byte wakes it. The pipe, table and context are released after the join, when the
    // thread no longer uses them.
    m_stop = true;
    const char c = 0;
    [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &c, 1);
    m_thread.join();
    ::close(m_wake[0]);
    ::close(m_wake[1]);
    modbus_mapping_free(m_map);
    modbus_free(m_ctx); // the descriptor belongs to the pseudo-terminal pair
}

void TurbineSlave::setRegister(int address, std::uint16_t value)
{
    // The reply is built under the same lock, so it cannot mix in a half-made change. The address
    // is not checked and must lie in 0 to kRegisters - 1.
    std::lock_guard lock(m_mutex);
    m_map->tab_registers[address] = value;
}

std::uint16_t TurbineSlave::reg(int address) const
{
    std::lock_guard lock(m_mutex);
    return m_map->tab_registers[address];
}

std::vector<Bytes> TurbineSlave::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

bool TurbineSlave::waitForRequests(std::size_t n, std::chrono::milliseconds timeout) const
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (requests().size() >= n)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Looks once more, so that a request that came during the last sleep still counts, as does one
    // already there when the timeout is zero.
    return requests().size() >= n;
}

void TurbineSlave::onRequest(std::function<void(const Bytes&)> f)
{
    std::lock_guard lock(m_mutex);
    m_onRequest = std::move(f);
}

void TurbineSlave::serve()
{
    std::uint8_t query[MODBUS_RTU_MAX_ADU_LENGTH];
    while (!m_stop) {
        pollfd fds[2] = {{m_pty.fd(), POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
            continue;
        // Looked at first, so that a stop goes before a waiting request.
        if (fds[1].revents != 0)
            break;
        if ((fds[0].revents & POLLIN) == 0)
            continue;
        const int n = modbus_receive(m_ctx, query);
        // Zero is a frame for another slave address, a negative result a broken or failed one.
        // Neither is recorded, and the flush drops leftover bytes that would otherwise be read as
        // the start of the next frame.
        if (n <= 0) {
            modbus_flush(m_ctx);
            continue;
        }
        const Bytes frame(query, query + n);
        std::function<void(const Bytes&)> report;
        {
            // Recording and answering share one lock, so a request seen through requests() has
            // already had its reply attempted, unless the slave is silent.
            std::lock_guard lock(m_mutex);
            m_requests.push_back(frame);
            report = m_onRequest;
            if (!m_silent)
                modbus_reply(m_ctx, query, n, m_map);
        }
        // Called on a copy and outside the lock, so the callback may itself use setRegister or
        // requests without a deadlock. A register it changes shows from the next request on, as
        // this reply has gone.
        if (report)
            report(frame);
    }
}

std::string hexText(ByteView bytes)
{
    std::string out;
    // Room for a space, two digits and the closing zero.
    char buf[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", bytes[i]);
        out += buf;
    }
    return out;
}

} // namespace dcs::turbineslave
