// The one-second beat of the exchange.
#include "gateways/gateway/core/exchange_cycle.h"

#include "platform/log/log.h"

#include <algorithm>
#include <string>

namespace dcs::gateway {

// Turns a steady clock into numbered beats and runs each due beat as a read of the slave or a
// write to it. Start sets the time origin and must come before Advance, which picks the kind of
// beat. A read clears or sets the reply flag, and the write beats after it go by that flag. Values
// pass through the shared tables in both directions, and request outcomes feed a failure series
// per kind, which decides what is logged. The send index is built here, so the tables need their
// counts and bindings first.
ExchangeCycle::ExchangeCycle(ExchangeTables& tables, ModbusMaster* master, LauncherSink& launcher,
                             std::function<SendAreas()> areas, std::function<std::int32_t()> now, Log& log)
    : m_tables(tables), m_master(master), m_launcher(launcher), m_areas(std::move(areas)), m_now(std::move(now)),
      m_log(log), m_index(tables)
{
}

void ExchangeCycle::Start(Clock::time_point start)
{
    m_start = start;
    // Beat 0 would be taken for a read, since 0 divides by 6; from 1 on, five write beats come
    // before the first read.
    m_nextBeat = 1;
    if (m_master)
        m_master->BeginExchange();
}

ExchangeCycle::Clock::time_point ExchangeCycle::Advance(Clock::time_point now)
{
    const auto due = [this](std::int64_t beat) { return m_start + beat * kBeat; };
    // `now` stays fixed through the loop. With beat 3 next and 8.5 s passed, beats 3 to 5 are
    // dropped, 6 reads, 7 is dropped and 8 writes.
    while (due(m_nextBeat) <= now) {
        const std::int64_t beat = m_nextBeat++;
        // Beat 6 run on time at 6 s waits 12 - 0.5 - 6 = 5.5 s; run late at 11 s it would get 0.5
        // s, which is raised to 1 s.
        if (beat % kBeatsPerRead == 0)
            OnReadTimer(std::max<std::chrono::milliseconds>(
                kMinReplyWait, std::chrono::duration_cast<std::chrono::milliseconds>(
                                   due(beat + kBeatsPerRead) - kReplyMargin - now)));
        else if (due(m_nextBeat) > now)
            OnWriteTimer();
    }
    return due(m_nextBeat);
}

std::string ExchangeCycle::slaveText() const
{
    return "slave " + std::to_string(m_tables.settings.slave) + " on " + m_master->Device();
}

ExchangeCycle::FailureSeries::Step ExchangeCycle::FailureSeries::Note(bool answered, int mendAfter)
{
    if (!open) {
        if (answered)
            return Step::Quiet;
        *this = {true, 0, 1, 1};
        return Step::Opened;
    }
    // Answered requests count too: a failure, an answer, a failure and three answers end a read
    // series as 2 of 6 failed.
    ++requests;
    if (!answered) {
        ++failed;
        answeredInARow = 0;
        return Step::Quiet;
    }
    if (++answeredInARow < mendAfter)
        return Step::Quiet;
    // The counts stay for the closing log line; the failure that opens the next series resets
    // them.
    open = false;
    return Step::Mended;
}

std::string ExchangeCycle::FailureSeries::Count(const char* what) const
{
    return std::to_string(failed) + " of the last " + std::to_string(requests) + " " + what + " failed";
}

void ExchangeCycle::noteRead(LineOutcome outcome, std::chrono::milliseconds replyWait)
{
    if (outcome == LineOutcome::Stopped) // a stopped wait says nothing of the slave
        return;
    switch (m_readSeries.Note(outcome == LineOutcome::Answered, kMendReads)) {
    case FailureSeries::Step::Quiet:
        return;
    case FailureSeries::Step::Mended:
        m_log.message("Gateway: " + slaveText() + " answers reads again; " + m_readSeries.Count("reads"));
        return;
    case FailureSeries::Step::Opened:
        break;
    }
    const std::string reason =
        outcome == LineOutcome::NoReply ? "no reply within " + std::to_string(replyWait.count()) + " ms" : m_master->Failure();
    m_log.message("Gateway: " + slaveText() + ": the read of " + std::to_string(m_tables[TableKind::AM].count) +
                  " registers from " + std::to_string(m_tables.settings.sendAx) + " failed: " + reason +
                  "; nothing is handed over until a read is answered");
}

void ExchangeCycle::noteWrite(LineOutcome outcome, std::size_t registers)
{
    if (outcome == LineOutcome::Stopped)
        return;
    switch (m_writeSeries.Note(outcome == LineOutcome::Answered, kMendWrites)) {
    case FailureSeries::Step::Quiet:
        return;
    case FailureSeries::Step::Mended:
        m_log.message("Gateway: " + slaveText() + " takes writes again; " + m_writeSeries.Count("writes"));
        return;
    case FailureSeries::Step::Opened:
        break;
    }
    m_log.message("Gateway: " + slaveText() + ": the write of " + std::to_string(registers) + " registers from " +
                  std::to_string(m_tables.settings.recvAx) + " failed: " + m_master->Failure());
}

void ExchangeCycle::OnReadTimer(std::chrono::milliseconds replyWait)
{
    // Cleared before the early returns, so that no write goes out on the strength of an older
    // read.
    m_replyFlag = 0;
    if (!m_master || m_tables.settings.readsRefused()) // the lists said why
        return;
    const ExchangeTable& am = m_tables[TableKind::AM];
    if (am.count <= 0) {
        // A read of 0 registers is answered by no slave; nothing is asked and nothing handed over.
        if (!m_saidEmptyRead)
            m_log.message("Gateway: AM=0 in \"DEHI.txt\": no registers are read from the slave");
        m_saidEmptyRead = true;
        return;
    }
    ++m_reads;
    std::vector<std::uint16_t> registers;
    const auto slave = static_cast<std::uint8_t>(m_tables.settings.slave);
    const LineOutcome outcome =
        m_master->ReadRegisters(slave, m_tables.settings.sendAx, am.count, registers, replyWait);
    noteRead(outcome, replyWait);
    switch (outcome) {
    case LineOutcome::Answered:
        m_replyFlag = 1;
        // Must come before the list is built: `am` refers to this same table, and the list takes
        // its values from there.
        ApplySlaveRegisters(m_tables[TableKind::AM], registers);
        m_launcher.HandOver(BuildLauncherWriteList(am, m_now()));
        break;
    case LineOutcome::BadCrc:
        m_replyFlag = 1;
        break;
    case LineOutcome::Refused:
    case LineOutcome::NoReply:
    case LineOutcome::Stopped:
    case LineOutcome::NoLine:
    case LineOutcome::LineFailed:
        break;
    }
}

void ExchangeCycle::OnWriteTimer()
{
    // A write leaves the flag as it is, so a failed write does not hold back the next one.
    if (m_replyFlag != 1 || !m_master || m_tables.settings.writesRefused())
        return;
    ScaleSendValues(m_tables, m_index, m_areas());
    m_registers = SendRegisterValues(m_tables);
    if (m_registers.empty())
        return;
    ++m_writes;
    const auto slave = static_cast<std::uint8_t>(m_tables.settings.slave);
    noteWrite(m_master->WriteRegisters(slave, m_tables.settings.recvAx, m_registers), m_registers.size());
}

void ExchangeCycle::StopWaiting()
{
    if (m_master)
        m_master->StopWaiting();
}

} // namespace dcs::gateway
