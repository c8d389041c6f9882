// Fakes of the command road's outside: scripted dialogs, a clock that only counts, a link that
// records every connect and every byte sent, and a timer 3 that tests fire by hand.
#pragma once

#include "station/commands/command_road.h"

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace dcs::station::commands::testing {

class ScriptedDialogs : public CommandDialogs {
public:
    std::vector<std::string> shown;        // every message, confirmation prompt and question, in order
    std::deque<std::optional<std::string>> keypadAnswers;
    bool confirmAnswer = true;
    bool okCancelAnswer = true;
    std::vector<std::string> keypadPresets;
    std::vector<std::string> padCurrentValues; // what each setting pad showed as the current value

    void Message(const std::string& text) override { shown.push_back(text); }
    bool Confirm(const std::string& prompt) override
    {
        shown.push_back("Confirm:" + prompt);
        return confirmAnswer;
    }
    bool OkCancel(const std::string& text, const std::string& caption) override
    {
        shown.push_back("OkCancel:" + caption + ":" + text);
        return okCancelAnswer;
    }
    std::optional<std::string> NumericKeypad(const std::string& preset) override
    {
        keypadPresets.push_back(preset);
        return Next();
    }
    std::optional<std::string> PasswordKeypad() override
    {
        keypadPresets.push_back("<masked>");
        return Next();
    }
    std::optional<std::string> AoKeypad(const std::string& currentValue) override
    {
        padCurrentValues.push_back(currentValue);
        return Next();
    }

private:
    std::optional<std::string> Next()
    {
        if (keypadAnswers.empty())
            return std::nullopt;
        auto a = keypadAnswers.front();
        keypadAnswers.pop_front();
        return a;
    }
};

class CountingClock : public CommandClock {
public:
    std::chrono::system_clock::time_point start;
    Millis elapsed{0};
    std::vector<Millis> pauses; // every non-zero pause in order

    explicit CountingClock(std::chrono::system_clock::time_point t) : start(t) {}
    std::chrono::system_clock::time_point Now() override { return start + elapsed; }
    void Sleep(Millis pause) override
    {
        if (pause.count() == 0)
            return;
        elapsed += pause;
        pauses.push_back(pause);
    }
};

struct Attempt {
    std::string address;
    std::uint16_t port;
    Millis at;
    bool connected;
};

struct Sent {
    int connection;
    std::string address;
    std::uint16_t port;
    Millis at;
    Bytes bytes;
};

class RecordingLink : public CommandLink {
public:
    std::set<std::string> accepting; // "address:port" that accept
    std::vector<Attempt> attempts;
    std::vector<Sent> sent;
    int connections = 0;          // connections made so far (their ids count from 1)
    std::vector<int> closed;      // connections closed by the road, in order
    std::set<int> closedByPeer;   // connections the peer has closed
    CountingClock* clock = nullptr;

    void Accept(const std::string& address, std::uint16_t port) { accepting.insert(address + ":" + std::to_string(port)); }
    std::unique_ptr<CommandConnection> Connect(const std::string& address, std::uint16_t port) override;
    // The sends to a port, in order.
    std::vector<Sent> SentTo(std::uint16_t port) const;
};

class ManualTimer : public RepeatTimer {
public:
    bool running = false;
    Millis period{0};
    int starts = 0;
    void Start(Millis p) override
    {
        running = true;
        period = p;
        ++starts;
    }
    void Stop() override { running = false; }
};

// Station n with address number a on the loopback base "127.0.0.0" (net A 127.0.0.a, net B
// 127.0.1.a): net A up, net B as asked, on line unless asked otherwise.
void OnLoopback(StationTables& tables, std::int32_t n, std::int32_t a, bool online = true, bool netB = false);
// How often `piece` stands in `text`.
std::size_t Occurrences(const std::string& text, const std::string& piece);

// A command frame as the graphics editor stores it, built byte by byte.
Bytes StepFrame(const char* code, std::int32_t station, std::int32_t blockKind, std::int32_t block, double step,
                double speed);
Bytes HoldEndFrame(const char* code, std::int32_t station, std::int32_t blockKind, std::int32_t block);
Bytes SwitchFrame(const char* code, std::int32_t station, std::int32_t blockKind, std::int32_t block, std::int32_t value);
// A button or hot spot carrying the two frames.
ClickedObject CommandObject(ClickedKind kind, const Bytes& first, const Bytes& second, const std::string& text);
// The "MAO +001 +005" button of station 3, block 15 (kind 0), with its "HAO" frame.
ClickedObject MaoButton();

} // namespace dcs::station::commands::testing
