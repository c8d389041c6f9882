// The compile and upload commands.
#include "diagram/ui/run_file_commands.h"

#include "diagram/compiler/compiler.h"
#include "diagram/ui/compile_option_dlg.h"
#include "diagram/ui/core/dovo_globals.h"
#include "diagram/ui/core/station_rules.h"
#include "diagram/ui/dovo_app.h"
#include "diagram/ui/dovo_view.h"
#include "diagram/ui/main_frame.h"
#include "platform/ui/feedback.h"

#include <QScrollArea>

#include <algorithm>
#include <optional>

namespace dcs::diagram {

namespace {

// The compilation's messages, each shown after the wait cursor is gone.
class MessagesAfterWaitCursor : public Log {
public:
    // Keeps references to the caller's log and cursor, so both must outlive this object. Whichever
    // message comes first ends the wait cursor for the rest of the compilation.
    MessagesAfterWaitCursor(Log& out, std::optional<ui::WaitCursor>& cursor) : m_out(out), m_cursor(cursor) {}
    void Show(const Message& message) override
    {
        // The cursor goes before the message is passed on; resetting an optional that is already
        // empty does nothing, so later messages pass straight through.
        m_cursor.reset();
        m_out.Show(message);
    }
    Answer Ask(const Message& message, Buttons buttons) override
    {
        m_cursor.reset();
        return m_out.Ask(message, buttons);
    }

private:
    Log& m_out;
    std::optional<ui::WaitCursor>& m_cursor;
};

// Where a failing check's block is shown: its page in the view, the block selected and scrolled
// to.
class ViewOfCompilation : public ICompileView {
public:
    ViewOfCompilation(CDovoDoc& doc, CDovoView& view) : m_doc(doc), m_view(view) {}
    void BringIntoView(const CQvObj& block, int page, const std::string& pageTitle) override
    {
        const auto& objects = m_doc.Objects();
        // The block is looked up by address because the view is given the document's own element,
        // not the const reference received. A block that is not in the document is ignored.
        const auto it = std::find_if(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == &block; });
        if (it == objects.end())
            return;
        m_view.BringIntoView(**it, page, pageTitle);
        // Climbs the parents to the nearest scroll area; a view outside one is not scrolled.
        for (QWidget* w = m_view.parentWidget(); w; w = w->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(w)) {
                const DeviceRect r = m_view.DocToClient(block.m_rect);
                const QRect device(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
                // Half the block's size plus 40 as margins around its centre asks for the whole
                // block and a rim of 40 pixels: a block from 100 to 199 is 100 wide and gets a
                // margin of 90 on both sides.
                area->ensureVisible(device.center().x(), device.center().y(), device.width() / 2 + 40,
                                    device.height() / 2 + 40);
                break;
            }
        }
    }

private:
    CDovoDoc& m_doc;
    CDovoView& m_view;
};

// The diagram file's bytes, without noting a version as written.
Bytes StoredForm(CDovoDoc& doc)
{
    const std::int32_t version = doc.m_fileVersion;
    Bytes bytes = doc.StoreBytes();
    doc.m_fileVersion = version;
    return bytes;
}

} // namespace

RunFileCommands::RunFileCommands(CDovoApp& app) : m_app(app) {}

bool RunFileCommands::OnCompile()
{
    CDovoDoc& doc = m_app.Document();
    CMainFrame* frame = m_app.MainFrame();
    CDovoView* view = frame ? frame->View() : nullptr;
    // Refused before the options dialog opens, so the user makes no choices in vain.
    if (g_readOnly) {
        m_app.log().Show(Message{FormatText(kCannotCompileReadOnly, doc.m_station), "错误", MessageKind::Warning});
        return false;
    }
    CCompileOptionDlg dlg(frame);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    CompileOptions options;
    // Option 1 limits the compilation to a single station; other values leave that off.
    options.singleStation = dlg.m_option == 1;

    // Starts only after the dialog has closed. The optional lets the first message end the cursor
    // early, and the reset after Compile ends it if there was no message.
    std::optional<ui::WaitCursor> wait(std::in_place);
    MessagesAfterWaitCursor messages(m_app.log(), wait);
    // Without a main frame or view this stays empty and Compile gets a null pointer.
    std::optional<ViewOfCompilation> shown;
    if (view)
        shown.emplace(doc, *view);
    const CompileResult result = Compile(doc, options, messages, shown ? &*shown : nullptr, view);
    wait.reset();
    // The diagram was saved with the run file: the network input registries follow, as after the
    // save command.
    if (result.ok)
        g_networkRegistries.Renew(doc);
    return result.ok;
}

UploadStatus RunFileCommands::OnUpload()
{
    CDovoDoc& doc = m_app.Document();
    Log& log = m_app.log();
    std::optional<Bytes> before;
    // The snapshot is taken at the moment of the Yes, while the diagram still has its old values.
    // No and Cancel both return false.
    const UploadStatus status = UploadRunFile(doc, {}, log, [&](const Message& question) {
        if (log.Ask(question, Buttons::YesNoCancel) != Answer::Yes)
            return false;
        before = StoredForm(doc);
        return true;
    });
    if (status != UploadStatus::Done)
        return status;
    // Compares the stored bytes before and after, so an upload that brings the same values leaves
    // the diagram unmarked.
    if (!g_readOnly && before && StoredForm(doc) != *before)
        doc.SetChanged(1);
    // Repaints even when nothing was marked, since a read-only diagram may show new values too.
    if (CMainFrame* frame = m_app.MainFrame())
        if (CDovoView* view = frame->View())
            view->update();
    return status;
}

} // namespace dcs::diagram
