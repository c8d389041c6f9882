// CProbexApp, Probex's start: the profile key, one running copy (a later start brings the first to
// the front and ends), the launcher check, the frame with its document and view (whose first
// update loads the model), shown maximised, then the memories opened read-only.
#pragma once

#include "diagnosis/model/probex_areas.h"
#include "diagnosis/model/probex_model.h"
#include "diagnosis/ui/main_frame.h"
#include "platform/log/log.h"

#include <QPointer>

#include <filesystem>
#include <optional>

namespace dcs::diagnosis {

class CProbexApp {
public:
    CProbexApp(Log& boxes, Log& lines);
    ~CProbexApp();
    CProbexApp(const CProbexApp&) = delete;
    CProbexApp& operator=(const CProbexApp&) = delete;

    // The program folder the model is loaded from, in place of the platform's.
    void SetProgramFolder(std::filesystem::path folder) { m_programFolder = std::move(folder); }
    // False: the program ends (another copy runs, the launcher does not run, the frame cannot be
    // made).
    bool InitInstance();

    CMainFrame* MainFrame() const { return m_frame; }
    ProbexModel& Model() { return m_model; }
    ProbexAreas& Areas() { return m_areas; }

private:
    Log& m_boxes;
    Log& m_lines;
    std::optional<std::filesystem::path> m_programFolder;
    ProbexModel m_model;
    ProbexAreas m_areas;
    QPointer<CMainFrame> m_frame;
};

} // namespace dcs::diagnosis
