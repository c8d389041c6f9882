// Cross-check of an online parameter change through the real controller process: a diagram of one
// station is compiled into a temporary project, the controller program `test` of the station runs
// it, page 1 is watched (STR, then the block monitoring datagrams on UDP 2667), and each change is
// sent as the editor sends it after a dialog's OK: the block takes the new values and its "MSF"
// frame goes to the command port on a connection of its own, which is seen taken by the controller
// before the next change goes (a refused one fails the test at once). Afterwards the controller's copy of
// the run file is compared, record by record, with the run file that a fresh compile of the
// changed diagram writes, and the monitored outputs of the blocks are at hand.
//
// Process tests that use it bind the system's fixed ports (LOCK dcs_ports, label process). Put
// many blocks into one diagram: one controller start serves them all.
#pragma once

#include "diagram/model/dovo_doc.h"
#include "diagram/model/qv_rect.h"
#include "platform/bytes/bytes.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace dcs::diagram::test {

// A change of a block of class T, for a table of cases over block classes.
template <class T>
std::function<void(CQvRect&)> edit(std::function<void(T&)> f)
{
    return [f](CQvRect& b) { f(dynamic_cast<T&>(b)); };
}

// A block's outputs as the monitoring datagrams carry them.
struct MonitoredOutputs {
    std::uint32_t statusWord = 0;
    std::vector<float> analog;
    std::vector<std::uint16_t> digital;
};

// The run file compared record by record (by computation sequence number).
struct RunFileComparison {
    bool headerEqual = false;          // count and order of the records
    std::vector<int> differingRecords; // sequence numbers whose records differ
    bool equal() const { return headerEqual && differingRecords.empty(); }
};

class OnlineChangeCheck {
public:
    // Compiles `doc` (every block on page 1 of station `station`, 1..49) into a temporary project.
    // Compilation messages that refuse the diagram throw std::runtime_error with their text.
    OnlineChangeCheck(CDovoDoc& doc, int station);
    ~OnlineChangeCheck();
    OnlineChangeCheck(const OnlineChangeCheck&) = delete;
    OnlineChangeCheck& operator=(const OnlineChangeCheck&) = delete;

    // Starts the controller process and asks for the monitoring of page 1; true once a monitoring
    // datagram of the station has arrived. (The time-outs are generous: the machine may be busy.)
    bool Start(std::chrono::milliseconds timeout = std::chrono::milliseconds(30000));

    // The newest monitored outputs of each block (by sequence number) after at least `scans`
    // further datagrams of the station.
    std::map<int, MonitoredOutputs> Outputs(int scans = 2);
    // Reads datagrams until `done` holds for the block's outputs; the last outputs seen, if any.
    std::optional<MonitoredOutputs> WaitFor(int sequence, const std::function<bool(const MonitoredOutputs&)>& done,
                                            std::chrono::milliseconds timeout = std::chrono::milliseconds(30000));

    // The dialog's OK: `edit` changes the block, then its "MSF" frame is sent. Returns the frame.
    Bytes Change(CQvRect& block, const std::function<void(CQvRect&)>& edit);
    // Sends any frame on a connection of its own and sees it taken: false, and a failure of the
    // test with the controller's line, when it was refused or dropped.
    bool Send(const Bytes& frame);

    // The controller's copy of the run file, a fresh compile of the diagram as it is now, and the
    // two compared (differing records sorted). The controller writes a change into its copy when it
    // takes the change at a scan, which may come after the outputs a test waits for: the comparison
    // is read again until exactly `expectedDiffering` differ, or until the time-out.
    Bytes ControllerCopy() const;
    Bytes FreshCompile() const;
    RunFileComparison Compare(std::vector<int> expectedDiffering,
                              std::chrono::milliseconds timeout = std::chrono::milliseconds(30000)) const;

    // The run file the controller was started with.
    const Bytes& StartedWith() const { return m_started; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    Bytes m_started;
};

// The records of a run file by sequence number (the bytes from the type code on).
std::map<int, Bytes> RunFileRecords(const Bytes& runFile);

} // namespace dcs::diagram::test
