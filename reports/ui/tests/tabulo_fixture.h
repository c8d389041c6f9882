// Test helper: a project folder to run Tabulo's windows in. A private runtime folder, name prefix
// and registry; the folder as $DCS_HOME and as the current folder with "Project/Tabulo/Templates"
// holding two templates; Parvek.def with hour, day, normal records and recall groups and the
// station database of their points; a user table with the report program's rights word (the
// tenth) per user; the logged-on user and the launcher stand-in. Messages are recorded and
// questions answered from a script; modal dialogs run through a script of steps that drive the
// real widgets; a builder records which reports it built.
#pragma once

#include "history/testing/history_builders.h"
#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "platform/log/log.h"
#include "platform/ui/programs.h"
#include "platform/users/testing/user_table_bytes.h"
#include "reports/ui/dialog_parts.h"
#include "reports/ui/tabulo_context.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace dcs::reports::tabulotest {

struct ScriptLog : Log {
    std::vector<Message> shown;
    std::vector<Message> asked;
    std::deque<Answer> answers;
    void Show(const Message& message) override { shown.push_back(message); }
    Answer Ask(const Message& message, Buttons) override
    {
        asked.push_back(message);
        if (answers.empty())
            return Answer::Cancel;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> t;
        for (const auto& m : shown)
            t.push_back(m.text);
        return t;
    }
};

struct RecordingBuilder : IReportBuilder {
    std::vector<std::string> built;
    void BuildReport(const CReliefForm& f) override { built.push_back(f.m_strFormName); }
    void BuildReport(const CDayForm& f) override { built.push_back(f.m_strFormName); }
    void BuildReport(const CMonthForm& f) override { built.push_back(f.m_strFormName); }
    void BuildReport(const CYearForm& f) override { built.push_back(f.m_strFormName); }
    void BuildReport(const CCurrentForm& f) override { built.push_back(f.m_strFormName); }
    void BuildReport(const CMemoryForm& f) override { built.push_back(f.m_strFormName); }
    void BuildReport(const CSoeForm& f) override { built.push_back(f.m_strFormName); }
    void BuildReport(const CSystemForm& f) override { built.push_back(f.m_strFormName); }
};

// Steps for the modal dialogs in the order they open; each drives the real dialog and returns its
// result. A dialog with no step left is cancelled and the test fails.
struct ModalScript {
    std::deque<std::function<void(QDialog&)>> steps;
    std::vector<QString> opened; // object names of the dialogs in order

    void then(std::function<void(QDialog&)> step) { steps.push_back(std::move(step)); }
    int operator()(QDialog& dialog)
    {
        opened.push_back(dialog.objectName());
        if (steps.empty()) {
            ADD_FAILURE() << "no step for dialog " << dialog.objectName().toStdString();
            return QDialog::Rejected;
        }
        auto step = std::move(steps.front());
        steps.pop_front();
        dialog.setResult(QDialog::Rejected);
        step(dialog);
        return dialog.result();
    }
};

template <class W = QWidget>
W* control(QWidget& dialog, int id)
{
    return dialog.findChild<W*>(QString::number(id));
}

inline void click(QWidget& dialog, int id)
{
    auto* button = control<QAbstractButton>(dialog, id);
    if (!button)
        throw std::runtime_error("no button " + std::to_string(id));
    QTest::mouseClick(button, Qt::LeftButton);
}

class TabuloProject {
public:
    TabuloProject()
    {
        std::filesystem::create_directories(m_home / "Project" / "Tabulo" / "Templates");
        for (const char* name : {"日报模板.xltx", "值报.XLT"})
            std::ofstream(m_home / "Project" / "Tabulo" / "Templates" / name) << "x";
        namespace ht = history::testing;
        using history::HistoryPointKind;
        using history::StatisticCode;
        ht::DefinitionsBuilder()
            .normal("AB12", HistoryPointKind::AI, 0.01, "瞬时点")
            .hour("PT101", HistoryPointKind::AI, StatisticCode{0}, "主汽压力")
            .hour("GONE1", HistoryPointKind::AI, StatisticCode{0}, "已删除")
            .day("PT101", HistoryPointKind::AI, StatisticCode{0}, "主汽压力")
            .recall({3, "跳闸", {}, {}})
            .recall({7, "停机", {}, {}})
            .write(m_home);
        const std::vector<ht::StationPoint> points = {{history::StationListKind::AI, 17, "PT101", "主汽压力"},
                                                      {history::StationListKind::AI, 18, "AB12", "瞬时点"}};
        PointDatabase db = ht::stationDatabase(points);
        db.listDataAI.GetAt(0)->m_unit = "MPa";
        ht::writeStationDatabase(m_home, db);
        writeUsers({{"engineer", 1}, {"nobody", 0}});
        setUserName("engineer");
    }
    ~TabuloProject() { m_launcher.reset(); }
    TabuloProject(const TabuloProject&) = delete;
    TabuloProject& operator=(const TabuloProject&) = delete;

    const std::filesystem::path& home() const { return m_home; }
    std::filesystem::path listFile() const { return m_home / "Project" / "Tabulo" / "Tabulo.rf"; }

    // Users with their rights word for the report program (the tenth); the other words are 7.
    void writeUsers(const std::vector<std::pair<std::string, std::int32_t>>& users) const
    {
        userstest::WriteUserTable(m_home, users, 9);
    }
    static void setUserName(const std::string& name) { userstest::SetLoggedOnUser(name); }
    void holdLauncher()
    {
        if (!m_launcher)
            m_launcher = std::make_unique<ipctest::RunningLauncher>();
    }
    // The argument recorder of the tests under a program's name in the project folder.
    void placeStub(const std::string& name) const
    {
        const auto stub = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "parvek_argv_stub";
        std::filesystem::copy_file(stub, m_home / name);
    }

private:
    ipctest::ProjectHome m_project;
    const std::filesystem::path& m_home = m_project.path();
    // The programs that the report program starts are found in the project folder, beside the stubs.
    ui::ScopedProgramsFolder m_programs{m_home};
    std::unique_ptr<ipctest::RunningLauncher> m_launcher;
};

// The project, a document, a recording log and a modal script, joined in a context.
struct TabuloWindows {
    TabuloProject project;
    CTabuloDoc doc;
    ScriptLog log;
    ModalScript script;
    std::vector<int> topics;
    TabuloContext ctx{doc, log, project.home()};

    TabuloWindows()
    {
        ctx.runModal = [this](QDialog& d) { return script(d); };
        ctx.help = [this](int topic) { topics.push_back(topic); };
    }
    template <class T>
    T& add(const std::string& name)
    {
        auto form = std::make_shared<T>();
        form->m_strFormName = name;
        doc.m_FormList.AddTail(form);
        return *form;
    }
};

} // namespace dcs::reports::tabulotest
