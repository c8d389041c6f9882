// The exchange with the turbine-control slave on a one-second beat: every sixth beat reads the AM
// registers (function 3) and clears the reply flag; the other beats write the AI, RT and TC
// registers (function 16) while the flag is set. A read that is answered sets the flag, hands the
// values to the launcher and so enables up to five writes until the next read; so does a reply
// whose CRC failed (a frame came), without handing anything over. No reply, an exception reply, a
// reply of another function or from another slave leave the flag clear. There are no retries.
//
// The reply to a read is waited for until shortly before the next read is due, so that a slow
// slave's reply is taken whenever it comes within the cycle; a reply that comes later is dropped
// with what the line holds before the next request and is never taken as its answer.
//
// The first failed read of a series (no reply, an exception, another slave's frame, a frame of the
// wrong length or CRC, a failed device) is said in the log with the device and the reason; once
// three reads in a row were answered, the log says that reads work again and how many failed
// meanwhile, so that a noisy line (an odd bad CRC or missed reply between good reads) says one
// series and not two lines per failure. Writes the same, on their own, ended by the writes of three
// cycles (15) in a row. A slave address or first register that the lists gave out of range is no
// request at all.
#pragma once

#include "gateways/gateway/core/exchange_tables.h"
#include "gateways/gateway/core/exchange_values.h"
#include "protocol/launcher_write_list.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace dcs {
class Log;
}

namespace dcs::gateway {

// What came of a request on the line.
enum class LineOutcome {
    Answered,   // the registers read, or the write confirmed
    BadCrc,     // a frame came whose CRC failed
    Refused,    // an exception reply, another function or another slave, a frame of the wrong length
    NoReply,    // nothing within the response time
    Stopped,    // the wait for the reply was stopped (the exchange is ending)
    NoLine,     // the port is not open
    LineFailed, // the device failed (closed under the master, a pulled adapter) or cannot be opened again
};

// The Modbus master side of the line.
class ModbusMaster {
public:
    virtual ~ModbusMaster() = default;
    // Reads `count` holding registers from `first` (function 3) into `out`, waiting at most
    // `replyWait` for the reply to begin.
    virtual LineOutcome ReadRegisters(std::uint8_t slave, std::uint16_t first, int count,
                                      std::vector<std::uint16_t>& out, std::chrono::milliseconds replyWait) = 0;
    // Writes registers from `first` (function 16); Answered when the slave confirmed them.
    virtual LineOutcome WriteRegisters(std::uint8_t slave, std::uint16_t first,
                                       std::span<const std::uint16_t> values) = 0;
    // Why the last request was not answered, for the log: the error, the exception, the other
    // slave, the length.
    virtual std::string Failure() const = 0;
    // The device of the line, for the log.
    virtual std::string Device() const = 0;
    // Any thread: ends a wait for a reply now, and every later one at once, until the next exchange
    // begins.
    virtual void StopWaiting() = 0;
    // At the start of an exchange: a stop of an earlier one no longer ends the waits.
    virtual void BeginExchange() = 0;
};

// Where the AM values go: the launcher.
class LauncherSink {
public:
    virtual ~LauncherSink() = default;
    virtual void HandOver(const protocol::LauncherWriteList& list) = 0;
};

class ExchangeCycle {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kBeat = std::chrono::milliseconds(1000);
    static constexpr int kBeatsPerRead = 6;
    // The wait for a read's reply ends this long before the next read is due, and lasts at least
    // kMinReplyWait (a read that comes late).
    static constexpr auto kReplyMargin = std::chrono::milliseconds(500);
    static constexpr auto kMinReplyWait = std::chrono::milliseconds(1000);
    static constexpr auto kFullReplyWait = kBeat * kBeatsPerRead - kReplyMargin;
    // Answered requests in a row that end a series of failures: the reads of three cycles, and the
    // writes of as many.
    static constexpr int kMendReads = 3;
    static constexpr int kMendWrites = kMendReads * (kBeatsPerRead - 1);

    // `master` may be null (no port: the beats run and reach no line). `areas` gives the live-value
    // areas at each write; `now` the time stamp of the launcher entries.
    ExchangeCycle(ExchangeTables& tables, ModbusMaster* master, LauncherSink& launcher,
                  std::function<SendAreas()> areas, std::function<std::int32_t()> now, Log& log);

    // Starts the beat at `start` (an exchange begins on the line): the first read comes 6 s later,
    // the first write beat 1 s later.
    void Start(Clock::time_point start);
    // Runs the beats that are due by `now`, in order. A write beat that is already followed by a
    // due beat is passed over (a line that kept the cycle waiting does not write in a burst);
    // a read beat is never passed over. Returns when the next beat is due.
    Clock::time_point Advance(Clock::time_point now);

    void OnReadTimer(std::chrono::milliseconds replyWait = kFullReplyWait); // timer 1
    void OnWriteTimer();                                                       // timer 2
    // Any thread: a read that waits for its reply ends now (the exchange is ending).
    void StopWaiting();

    int replyFlag() const { return m_replyFlag; }
    std::uint64_t reads() const { return m_reads; }
    std::uint64_t writes() const { return m_writes; }

private:
    ExchangeTables& m_tables;
    ModbusMaster* m_master;
    LauncherSink& m_launcher;
    std::function<SendAreas()> m_areas;
    std::function<std::int32_t()> m_now;
    Log& m_log;
    SendValueIndex m_index;
    std::vector<std::uint16_t> m_registers;
    int m_replyFlag = 0;
    Clock::time_point m_start{};
    std::int64_t m_nextBeat = 1;
    std::uint64_t m_reads = 0;
    std::uint64_t m_writes = 0;
    // A failed request opens a series of failures of its kind (read or write), said once; enough
    // answered requests in a row end it, said again with the count of the failed ones.
    struct FailureSeries {
        enum class Step { Quiet, Opened, Mended };
        Step Note(bool answered, int mendAfter);
        std::string Count(const char* what) const; // "2 of the last 7 reads failed"

        bool open = false;
        int answeredInARow = 0;
        std::uint64_t requests = 0;
        std::uint64_t failed = 0;
    };
    void noteRead(LineOutcome outcome, std::chrono::milliseconds replyWait);
    void noteWrite(LineOutcome outcome, std::size_t registers);
    std::string slaveText() const;

    bool m_saidEmptyRead = false;
    FailureSeries m_readSeries;
    FailureSeries m_writeSeries;
};

} // namespace dcs::gateway
