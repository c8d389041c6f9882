// CPelmonApp, Turvel's start: one running copy (a later start brings the first to the front and
// ends), the launcher check, the frame with its document and view shown maximised, the live-value
// areas, the view's first update; the areas are closed at the end.
#pragma once

#include "platform/log/log.h"
#include "station/turvel/main_frame.h"
#include "station/turvel/turvel_station.h"
#include "station/turvel/view_actions.h"

#include <QPointer>

#include <filesystem>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace dcs::station {

class CPelmonApp {
public:
    CPelmonApp(Log& boxes, Log& lines);
    ~CPelmonApp();
    CPelmonApp(const CPelmonApp&) = delete;
    CPelmonApp& operator=(const CPelmonApp&) = delete;

    // The program folder in place of the platform's.
    void SetProgramFolder(std::filesystem::path folder) { m_programFolder = std::move(folder); }
    // The operator actions the view is given (before InitInstance).
    void SetViewActions(std::unique_ptr<ViewActions> actions) { m_actions = std::move(actions); }
    // Whether the picture receiver starts (on by default).
    void SetReceivePictures(bool on) { m_station.receivePictures = on; }
    // False: the program ends (another copy runs, the launcher does not, the frame cannot be made).
    bool InitInstance();

    CMainFrame* MainFrame() const { return m_frame; }
    TurvelStation& Station() { return m_station; }

    // The about box "关于 Pelmon" (not shown).
    static QDialog* MakeAboutBox(QWidget* parent);

private:
    Log& m_boxes;
    Log& m_lines;
    std::optional<std::filesystem::path> m_programFolder;
    std::unique_ptr<ViewActions> m_actions;
    TurvelStation m_station;
    QPointer<CMainFrame> m_frame;
};

} // namespace dcs::station
