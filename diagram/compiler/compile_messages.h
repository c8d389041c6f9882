// What the compiler and the upload report and where the user looks: messages go to an injected
// log (the window layer shows them as message boxes), and a failing check brings its block into
// view through an injected view hook.
#pragma once

#include "platform/log/log.h"

#include <string>

namespace dcs::diagram {

class CQvObj;

class ICompileView {
public:
    virtual ~ICompileView() = default;
    // Clears the selection, shows the block's page with the given page title, selects the block
    // and repaints; nothing is sent to the controller.
    virtual void BringIntoView(const CQvObj& block, int page, const std::string& pageTitle) = 0;
};

// printf-style formatting of the system's messages.
std::string FormatMessage(const char* format, int a);
std::string FormatMessage(const char* format, int a, int b);
std::string FormatMessage(const char* format, int a, int b, int c);
std::string FormatMessage(const char* format, int a, int b, int c, int d, int e);

} // namespace dcs::diagram
