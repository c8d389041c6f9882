// The wait cursor, the status text and the percentage progress control over the first pane of the
// main frame's status bar that a long frame command shows while it runs; undone at its end.
#pragma once

class QString;

namespace dcs::simulator {

class CMainFrame;
class CPercentProgressCtrl;

class CommandProgress {
public:
    CommandProgress(CMainFrame& frame, const char* text);
    ~CommandProgress();
    CommandProgress(const CommandProgress&) = delete;
    CommandProgress& operator=(const CommandProgress&) = delete;

    // A text in the first pane, drawn at once.
    void status(const char* text);
    // The control over the first pane.
    CPercentProgressCtrl& control(int lower, int upper, int step);

private:
    CMainFrame& m_frame;
    CPercentProgressCtrl* m_control = nullptr;
};

} // namespace dcs::simulator
