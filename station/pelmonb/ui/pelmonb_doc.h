// PelmonB's picture document: the objects of one picture window as read from its picture file
// (header read and passed over but for the background colour; the objects made as PelmonB's
// classes and numbered by their place in the list) and the open-picture count kept when a window
// opens and closes. A file that cannot be read whole opens nothing and changes nothing.
#pragma once

#include "graphics/model/object_list.h"
#include "platform/archive/archive.h"
#include "platform/log/log.h"
#include "station/pelmonb/ui/pelmon_shell.h"

#include <filesystem>
#include <functional>
#include <string>

namespace dcs::station::pelmonb {

class CPelmonBDoc {
public:
    explicit CPelmonBDoc(PelmonShell& shell) : m_shell(shell) {}
    CPelmonBDoc(const CPelmonBDoc&) = delete;
    CPelmonBDoc& operator=(const CPelmonBDoc&) = delete;

    // A new window: below the limit the count goes up and true; at the limit the count goes up too,
    // the refusal (PictureLimitMessage) is shown and false (the window then closes, which takes the
    // count back through OnCloseDocument).
    bool OnNewDocument();
    // The window closes: the count goes down.
    void OnCloseDocument();

    // Loading: the header (the background colour kept) and the object list, replacing the objects
    // held; storing: the fixed header with the background colour and the list. Either way every
    // object then takes its place in the list as its index. Throws ArchiveError; a failed load
    // changes nothing.
    void Serialize(CArchive& ar);
    // A picture file (".grap" or ".wnd") in place of the objects held. Throws PictureReadError
    // naming the file; the document is then as it was.
    void LoadPicture(const std::filesystem::path& file);
    // The same, the error written to `lines` and then shown as a message instead; false when
    // nothing was loaded.
    bool OnOpenDocument(const std::filesystem::path& file, Log& lines);
    // The picture file last loaded; empty for a new document.
    const std::filesystem::path& GetPathName() const { return m_pathName; }

    graphics::DrawObjectList& GetObjectList() { return m_objects; }
    const graphics::DrawObjectList& GetObjectList() const { return m_objects; }
    // The second list: read by nobody, kept for the format's sake.
    graphics::DrawObjectList& GetSecondObjectList() { return m_second; }

    Color BackColour() const { return m_backColour; }
    const std::string& GetTitle() const { return m_title; }
    // A new title (a picture switch names the picture shown) reaches the window that shows the
    // document, so that its caption follows.
    void SetTitle(std::string title);
    void SetTitleListener(std::function<void(const std::string&)> listener) { m_titleListener = std::move(listener); }
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    PelmonShell& Shell() { return m_shell; }

private:
    PelmonShell& m_shell;
    graphics::DrawObjectList m_objects;
    graphics::DrawObjectList m_second;
    Color m_backColour = 0xFFFFFF;
    std::filesystem::path m_pathName;
    std::string m_title;
    std::function<void(const std::string&)> m_titleListener;
    bool m_modified = false;
};

// The refusal of a new window while no picture window may be open (limit 0: no layout file, or no
// "Total" in it).
inline constexpr const char* kNoPictureWindowAllowed = "不能打开画面窗口：InitShow.txt未给出可打开的画面数！";
// The refusal of one window more than the limit: "最多只能打开" + (limit - 1) + "个画面！", or the
// text above for a limit below 1.
std::string PictureLimitMessage(int limit);

} // namespace dcs::station::pelmonb
