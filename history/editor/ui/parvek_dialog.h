// The common ground of the editor's dialogs: the document, the "确定", "取消" and "帮助" buttons
// (object names "IDOK", "IDCANCEL" and "1022"), the help topic, and the running of the dialogs a
// dialog opens (modal by default; tests put in a runner that drives them instead).
#pragma once

#include "history/editor/parvek_doc.h"

#include <QDialog>
#include <QPushButton>

#include <functional>
#include <string>

class QBoxLayout;
class QLineEdit;

namespace dcs::history {

class ParvekDialog : public QDialog {
public:
    using Runner = std::function<int(QDialog&)>;

    ParvekDialog(CParvekDoc& doc, QWidget* parent, const char* objectName);

    // Runs a dialog that this one opens; returns QDialog::Accepted or Rejected.
    static int RunNested(QDialog& dialog);
    // Replaces the runner (an empty function restores the modal run).
    static void SetNestedRunner(Runner runner);

    CParvekDoc& Document() const { return m_doc; }
    // Opens the help topic; a missing help file is told in a message box.
    void OnHelp();

protected:
    // The button row: "确定", "取消" and, with a topic, "帮助".
    QBoxLayout* makeButtonRow(const std::string& helpTopic);
    // The name row: the label, edit 1000 and the button 1001 "浏览..." (which runs `OnBrowse`).
    QBoxLayout* makeNameRow(const char* label);
    virtual void OnBrowse() {}
    // A field's value failed its check: the message, and the field takes the focus.
    void refuse(const std::string& message, QLineEdit* field);

    CParvekDoc& m_doc;
    std::string m_helpTopic;
    QLineEdit* m_nameEdit = nullptr;
    QPushButton* m_browse = nullptr;
};

QString qs(const std::string& text);
std::string us(const QString& text);

} // namespace dcs::history
