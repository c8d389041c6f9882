// The main window of each window program, started in this process on a scratch project of its own
// as its tests start it, for the checks that hold across the programs.
#pragma once

#include "platform/log/log.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dcs::menukeys {

// A started program: its main window, and everything it runs on until it is destroyed.
class StartedFrame {
public:
    virtual ~StartedFrame() = default;
    virtual QMainWindow& window() = 0;
    // Once the window is shown and active: brings it where more of its items can be chosen, as a
    // user would (a row selected, ...).
    virtual void prepare() {}
};

struct ProgramRow {
    const char* program;
    std::function<std::unique_ptr<StartedFrame>()> start; // nullptr: the program did not start
    QStringList shownKeys;                                // the keys its menus show, in their order
};

// A started frame of type F (whose started() says whether its program came up), or null.
template <class F>
std::unique_ptr<StartedFrame> startedOrNull()
{
    auto f = std::make_unique<F>();
    if (!f->started())
        return nullptr;
    return f;
}

// The messages a program shows, kept.
class KeptLog : public Log {
public:
    void Show(const Message& message) override { texts.push_back(message.text); }
    std::vector<std::string> texts;
};

// The rows of each family of programs.
std::vector<ProgramRow> simulatorPrograms(); // Nexlo, VELDIX_COM_W8DCS
std::vector<ProgramRow> editorPrograms();    // Dovo, Graphic, Parvek
std::vector<ProgramRow> reportPrograms();    // Tabulo, TabuloHelp, Vorbel
std::vector<ProgramRow> plantPrograms();     // Kalq, Gateway, Probex, Turvel

} // namespace dcs::menukeys
