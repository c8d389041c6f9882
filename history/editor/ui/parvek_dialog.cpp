// The common ground of the editor's dialogs.
#include "history/editor/ui/parvek_dialog.h"

#include "platform/ui/help.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace dcs::history {

namespace {

// The help opener's messages go to the editor's prompter.
class PrompterLog : public Log {
public:
    explicit PrompterLog(ParvekPrompter& prompter) : m_prompter(prompter) {}
    // Each message becomes a prompt with only an OK button, no default and no beep; the answer is
    // not used.
    void Show(const Message& message) override { m_prompter.Ask(Prompt{message, Buttons::Ok, std::nullopt, false}); }

private:
    ParvekPrompter& m_prompter;
};

ParvekDialog::Runner& nestedRunner()
{
    // One runner shared by all dialogs, empty until SetNestedRunner is called.
    static ParvekDialog::Runner runner;
    return runner;
}

} // namespace

// Both directions use UTF-8, so Chinese text survives the round trip.
QString qs(const std::string& text) { return QString::fromStdString(text); }
std::string us(const QString& text) { return text.toStdString(); }

ParvekDialog::ParvekDialog(CParvekDoc& doc, QWidget* parent, const char* objectName) : QDialog(parent), m_doc(doc)
{
    setObjectName(objectName);
}

int ParvekDialog::RunNested(QDialog& dialog)
{
    // An installed runner replaces exec() and its return value becomes the dialog's result.
    // Setting an empty runner brings exec() back.
    if (nestedRunner())
        return nestedRunner()(dialog);
    return dialog.exec();
}

void ParvekDialog::SetNestedRunner(Runner runner) { nestedRunner() = std::move(runner); }

void ParvekDialog::OnHelp()
{
    PrompterLog log(m_doc.Prompter());
    ui::showHelp(m_helpTopic, log);
}

QBoxLayout* ParvekDialog::makeButtonRow(const std::string& helpTopic)
{
    // Kept for OnHelp, which reads it when the button is clicked.
    m_helpTopic = helpTopic;
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
    ok->setObjectName("IDOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
    cancel->setObjectName("IDCANCEL");
    row->addWidget(ok);
    row->addWidget(cancel);
    // accept is virtual, so a derived dialog that overrides it can check its fields before
    // closing.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // With an empty topic the row has no help button.
    if (!helpTopic.empty()) {
        auto* help = new QPushButton(QString::fromUtf8("帮助"), this);
        help->setObjectName("1022");
        row->addWidget(help);
        connect(help, &QPushButton::clicked, this, &ParvekDialog::OnHelp);
    }
    // The row has no parent yet; the caller has to add it to a layout, which then owns it.
    return row;
}

QBoxLayout* ParvekDialog::makeNameRow(const char* label)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8(label), this));
    // The edit and the browse button are kept in members, which point to these widgets only after
    // this call.
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName("1000");
    m_nameEdit->setMinimumWidth(180);
    m_browse = new QPushButton(QString::fromUtf8("浏览..."), this);
    m_browse->setObjectName("1001");
    row->addWidget(m_nameEdit, 1);
    row->addWidget(m_browse);
    connect(m_browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    return row;
}

void ParvekDialog::refuse(const std::string& message, QLineEdit* field)
{
    // The message comes first, so that afterwards the cursor is in the field with its text
    // selected and typing replaces the refused value. With a null field only the message is shown.
    m_doc.Prompter().Tell(message, "", MessageKind::Warning);
    if (field) {
        field->setFocus();
        field->selectAll();
    }
}

} // namespace dcs::history
