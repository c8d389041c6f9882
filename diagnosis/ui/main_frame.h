// Probex's frame: caption, system menu, sizing border and maximise box, no minimise box, no tool
// or status bar; menu 128; it publishes its window class and takes "GetData" (nothing) and
// "NSGetData" (the state copy into the model). The document holds nothing; its title is "自检".
#pragma once

#include "diagnosis/model/probex_areas.h"
#include "diagnosis/model/probex_model.h"
#include "diagnosis/ui/probex_view.h"
#include "platform/document/empty_document.h"
#include "platform/ipc/qt/window_notifier.h"
#include "platform/log/log.h"

#include <QMainWindow>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class QAction;

namespace dcs::diagnosis {

class CProbexDoc : public EmptyDocument {
public:
    bool OnNewDocument();
    const std::string& Title() const { return m_title; }

private:
    std::string m_title;
};

class CMainFrame : public QMainWindow {
public:
    CMainFrame(ProbexModel& model, const ProbexAreas& areas, Log& boxes, Log& lines);
    ~CMainFrame() override;

    // Publishes the class; false when a running program holds it.
    bool OnCreate();
    // "GetData": nothing; "NSGetData": the state area into the model. Both return 0.
    long OnGetData(std::int64_t wParam, std::int64_t lParam);
    long OnNSGetData(std::int64_t wParam, std::int64_t lParam);
    // The menu's and the keys' commands.
    void OnCommand(int id);

    CProbexView* View() const { return m_view; }
    CProbexDoc& Document() { return m_document; }
    QAction* Action(int id) const;

private:
    void buildMenu();

    ProbexModel& m_model;
    const ProbexAreas& m_areas;
    Log& m_boxes;
    Log& m_lines;
    CProbexView* m_view;
    CProbexDoc m_document;
    std::map<int, QAction*> m_actions;
    std::unique_ptr<ipc::WindowNotifier> m_windowClass;
};

} // namespace dcs::diagnosis
