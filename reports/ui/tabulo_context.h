// What the report program's windows share: the document, the messages, the program folder, how a
// modal dialog runs (tests drive the real dialog instead of waiting in its loop) and how a help
// topic is asked for.
#pragma once

#include "platform/log/log.h"
#include "reports/model/tabulo_doc.h"

#include <QDialog>

#include <filesystem>
#include <functional>

namespace dcs::reports {

struct TabuloContext {
    CTabuloDoc& doc;
    Log& log;
    std::filesystem::path workDir;
    // Runs a dialog modally and returns QDialog::Accepted or Rejected.
    std::function<int(QDialog&)> runModal = [](QDialog& dialog) { return dialog.exec(); };
    // Asks the help viewer for a topic.
    std::function<void(int topic)> help = [](int) {};

    // A refusal of a dialog: "错误" and the warning icon.
    void Refuse(const std::string& text) const;
};

} // namespace dcs::reports
