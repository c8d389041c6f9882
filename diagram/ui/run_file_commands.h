// The commands that make the station's run file and read it back: the compile command with its
// options dialog, and the upload of the run file the station's controller runs. They ask and tell
// through the program's log and show their results in the view.
#pragma once

#include "diagram/compiler/upload.h"

namespace dcs::diagram {

class CDovoApp;

// A read-only instance does not compile: the compilation writes the station's diagram file, which
// another instance is editing.
inline constexpr const char* kCannotCompileReadOnly = "%d号站正在进行组态，只读方式下不能编译！";

class RunFileCommands {
public:
    explicit RunFileCommands(CDovoApp& app);

    // "编译": the options dialog, then the compilation under the wait cursor (its messages come
    // after the arrow cursor is back); a check that fails brings its block into view. True when
    // the files were written.
    bool OnCompile();
    // "上传下位运行文件": asks, reads the running run file back into the diagram and repaints the
    // view. A diagram that took other values is marked modified (unless read-only), so that the
    // values can be saved and are not dropped unasked at the close.
    UploadStatus OnUpload();

private:
    CDovoApp& m_app;
};

} // namespace dcs::diagram
