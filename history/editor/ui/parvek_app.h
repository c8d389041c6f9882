// Parvek's start-up CParvekApp: one running copy, the launcher, the working folder, the user's
// rights for the history configuration editor (the fourth rights word of the user table), the
// document's opening and the main window, shown maximised.
#pragma once

#include "history/editor/parvek_doc.h"
#include "history/editor/ui/main_frame.h"

#include <memory>
#include <string>

namespace dcs {
class Log;
}

namespace dcs::history {

inline constexpr const char* kUserRefused = "用户名无效，不能使用历史数据库软件！";
inline constexpr const char* kUserNotFound = "找不到该用户！";
inline constexpr const char* kNoUser = "NoUser";
// The history configuration editor's word among the user's ten rights words.
inline constexpr std::size_t kParvekRightsWord = 3;

class CParvekApp {
public:
    enum class End { Running, AnotherInstance, Refused };

    CParvekApp(Log& log, ParvekPrompter& prompter);
    ~CParvekApp();

    // The start; false when the program ends (see end()).
    bool InitInstance();
    End end() const { return m_end; }

    bool CheckIgnivoRunning();
    std::string GetCurrentUserName();
    // The user's rights word for this program; 0 when the table or the user is missing.
    int ReadUserRights();

    ParvekApp& App() { return m_app; }
    CParvekDoc* Document() const { return m_doc.get(); }
    CMainFrame* MainFrame() const { return m_frame.get(); }

private:
    bool Fail(End end);

    Log& m_log;
    ParvekPrompter& m_prompter;
    ParvekApp m_app;
    std::unique_ptr<CParvekDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
    End m_end = End::Running;
};

} // namespace dcs::history
