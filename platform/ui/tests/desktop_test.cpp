// Documents and addresses opened through the desktop, help pages in the text browser.
#include "platform/ui/help.h"
#include "platform/ui/programs.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <cstdlib>
#include <fstream>
#include <vector>

using namespace dcs;

namespace {

// Opens a file path, a mail address and help topics, and checks what arrives at the far end: the
// URL handed to a handler object, or the text browser and the messages a log collected. The
// catcher takes the desktop's place by being registered for a URL scheme, while the folder fixture
// gives the help test a directory tree of its own on disk. The handlers and DCS_HOME are
// process-wide, so each test removes what it set.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

struct Collected : Log {
    std::vector<Message> shown;
    void Show(const Message& m) override { shown.push_back(m); }
};

// A program folder of its own, as $DCS_HOME.
struct ProgramFolder {
    // The process id keeps test runs at the same time apart; two of these in one process would
    // share the directory, and the first to end would delete it.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("dcs_ui_" + std::to_string(::getpid()));
    ProgramFolder()
    {
        std::filesystem::create_directories(dir);
        ::setenv("DCS_HOME", dir.c_str(), 1);
    }
    ~ProgramFolder()
    {
        ::unsetenv("DCS_HOME");
        std::filesystem::remove_all(dir);
    }
};

TEST(Desktop, DocumentsAndAddressesGoToTheDesktop)
{
    UrlCatcher catcher;
    // Qt calls the handler by its name, so "open" has to stay a slot taking a QUrl.
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    QDesktopServices::setUrlHandler("mailto", &catcher, "open");
    EXPECT_TRUE(ui::openDocument("/tmp/报表 1.xls"));
    EXPECT_TRUE(ui::openUrl("mailto:support@example.com"));
    // Unregistered before the ASSERT, which leaves the test at once when it fails.
    QDesktopServices::unsetUrlHandler("file");
    QDesktopServices::unsetUrlHandler("mailto");
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened[0].toLocalFile(), "/tmp/报表 1.xls");
    EXPECT_EQ(catcher.opened[1].toString(), "mailto:support@example.com");
}

TEST(Help, TopicsOpenInTheBrowserFromTheProgramsFolderAndAMissingOneIsTold)
{
    ProgramFolder data;
    struct {
        std::filesystem::path dir;
    } programs{data.dir / "bin"};
    std::filesystem::create_directories(programs.dir);
    const ui::ScopedProgramsFolder beside(programs.dir);
    // A help file is its folder of the same name beside the programs; the data folder's is not read.
    std::filesystem::create_directories(data.dir / "DOVOhelp.chm");
    // A decoy: were this page read, the text check on the browser below would fail.
    std::ofstream(data.dir / "DOVOhelp.chm" / "首页.htm") << "<html><body><h1>wrong</h1></body></html>";
    std::filesystem::create_directories(programs.dir / "DOVOhelp.chm");
    std::ofstream(programs.dir / "DOVOhelp.chm" / "首页.htm")
        << "<html><head><meta charset=\"utf-8\"></head><body><h1>DOVO图组态帮助</h1></body></html>";
    EXPECT_EQ(ui::helpPage("DOVOhelp.chm::/首页.htm"), programs.dir / "DOVOhelp.chm" / "首页.htm");
    // Without a topic the page is index.htm, and the path comes back although no such folder was
    // created here.
    EXPECT_EQ(ui::helpPage("Parvek.chm"), programs.dir / "Parvek.chm" / "index.htm");
    EXPECT_EQ(ui::helpPage("\\帮助\\Parvek.chm::/日记录.htm"), programs.dir / "帮助" / "Parvek.chm" / "日记录.htm");
    EXPECT_EQ(ui::helpPage("TabuloHelp.chm::/"), programs.dir / "TabuloHelp.chm" / "index.htm");
    EXPECT_FALSE(ui::helpPage("::/x.htm"));

    Collected log;
    // Asked for in lower case, the folder is still found, and the title has the spelling on disk.
    QTextBrowser* browser = ui::showHelp("dovohelp.chm::/首页.htm", log);
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(log.shown.empty());
    EXPECT_TRUE(browser->isVisible());
    EXPECT_TRUE(browser->toPlainText().contains("DOVO图组态帮助"));
    EXPECT_EQ(browser->windowTitle(), "DOVOhelp");

    EXPECT_EQ(ui::showHelp("DOVOhelp.chm::/阶跃信号功能块.htm", log), nullptr);
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].text, "找不到帮助文件：" + (programs.dir / "DOVOhelp.chm" / "阶跃信号功能块.htm").string());
    browser->close();
}

} // namespace

#include "desktop_test.moc"
