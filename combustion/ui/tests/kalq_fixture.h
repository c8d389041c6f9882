// What Kalq's window tests share: a private session (runtime folder, name prefix, registry), logs
// that record, the program started with its timers left to the test, readings written into the
// shared area as the outside writer does, and the answering of modal windows.
#pragma once

#include "combustion/core/guidance_area.h"
#include "combustion/ui/kalq_app.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/log/log.h"
#include "platform/shm/shm.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace dcs::kalqtest {

class RecordedLog : public Log {
public:
    void Show(const Message& message) override { shown.push_back(message); }
    std::vector<Message> shown;
};

// Hands the next modal window to `handler` as soon as it shows; a window that does not come is
// waited for until `owner` goes.
inline void OnNextModal(QObject& owner, std::function<void(QWidget*)> handler)
{
    auto* poll = new QTimer(&owner);
    QObject::connect(poll, &QTimer::timeout, [poll, handler = std::move(handler)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        handler(modal);
    });
    poll->start(10);
}

class KalqFixture : public ::testing::Test {
protected:
    ~KalqFixture() override
    {
        app.reset();
        SharedMemory::remove(combustion::kGuidanceAreaName);
    }

    // Starts Kalq, active; its timers are stopped, the test ticks them.
    void start()
    {
        app = std::make_unique<combustion::CKalqApp>(log, lines);
        ASSERT_TRUE(app->InitInstance());
        view().Timer(1).stop();
        view().Timer(2).stop();
        frame().RestartTimer().stop();
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }
    void OnNextModal(std::function<void(QWidget*)> handler) { kalqtest::OnNextModal(modals, std::move(handler)); }
    combustion::CMainFrame& frame() { return *app->MainFrame(); }
    combustion::CKalqView& view() { return *frame().View(); }

    // The outside writer fills the area.
    static void WriteReadings(const combustion::GuidanceInputs& in)
    {
        SharedMemory area = SharedMemory::open(combustion::kGuidanceAreaName, combustion::kGuidanceAreaSize,
                                               SharedMemory::Access::ReadWrite);
        combustion::WriteGuidanceInputs(area.bytes(), in);
    }
    // Pipe 0 (甲1) and pipe 7 (乙4) as the hand values have them.
    static combustion::GuidanceInputs HandReadings()
    {
        combustion::GuidanceInputs in;
        in.Pd[0] = 500, in.Ps[0] = 400, in.Th[0] = 105, in.Tm[0] = 80;
        in.Pd[7] = 1000, in.Ps[7] = 900, in.Th[7] = 205, in.Tm[7] = 150;
        return in;
    }

    ipctest::ScratchSession session;
    QObject modals;
    RecordedLog log;
    RecordedLog lines;
    std::unique_ptr<combustion::CKalqApp> app;
};

} // namespace dcs::kalqtest
