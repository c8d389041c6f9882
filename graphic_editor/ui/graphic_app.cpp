// Graphic's start-up and its pictures.
#include "graphic_editor/ui/graphic_app.h"

#include "graphic_editor/doc/frame_tables.h"
#include "graphic_editor/doc/graphic_globals.h"
#include "graphic_editor/doc/graphic_texts.h"
#include "graphic_editor/doc/picture_state_file.h"
#include "graphic_editor/doc/project_paths.h"
#include "graphic_editor/doc/tips_file.h"
#include "graphic_editor/ui/about_dlg.h"
#include "graphic_editor/ui/child_frame.h"
#include "graphic_editor/ui/file_dialogs.h"
#include "graphic_editor/ui/graphic_view.h"
#include "graphic_editor/ui/main_frame.h"
#include "graphic_editor/ui/tip_dlg.h"
#include "platform/ui/single_instance.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace dcs::graphics {

// Starts the editor and keeps its pictures, their windows, the recent files and the titles in
// step. The pictures are held in m_docs; CreateFrame gives a picture a window, and when its last
// window goes, WindowGone closes it and takes it out of the list. OpenDocumentFile brings an
// already open file's window to the front instead of reading it twice, and OpenThroughEditor adds
// the project's state marking to that. InitInstance has to succeed before the commands that use
// the main frame unchecked.
CGraphicApp::CGraphicApp(Log& log) : m_log(log)
{
    // The main frame is made later, in InitInstance, so m_frame is read at each call instead of
    // being captured now.
    chooseFile = [this](const FileDialogRequest& request) { return RunFileDialog(request, m_frame.get()); };
    services = ui::StandardServices();
    screenSize = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? std::pair{screen->size().width(), screen->size().height()} : std::pair{0, 0};
    };
}

CGraphicApp::~CGraphicApp()
{
    if (m_frame && m_frame->isVisible())
        m_frame->CloseWithoutQuestions();
    // The windows go before the pictures they show.
    m_frame.reset();
    m_docs.clear();
}

bool CGraphicApp::InitInstance(const QStringList& files)
{
    // One editor at a time: a running one comes to the front and this start ends.
    if (dcs::ui::activateRunningInstance(kAppName, ipc::ShowMode::Foreground)) {
        m_end = End::AnotherInstance;
        return false;
    }
    m_recent.Load();
    m_frame = std::make_unique<CMainFrame>(*this);
    if (!m_frame->OnCreate()) {
        // Leaves m_frame null again, so a refused frame ends the start in the same state as a
        // running instance found above.
        m_frame.reset();
        m_end = End::AnotherInstance;
        return false;
    }
    m_frame->showMaximized();
    m_frame->PlaceToolBox();
    if (files.isEmpty()) {
        OnFileNew();
    } else {
        // Relative names are resolved against the current folder. A file that cannot be read adds
        // no window, and no empty picture takes its place.
        for (const QString& file : files)
            OpenDocumentFile(std::filesystem::absolute(file.toStdString()));
    }
    m_frame->UpdateRecentFiles();
    m_frame->UpdateCommandUI();
    g_pictureMarker = kMarkerStartUp;
    return true;
}

void CGraphicApp::ShowTipOfTheDay()
{
    CTipDlg dlg(TipsFilePath(), m_frame.get());
    // The tip dialog itself decides whether it is wanted at start; the menu command below shows it
    // without asking.
    if (dlg.ShowAtStart())
        dlg.exec();
}

void CGraphicApp::OnTipOfTheDay()
{
    CTipDlg dlg(TipsFilePath(), m_frame.get());
    dlg.exec();
}

void CGraphicApp::OnAbout()
{
    CAboutDlg dlg(m_frame.get());
    dlg.exec();
}

CChildFrame* CGraphicApp::CreateFrame(const std::shared_ptr<CGraphicDoc>& doc)
{
    auto* frame = new CChildFrame(*this, doc);
    m_frame->MdiArea()->addSubWindow(frame);
    frame->View()->OnInitialUpdate();
    // The main frame is the connection's context object, so the connection ends with it.
    QObject::connect(frame->View(), &CGraphicView::commandStateChanged, m_frame.get(), [this] {
        m_frame->UpdateTitle();
        m_frame->UpdateCommandUI();
    });
    frame->showMaximized();
    m_frame->MdiArea()->setActiveSubWindow(frame);
    // A second window on one picture changes the first one's title too, so the titles of all
    // windows are set anew.
    TitlesChanged();
    return frame;
}

CGraphicDoc* CGraphicApp::OnFileNew()
{
    auto doc = std::make_shared<CGraphicDoc>();
    // The counter only goes up: after the picture numbered 1 is closed, the next new one gets 2.
    doc->SetTitle(kDocumentBaseName + std::to_string(++m_untitled));
    // Listed before its window is made, because CreateFrame ends in TitlesChanged, which numbers
    // only the windows of pictures in m_docs.
    m_docs.push_back(doc);
    CreateFrame(doc);
    return doc.get();
}

namespace {

// One file under both names; a file that is gone is compared by its absolute path.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec))
        return true;
    // Both paths are made absolute and normalised, so "x/../a" and "a" match even when the file is
    // gone. An error on either side counts as a different file.
    std::error_code ecA, ecB;
    const auto fullA = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ecA), ecA);
    const auto fullB = std::filesystem::weakly_canonical(std::filesystem::absolute(b, ecB), ecB);
    return !ecA && !ecB && fullA == fullB;
}

} // namespace

CGraphicDoc* CGraphicApp::DocumentOfFile(const std::filesystem::path& file, const CGraphicDoc* except) const
{
    // Untitled pictures have no path and are passed over; `except` lets a picture ask about the
    // others without finding itself.
    for (const auto& doc : m_docs)
        if (doc.get() != except && !doc->GetPathName().empty() && SameFile(doc->GetPathName(), file))
            return doc.get();
    return nullptr;
}

void CGraphicApp::ActivateDocument(const CGraphicDoc& doc)
{
    for (QMdiSubWindow* w : m_frame->MdiArea()->subWindowList())
        if (auto* child = dynamic_cast<CChildFrame*>(w); child && &child->Document() == &doc) {
            m_frame->MdiArea()->setActiveSubWindow(child);
            return;
        }
}

CGraphicDoc* CGraphicApp::OpenDocumentFile(const std::filesystem::path& file)
{
    // The open picture is returned without being read again, so its unsaved changes stay.
    if (CGraphicDoc* open = DocumentOfFile(file)) {
        ActivateDocument(*open);
        return open;
    }
    auto doc = std::make_shared<CGraphicDoc>();
    // A failed reading returns before the list, the windows and the recent files are touched.
    if (!doc->OnOpenDocument(file, m_log))
        return nullptr;
    m_docs.push_back(doc);
    CreateFrame(doc);
    m_recent.Add(file);
    m_frame->UpdateRecentFiles();
    return doc.get();
}

CGraphicDoc* CGraphicApp::OpenThroughEditor(const std::filesystem::path& file)
{
    g_lastPictureFile = PictureFileName(file);
    const std::string title = PictureTitle(file);
    const std::filesystem::path projectFolder = ProjectFolderOf(file);
    const std::filesystem::path stateFile = StateFileOf(projectFolder);
    CGraphicDoc* doc = OpenDocumentFile(file);
    if (!doc)
        return nullptr; // a picture that cannot be read is not marked open
    MarkPictureOpen(projectFolder, stateFile, title);
    doc->m_pictureTitle = title;
    doc->m_projectFolder = projectFolder;
    doc->m_lightFilePath = stateFile;
    doc->m_fileName = g_lastPictureFile;
    // The globals follow the picture now in front, also when it was already open.
    g_currentLevel = doc->m_level;
    g_currentParentName = doc->m_parentName;
    return doc;
}

bool CGraphicApp::LoadIntoDocument(CGraphicDoc& doc, const std::filesystem::path& file)
{
    // A file that another window shows is edited there: that window comes to the front and this
    // one keeps its picture, so that no two pictures are saved into one file.
    if (CGraphicDoc* open = DocumentOfFile(file, &doc)) {
        ActivateDocument(*open);
        return false;
    }
    // Asked before anything is read: Cancel, or a picture still unsaved after Yes, keeps the
    // current one.
    if (!SaveModified(doc))
        return false;
    // The picture is read whole before it replaces anything; the old one's state line is closed
    // (its title and folders are not touched by the reading).
    if (!doc.OnOpenDocument(file, m_log))
        return false;
    // Has to run before the title and folder fields are overwritten below, as they still name the
    // old picture.
    doc.OnCloseDocument(m_log);
    // The undo steps belong to the replaced picture.
    doc.ClearUndo();
    g_lastPictureFile = PictureFileName(file);
    doc.m_pictureTitle = PictureTitle(file);
    doc.m_projectFolder = ProjectFolderOf(file);
    doc.m_lightFilePath = StateFileOf(doc.m_projectFolder);
    doc.m_fileName = g_lastPictureFile;
    MarkPictureOpen(doc.m_projectFolder, doc.m_lightFilePath, doc.m_pictureTitle);
    g_currentLevel = doc.m_level;
    g_currentParentName = doc.m_parentName;
    m_recent.Add(file);
    if (m_frame)
        m_frame->UpdateRecentFiles();
    TitlesChanged();
    return true;
}

void CGraphicApp::OnFileOpen()
{
    const auto chosen = ChooseFile(PictureOpenDialog(m_frame->m_pictureFolder));
    if (chosen)
        OpenThroughEditor(*chosen);
    // Done after Cancel and after a failed opening as well.
    ResetToSelectTool();
}

void CGraphicApp::OnWindowNew()
{
    CGraphicDoc* active = ActiveDocument();
    if (!active)
        return;
    // CreateFrame needs the shared pointer, while ActiveDocument gives a plain one, so the owner
    // is looked up in the list.
    for (const auto& doc : m_docs)
        if (doc.get() == active) {
            CreateFrame(doc);
            return;
        }
}

bool CGraphicApp::SaveModified(CGraphicDoc& doc)
{
    if (!doc.IsModified())
        return true;
    const std::string title = doc.GetTitle();
    // The title's length plus 64 bytes for the question's own words; snprintf cuts a longer text
    // at the buffer's end.
    std::vector<char> text(title.size() + 64);
    std::snprintf(text.data(), text.size(), kAskSaveChanges, title.c_str());
    switch (m_log.Ask(Message{text.data(), "", MessageKind::Question}, Buttons::YesNoCancel)) {
    case Answer::Yes:
        doc.OnFileSave(*this);
        // A picture still modified after the save counts as a refusal, so the caller stops before
        // the changes are lost.
        return !doc.IsModified();
    case Answer::No: return true;
    default: return false;
    }
}

bool CGraphicApp::SaveAllModified()
{
    // Stops at the first refusal; pictures saved before it stay saved.
    return std::all_of(m_docs.begin(), m_docs.end(), [this](const auto& doc) { return SaveModified(*doc); });
}

bool CGraphicApp::CanCloseFrame(CChildFrame& frame)
{
    CGraphicDoc& doc = frame.Document();
    // Another window still shows the picture, so nothing is lost and only the last one asks.
    if (doc.Views().size() > 1)
        return true;
    return SaveModified(doc);
}

void CGraphicApp::WindowGone(CChildFrame& frame)
{
    CGraphicDoc& doc = frame.Document();
    doc.RemoveView(frame.View());
    if (doc.Views().empty()) {
        doc.OnCloseDocument(m_log);
        // May drop the last reference to the picture, so `doc` is not used after this. The frame
        // is left for the caller to delete.
        std::erase_if(m_docs, [&doc](const auto& d) { return d.get() == &doc; });
    }
}

void CGraphicApp::FrameClosed(CChildFrame& frame)
{
    WindowGone(frame);
    // Deletion waits until control is back in the event loop, so the frame still exists for the
    // rest of this call.
    frame.deleteLater();
    TitlesChanged();
    m_frame->UpdateCommandUI();
}

void CGraphicApp::CloseAllDocuments()
{
    // The loop runs over a list returned by value, so windows can be removed on the way. No
    // question is asked here; SaveAllModified is the step that offers to save.
    for (QMdiSubWindow* w : m_frame->MdiArea()->subWindowList())
        if (auto* child = dynamic_cast<CChildFrame*>(w)) {
            m_frame->MdiArea()->removeSubWindow(child);
            WindowGone(*child);
            delete child;
        }
    m_frame->UpdateTitle();
}

void CGraphicApp::MarkPictureOpen(const std::filesystem::path& projectFolder, const std::filesystem::path& stateFile,
                                  const std::string& title)
{
    // The qualified name reaches the free function; the bare name would find this method instead.
    graphics::MarkPictureOpen(projectFolder, stateFile, title, m_log);
}

CGraphicView* CGraphicApp::ActiveView() const
{
    if (!m_frame)
        return nullptr;
    QMdiSubWindow* w = m_frame->MdiArea()->currentSubWindow();
    if (!w) {
        // With no current window, the one activated last is taken, which stands at the end of this
        // order.
        const auto windows = m_frame->MdiArea()->subWindowList(QMdiArea::ActivationHistoryOrder);
        if (!windows.isEmpty())
            w = windows.back();
    }
    auto* child = dynamic_cast<CChildFrame*>(w);
    return child ? child->View() : nullptr;
}

CGraphicDoc* CGraphicApp::ActiveDocument() const
{
    CGraphicView* view = ActiveView();
    return view ? &view->GetDocument() : nullptr;
}

std::vector<CGraphicView*> CGraphicApp::ViewsOf(const CGraphicDoc& doc) const { return doc.Views(); }

QPrinter& CGraphicApp::Printer()
{
    // Made at first use and then kept, so later calls get the same printer with its settings.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

std::optional<std::filesystem::path> CGraphicApp::ChooseFile(const FileDialogRequest& request)
{
    // Without a chooser set, the answer is the same as for Cancel.
    return chooseFile ? chooseFile(request) : std::nullopt;
}

void CGraphicApp::ResetToSelectTool()
{
    if (CGraphicView* view = ActiveView())
        view->ResetToSelectTool();
    else if (m_frame)
        m_frame->CheckToolBoxButton(cmd::kSelect);
}

std::pair<int, int> CGraphicApp::ScreenSize() { return screenSize ? screenSize() : std::pair{0, 0}; }

void CGraphicApp::DocumentSaved(const std::filesystem::path& file)
{
    m_recent.Add(file);
    if (m_frame)
        m_frame->UpdateRecentFiles();
    TitlesChanged();
}

bool CGraphicApp::ShownElsewhere(const CGraphicDoc& doc, const std::filesystem::path& file) const
{
    return DocumentOfFile(file, &doc) != nullptr;
}

std::string CGraphicApp::ShownElsewhereText(const std::filesystem::path& file)
{
    const std::string name = file.string();
    // The format's length, the name's length and one for the terminating null; the placeholder
    // gives way to the name, so the text fits.
    std::vector<char> text(std::strlen(kPictureOpenElsewhere) + name.size() + 1);
    std::snprintf(text.data(), text.size(), kPictureOpenElsewhere, name.c_str());
    return text.data();
}

bool CGraphicApp::MayStoreInto(const CGraphicDoc& doc, const std::filesystem::path& file)
{
    // Only other pictures count, so saving a picture into its own file is not refused.
    if (!ShownElsewhere(doc, file))
        return true;
    m_log.Show(Message{ShownElsewhereText(file), "", MessageKind::Warning});
    return false;
}

void CGraphicApp::TitlesChanged()
{
    if (!m_frame)
        return;
    for (const auto& doc : m_docs) {
        int number = 0;
        const bool several = doc->Views().size() > 1;
        for (QMdiSubWindow* w : m_frame->MdiArea()->subWindowList(QMdiArea::CreationOrder))
            if (auto* child = dynamic_cast<CChildFrame*>(w); child && &child->Document() == doc.get())
                child->UpdateTitle(several ? ++number : 0);
    }
    m_frame->UpdateTitle();
}

} // namespace dcs::graphics
