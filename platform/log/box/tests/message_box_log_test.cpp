// Message boxes driven through their real buttons offscreen: captions, icons, button texts, answers.
#include "platform/log/box/message_box_log.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <unistd.h>

using namespace dcs;

namespace {

// What clickWhenShown() read from a box before it clicked; the buttons are in the order the box
// lists them.
struct Seen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// When the next modal box shows: notes what it shows and clicks the button with `text`.
void clickWhenShown(const QString& text, Seen* seen)
{
    // Call this before the modal call, which blocks the test: the box's own event loop then
    // delivers the ticks. The timer is on the heap because it outlives this function.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, text, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before the click, so that no later tick acts on another box. deleteLater() is
        // used since the timer is still inside its own signal here.
        timer->stop();
        timer->deleteLater();
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen->buttons << b->text();
        // The text must match exactly, the "&" included, or nothing is clicked and the box stays
        // open. The texts were gathered in a loop of their own because the click closes the box.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == text)
                QTest::mouseClick(b, Qt::LeftButton);
    });
    timer->start(5);
}

TEST(MessageBoxLog, ShowsTheMessageWithItsCaptionAndIcon)
{
    const struct {
        MessageKind kind;
        QMessageBox::Icon icon;
    } cases[] = {{MessageKind::Warning, QMessageBox::Warning},
                 {MessageKind::Information, QMessageBox::Information},
                 {MessageKind::Question, QMessageBox::Question},
                 {MessageKind::Error, QMessageBox::Critical}};
    // The messages in the loop have an empty caption, so their boxes must show this one.
    MessageBoxLog log(nullptr, "DOVO图组态系统");
    for (const auto& c : cases) {
        Seen seen;
        clickWhenShown("确定", &seen);
        log.Show({"找不到虚拟DPU配置文件Zalto.txt", "", c.kind});
        EXPECT_EQ(seen.title, "DOVO图组态系统") << "a message without a caption takes the program's";
        EXPECT_EQ(seen.text, "找不到虚拟DPU配置文件Zalto.txt");
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, QStringList{"确定"});
    }
    // A message with a caption of its own overrides the program's.
    Seen seen;
    clickWhenShown("确定", &seen);
    log.Show({"输入显示比例有误!", "错误", MessageKind::Error});
    EXPECT_EQ(seen.title, "错误");
}

// Standard error in a file while it lives.
class StderrToFile {
public:
    // Redirects descriptor 2 itself, so that whatever the process writes there is caught, C stdio
    // and Qt's notes alike. The duplicate in m_saved keeps the former target open for the
    // destructor.
    explicit StderrToFile(std::filesystem::path file) : m_file(std::move(file))
    {
        // Text buffered earlier must still go to the former target.
        std::fflush(stderr);
        m_saved = ::dup(2);
        const int fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StderrToFile()
    {
        // What is still buffered belongs to the file, so it is flushed before descriptor 2 is put
        // back.
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        std::filesystem::remove(m_file);
    }
    // A copy would restore and close the same saved descriptor a second time.
    StderrToFile(const StderrToFile&) = delete;
    StderrToFile& operator=(const StderrToFile&) = delete;
    // Reads through a stream of its own and so sees only what has been flushed; execMessageBox()
    // flushes before it opens the box.
    std::string text() const
    {
        std::ifstream in(m_file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path m_file;
    int m_saved = -1;
};

// A box is said on standard error, one line, as it opens: before anyone answers it.
TEST(MessageBoxLog, ABoxIsSaidOnStandardErrorAsItOpens)
{
    // The process id keeps test processes running side by side from sharing the file.
    StderrToFile err(std::filesystem::temp_directory_path() / ("dcs_box_" + std::to_string(::getpid()) + ".err"));
    MessageBoxLog log(nullptr, "DOVO图组态系统");
    std::string whileOpen;
    // clickWhenShown() does not serve here, since standard error has to be read while the box is
    // still open.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer->stop();
        timer->deleteLater();
        whileOpen = err.text();
        // Closes the box without a clicked button, which run() handles apart from a click; Show()
        // ignores the answer anyway.
        box->accept();
    });
    timer->start(5);
    // The line break in the text must come out as a space in the expected line.
    log.Show({"点数据库文件已损坏:\n第二行", "", MessageKind::Error});
    // (Qt's own notes may follow it.)
    EXPECT_EQ(whileOpen.substr(0, whileOpen.find('\n') + 1), "DOVO图组态系统: 点数据库文件已损坏: 第二行\n") << whileOpen;
}

TEST(MessageBoxLog, QuestionsReturnTheButtonPressed)
{
    const struct {
        Buttons buttons;
        const char* press;
        Answer answer;
        QStringList shown;
    } cases[] = {
        {Buttons::YesNo, "是(&Y)", Answer::Yes, {"是(&Y)", "否(&N)"}},
        {Buttons::YesNo, "否(&N)", Answer::No, {"是(&Y)", "否(&N)"}},
        {Buttons::YesNoCancel, "取消", Answer::Cancel, {"是(&Y)", "否(&N)", "取消"}},
        {Buttons::YesNoCancel, "否(&N)", Answer::No, {"是(&Y)", "否(&N)", "取消"}},
        {Buttons::OkCancel, "确定", Answer::Ok, {"确定", "取消"}},
        {Buttons::OkCancel, "取消", Answer::Cancel, {"确定", "取消"}},
    };
    MessageBoxLog log;
    for (const auto& c : cases) {
        Seen seen;
        clickWhenShown(c.press, &seen);
        const Message q{"3号站正在进行组态，是否以只读方式打开?", "DOVO图组态", MessageKind::Question};
        EXPECT_EQ(log.Ask(q, c.buttons), c.answer) << c.press;
        EXPECT_EQ(seen.title, "DOVO图组态");
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        // Each expected button is looked up and then the number compared, so the order does not
        // matter: Qt arranges buttons by the platform's style.
        for (const QString& b : c.shown)
            EXPECT_TRUE(seen.buttons.contains(b)) << b.toStdString();
        EXPECT_EQ(seen.buttons.size(), c.shown.size());
    }
}

TEST(MessageBoxLog, CaptionFallsBackToTheApplicationName)
{
    // This holds for the whole process and stays set for later tests; the tests that check a title
    // give a caption themselves.
    QGuiApplication::setApplicationDisplayName("Tabulo");
    MessageBoxLog log;
    EXPECT_EQ(log.captionOf({"x", "", MessageKind::Warning}), "Tabulo");
    EXPECT_EQ(log.captionOf({"x", "恭喜!恭喜!", MessageKind::Warning}), "恭喜!恭喜!");
}

TEST(MessageBoxLog, AWorkerThreadsQuestionIsAskedOnTheMainThread)
{
    MessageBoxLog log;
    Seen seen;
    // Called on the main thread, so that the timer belongs to the thread that shows the box.
    clickWhenShown("是(&Y)", &seen);
    std::atomic<bool> done{false};
    Answer answer = Answer::Cancel;
    std::thread worker([&] {
        answer = log.Ask({"是否保存?", "DOVO图组态", MessageKind::Question}, Buttons::YesNoCancel);
        done = true;
    });
    // The main thread must process events while the worker waits for its answer; joining at once
    // would leave the question without anyone to show it.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done)
            loop.quit();
    });
    poll.start(5);
    // Ends the loop after ten seconds even if the worker has not finished.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    // After the join the worker's write to the plain variable `answer` can be read without a race.
    worker.join();
    EXPECT_EQ(answer, Answer::Yes);
    EXPECT_EQ(seen.text, "是否保存?");
}

} // namespace
