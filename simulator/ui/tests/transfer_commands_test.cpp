// The import and export commands through the real frame offscreen: a fixture workbook fills the
// relation list, the error question shows the count and Yes opens the log with the desktop's
// program (a stand-in recording what it is given); Cancel, a damaged workbook and a log that cannot
// be created leave the document and the views as they were; an import without data says so; the
// export's workbook read back.
#include "platform/file/file.h"
#include "platform/process/testing/scoped_environment.h"
#include "platform/text/text.h"
#include "platform/workbook/testing/crafted_workbooks.h"
#include "platform/workbook/workbook.h"
#include "sample_plant/project/sample_files.h"
#include "simulator/frame/frame_commands.h"
#include "simulator/frame/testing/nexlo_project.h"
#include "simulator/ui/data_relation_view.h"
#include "simulator/ui/main_frame.h"
#include "simulator/ui/tests/frame_fixture.h"
#include "simulator/ui/transfer_commands.h"

#include <QDesktopServices>
#include <QStatusBar>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace dcs::simulator {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(DCS_TEST_DATA_DIR) / "../transfer/tests/fixtures";

// The desktop's program: records the files it is asked to open.
class DesktopStandIn : public QObject {
    Q_OBJECT
public:
    DesktopStandIn() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~DesktopStandIn() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toLocalFile(); }
};

// Message boxes answered from a script, every message kept.
class ScriptedLog : public Log {
public:
    std::deque<Answer> answers;
    std::vector<Message> shown;
    void Show(const Message& m) override { shown.push_back(m); }
    Answer Ask(const Message& m, Buttons buttons) override
    {
        shown.push_back(m);
        if (answers.empty())
            return offers(buttons, Answer::Cancel) ? Answer::Cancel : Answer::No;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    bool saw(const std::string& part) const
    {
        for (const Message& m : shown)
            if (m.text.find(part) != std::string::npos)
                return true;
        return false;
    }
};

class TransferFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.InitInstance("1"));
        SessionPorts ports;
        ports.exchange.receive = 0;
        ports.stations = {0, 0};
        ports.replies = 0;
        session = std::make_unique<NexloSession>(app, log, SessionHooks{}, ports);
        frame = std::make_unique<CMainFrame>(*session);
        ASSERT_TRUE(frame->OnCreate());
        ASSERT_TRUE(session->NewDocument());
        frame->setFileDialogRunner([this](const FileDialogRequest& r) -> std::optional<fs::path> {
            requests.push_back(r);
            return chosen;
        });
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    void TearDown() override
    {
        if (frame)
            frame->closeWithoutQuestions();
    }
    void trigger(int id)
    {
        frame->UpdateCommandUI();
        ASSERT_TRUE(frame->Action(id)->isEnabled()) << id;
        frame->Action(id)->trigger();
    }
    QStringList relationRows() const { return testing::rowTexts(frame->views().relation->model()); }

    testing::NexloProject project;
    ScriptedLog log;
    CNexloApp app{project.home(), log, project.hooks()};
    std::unique_ptr<NexloSession> session;
    std::unique_ptr<CMainFrame> frame;
    std::vector<FileDialogRequest> requests;
    std::optional<fs::path> chosen;
};

TEST_F(TransferFrameTest, ImportFillsTheRelationListAndOpensTheLogOnYes)
{
    DesktopStandIn desktop;
    for (const char* file : {"frame.xlsx", "frame.xls"}) {
        SCOPED_TRACE(file);
        log.shown.clear();
        desktop.opened.clear();
        requests.clear();
        chosen = kFixtures / file;
        log.answers = {Answer::Ok, Answer::Yes};
        trigger(cmd::kImport);

        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].caption, "导入数据库");
        EXPECT_EQ(requests[0].filter, "请选择导入数据库的文件(*.xls);;请选择导入数据库的文件(*.xlsx)");
        EXPECT_EQ(requests[0].suffix, "xls");
        ASSERT_EQ(log.shown.size(), 2u);
        EXPECT_EQ(log.shown[0], (Message{"确定要从一个Excel文件中导入新的数据吗？", "注意", MessageKind::Question}));
        EXPECT_EQ(log.shown[1], (Message{"导入时发生 2 个错误，是否查看错误信息？", "错误", MessageKind::Error}));
        const fs::path logFile = project.home() / "导入错误记录.txt";
        EXPECT_EQ(desktop.opened, QStringList{QString::fromStdString(logFile.string())});
        const Bytes written = readFile(logFile);
        EXPECT_EQ(gbkToUtf8(std::string(written.begin(), written.end())),
                  "错误:第3行(“NOPE|AV|T1|AI”)SIM数据库中没有该点\r\n错误:第4行(“T_OUT|AV|NOPE|AI”)DCS数据库中没有该点\r\n");

        ASSERT_EQ(relationRows().size(), 2);
        EXPECT_TRUE(relationRows()[0].contains("FW_FLOW"));
        EXPECT_TRUE(relationRows()[1].contains("VALVE_POS"));
        EXPECT_TRUE(session->doc().IsModified());
        EXPECT_EQ(session->doc().m_bReady.load(), 1);
        EXPECT_EQ(frame->statusBar()->findChildren<QWidget*>("percentProgress").size(), 0);
        // A modified table is saved before the next import replaces it (here: saved as).
        session->doc().SetModifiedFlag(false);
    }
    // No on the error question opens nothing.
    desktop.opened.clear();
    chosen = kFixtures / "frame.xlsx";
    log.answers = {Answer::Ok, Answer::No};
    trigger(cmd::kImport);
    EXPECT_TRUE(desktop.opened.isEmpty());
}

TEST_F(TransferFrameTest, CancelAndBadWorkbooksLeaveTheDocumentAsItWas)
{
    chosen = kFixtures / "frame.xlsx";
    log.answers = {Answer::Ok, Answer::No};
    trigger(cmd::kImport);
    session->doc().SetModifiedFlag(false);
    const QStringList before = relationRows();
    ASSERT_EQ(before.size(), 2);
    const auto analogHasInput = session->doc().m_simAnalogHasInput;
    const auto analogOutputs = session->doc().m_simAnalogOutputCount;
    const auto unchanged = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(relationRows(), before);
        EXPECT_EQ(session->doc().m_listRelation.GetCount(), 2u);
        EXPECT_EQ(session->doc().m_simAnalogHasInput, analogHasInput);
        EXPECT_EQ(session->doc().m_simAnalogOutputCount, analogOutputs);
        EXPECT_EQ(session->doc().m_listAI.GetAt(0)->bHasInput, 1);
        EXPECT_EQ(session->doc().m_bReady.load(), 1);
        EXPECT_FALSE(session->doc().IsModified());
    };

    // Cancel at the question: no file dialog.
    requests.clear();
    log.answers = {Answer::Cancel};
    trigger(cmd::kImport);
    EXPECT_TRUE(requests.empty());
    unchanged("question cancelled");
    // Cancel in the file dialog.
    chosen.reset();
    log.answers = {Answer::Ok};
    trigger(cmd::kImport);
    EXPECT_EQ(requests.size(), 1u);
    unchanged("file dialog cancelled");

    // Damaged workbooks: an ".xlsx" cut short, a truncated ".xls", a part that claims 4 GiB, a first
    // sheet of 9,000,000 nested elements (the import took 1.3 GB).
    const fs::path bad = project.home() / "bad";
    fs::create_directories(bad);
    const Bytes xlsx = readFile(kFixtures / "frame.xlsx");
    const Bytes xls = readFile(kFixtures / "frame.xls");
    Bytes claims = xlsx;
    for (std::size_t i = 0; i + 30 <= claims.size(); ++i)
        if (claims[i] == 'P' && claims[i + 1] == 'K' && ((claims[i + 2] == 3 && claims[i + 3] == 4) || (claims[i + 2] == 1 && claims[i + 3] == 2))) {
            const std::size_t at = i + (claims[i + 2] == 3 ? 22 : 24);
            claims[at] = 0xFE;
            claims[at + 1] = claims[at + 2] = claims[at + 3] = 0xFF;
        }
    const struct {
        std::string name;
        Bytes bytes;
        std::string reason;
    } damaged[] = {
        {"cut.xlsx", Bytes(xlsx.begin(), xlsx.begin() + static_cast<long>(xlsx.size() / 2)), ""},
        {"cut.xls", Bytes(xls.begin(), xls.begin() + 700), ""},
        {"claims.xlsx", claims, "超过64 MiB"},
        {"nested.xlsx", workbook::testing::workbookWithNestedPart("xl/worksheets/sheet1.xml", 9000000),
         "xl/worksheets/sheet1.xml 嵌套超过64层"},
    };
    for (const auto& d : damaged) {
        writeFileAtomic(bad / d.name, d.bytes);
        chosen = bad / d.name;
        log.shown.clear();
        log.answers = {Answer::Ok};
        trigger(cmd::kImport);
        EXPECT_TRUE(log.saw(d.name)) << d.name;
        EXPECT_TRUE(log.saw(d.reason)) << d.name << ": " << (log.shown.empty() ? "" : log.shown.back().text);
        unchanged(d.name.c_str());
    }

    // The log cannot be created: its name is taken by a folder.
    fs::remove(project.home() / "导入错误记录.txt");
    fs::create_directories(project.home() / "导入错误记录.txt");
    chosen = kFixtures / "frame.xlsx";
    log.shown.clear();
    log.answers = {Answer::Ok};
    trigger(cmd::kImport);
    EXPECT_TRUE(log.saw("打开文件失败:")) << (log.shown.empty() ? "" : log.shown.back().text);
    unchanged("no log");
}

// An import that finds no data row says so: a table ended at once, and a workbook whose first sheet
// is blank with 169 sheets of some 60 MB of blank cells behind it (the import reads the first sheet
// only, within seconds; every sheet took minutes, which the run's time limit per test catches: a
// bound of our own would fail a correct import on a busy host under the sanitizers).
TEST_F(TransferFrameTest, AnImportWithoutDataSaysSo)
{
    const fs::path blanks = project.home() / "blanks.xlsx";
    writeFileAtomic(blanks, workbook::testing::workbookWithBlankSheets(workbook::testing::blankSheet(), 170));
    for (const fs::path& file : {kFixtures / "end_at_row3.xlsx", kFixtures / "end_at_row3.xls", blanks}) {
        SCOPED_TRACE(file.filename().string());
        chosen = file;
        log.shown.clear();
        log.answers = {Answer::Ok};
        trigger(cmd::kImport);
        ASSERT_EQ(log.shown.size(), 2u);
        EXPECT_EQ(log.shown[1], (Message{"Excel文件的第一个工作表中没有可导入的数据!", {}, MessageKind::Warning}));
        EXPECT_TRUE(relationRows().isEmpty());
        EXPECT_TRUE(session->doc().IsModified());
        EXPECT_EQ(session->doc().m_bReady.load(), 1);
        session->doc().SetModifiedFlag(false);
    }
}

TEST_F(TransferFrameTest, ExportWritesTheRelationsIntoTheTemplate)
{
    DesktopStandIn desktop;
    const fs::path out = project.home() / "workbooks";
    std::optional<processtest::ScopedEnvironment> workbooks(std::in_place, "DCS_WORKBOOK_DIR", out.string());
    chosen = kFixtures / "frame.xlsx";
    log.answers = {Answer::Ok, Answer::No};
    trigger(cmd::kImport);

    // No template: a message naming it.
    log.shown.clear();
    trigger(cmd::kExport);
    EXPECT_TRUE(log.saw("Nexlo导出模板"));
    EXPECT_TRUE(desktop.opened.isEmpty());

    writeFileAtomic(project.home() / "Nexlo导出模板.xltx", dcs::sample::NexloExportTemplate());
    trigger(cmd::kExport);
    workbooks.reset();
    ASSERT_EQ(desktop.opened.size(), 1);
    const fs::path file = desktop.opened[0].toStdString();
    EXPECT_EQ(file.parent_path(), out);
    EXPECT_EQ(file.filename().string().rfind("Nexlo导出_", 0), 0u);
    const auto book = workbook::openWorkbook(file);
    const auto* s = book.sheet("sheet1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cell(2, 1).text, "SIM点名");
    EXPECT_EQ(s->cell(3, 1).text, "FW_FLOW");
    EXPECT_EQ(s->cell(3, 2).text, "AV");
    EXPECT_EQ(s->cell(3, 4).text, "AI");
    EXPECT_EQ(s->cell(4, 1).text, "VALVE_POS");
    EXPECT_EQ(s->cell(4, 4).text, "AO");
    EXPECT_EQ(s->cell(5, 1).kind, workbook::CellKind::Empty);
    EXPECT_EQ(frame->statusBar()->findChildren<QWidget*>("percentProgress").size(), 0);
}

} // namespace
} // namespace dcs::simulator

#include "transfer_commands_test.moc"
