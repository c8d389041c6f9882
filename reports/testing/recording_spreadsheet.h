// Test support of the report builders: a spreadsheet that records the operations and the cells put,
// a log that keeps the messages, and a stand-in of the history service on loopback that answers
// with the service's own answer functions.
#pragma once

#include "history/files/history_paths.h"
#include "platform/log/log.h"
#include "platform/net/net.h"
#include "protocol/history_request.h"
#include "reports/build/spreadsheet.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace dcs::reports::testing {

// What a recording spreadsheet saw: the operations in order ("Add sheet_tpl", "Item sheet1",
// "Saved 1", ...) and the cells by row and column.
struct SpreadsheetRecord {
    std::vector<std::string> calls;
    std::map<std::pair<std::int32_t, std::int32_t>, CellValue> cells;
    bool saved = false;
    bool visible = false;
};

// The cells a test expects, and a text cell among them.
using SheetCells = std::map<std::pair<std::int32_t, std::int32_t>, CellValue>;
inline CellValue textCell(std::string s) { return CellValue(std::move(s)); }

class RecordingSpreadsheet : public ISpreadsheet {
public:
    explicit RecordingSpreadsheet(std::shared_ptr<SpreadsheetRecord> record) : m_record(std::move(record)) {}

    void Workbooks() override { m_record->calls.push_back("Workbooks"); }
    void Add(const std::string& title) override { m_record->calls.push_back("Add " + title); }
    void Worksheets() override { m_record->calls.push_back("Worksheets"); }
    void Item(const std::string& sheet) override { m_record->calls.push_back("Item " + sheet); }
    void Cells() override { m_record->calls.push_back("Cells"); }
    void Item(std::int32_t row, std::int32_t column, const CellValue& value) override
    {
        m_record->cells[{row, column}] = value;
    }
    void Saved(bool saved) override
    {
        m_record->calls.push_back(std::string("Saved ") + (saved ? "1" : "0"));
        m_record->saved = saved;
    }
    void Visible(bool visible) override
    {
        m_record->calls.push_back(std::string("Visible ") + (visible ? "1" : "0"));
        m_record->visible = visible;
    }

private:
    std::shared_ptr<SpreadsheetRecord> m_record;
};

class RecordingLog : public Log {
public:
    void Show(const Message& message) override
    {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(message);
    }
    std::vector<Message> messages() const
    {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }
    std::vector<std::string> texts() const;

private:
    mutable std::mutex m_mutex;
    std::vector<Message> m_messages;
};

// How the stand-in answers.
enum class StandInReply {
    Answer,          // the service's answer
    CutShort,        // the answer without its last 6 bytes
    Drop,            // no reply at all
    StrangerFirst,   // a connection from 127.0.0.2 with a forged answer first, then the answer
};

// A history service on loopback: accepts requests on the request port, reads at most 100 bytes of
// each as the service does, and delivers the answer of history/server on the reply port (report
// values, or the recall records of "HR6").
class HistoryServiceStandIn {
public:
    HistoryServiceStandIn(history::HistoryFolders folders, protocol::HistoryPorts ports);
    ~HistoryServiceStandIn();

    void setReply(StandInReply reply) { m_reply = reply; }
    // The requests received, as decoded.
    std::vector<protocol::HistoryRequest> requests() const;
    // The raw lengths of the requests received.
    std::vector<std::size_t> requestLengths() const;

private:
    void run();
    void answer(TcpStream& connection);

    history::HistoryFolders m_folders;
    protocol::HistoryPorts m_ports;
    TcpListener m_listener;
    std::atomic<StandInReply> m_reply{StandInReply::Answer};
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<protocol::HistoryRequest> m_requests;
    std::vector<std::size_t> m_lengths;
    std::thread m_thread;
};

// A connection to `to` from the local address `from` (a loopback address other than 127.0.0.1).
TcpStream connectFrom(std::uint32_t from, const Endpoint& to);

} // namespace dcs::reports::testing
