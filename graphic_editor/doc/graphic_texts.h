// The texts Graphic shows: window titles, captions, file dialog filters and messages, exactly as the
// program has them.
#pragma once

namespace dcs::graphics {

inline constexpr const char* kAppName = "Graphic"; // profile section and program caption
inline constexpr const char* kMainWindowClass = "GraphicMainFrame";
inline constexpr const char* kRegistryKey = "Local KR7700 DCS";
inline constexpr const char* kTitle = "KR7700图形组态系统";
inline constexpr const char* kToolBoxTitle = "工具箱";
// Titles of new pictures: the base name and a number ("Graphi1").
inline constexpr const char* kDocumentBaseName = "Graphi";

// The picture file dialogs.
inline constexpr const char* kPictureFilter =
    "KR7700底图文件(*.grap)|*.grap|KR7700窗口文件(*.wnd)|*.wnd|All Files(*.*)|*.*||";
inline constexpr const char* kPictureExtension = "grap";
inline constexpr const char* kOpenPictureTitle = "读入图元";
inline constexpr const char* kSavePictureTitle = "保存图元";
inline constexpr const char* kBitmapFilter = "位图文件(*.bmp)|*.bmp||";
inline constexpr const char* kBitmapExtension = "bmp";
inline constexpr const char* kOpenBitmapTitle = "读入位图";

// Document.
inline constexpr const char* kDuplicateOnSave = "本图有错误，请执行全选复制保存操作！";
inline constexpr const char* kUndoDuplicate = "UnDo操作。链表有重复，请检查!";
inline constexpr const char* kRedoDuplicate = "ReDo操作。链表有重复，请检查!";
inline constexpr const char* kStateFileMissing = "找不到"; // followed by the picture title
inline constexpr const char* kStateFileFailed = "文件不能读写：%s";
inline constexpr const char* kPictureUnreadable = "图形文件不能读取：%s";
inline constexpr const char* kPictureUnwritable = "图形文件不能写入：%s";
inline constexpr const char* kAskSaveChanges = "是否保存对%s的修改？";
// A save into a picture file that another window shows (its next save would overwrite it).
inline constexpr const char* kPictureOpenElsewhere =
    "图形文件 %s 已在另一个窗口中打开，不能存入：请另选文件名，或先关闭那个窗口。";

// Drawing tools.
inline constexpr const char* kTooManyPolygonVertices = "多边形最多有40个边";
inline constexpr const char* kTooManyOutlinePolygonVertices = "折线最多有40个边";
inline constexpr const char* kTooManyPolylineVertices = "折线最多有40个顶点";
inline constexpr const char* kBitmapMissing = "位图文件不存在";
inline constexpr const char* kNotABitmap = "该文件不是一个位图文件";

// Tip of the day.
inline constexpr const char* kTipMenuTitle = "今日提示";
inline constexpr const char* kTipCommandText = "Ti&p of the Day...";
inline constexpr const char* kTipDialogTitle = "今日提示：";
inline constexpr const char* kTipsFileMissing = "Tips file does not exist in the prescribed directory";
inline constexpr const char* kTipsFileTrouble = "Trouble reading the tips file";
inline constexpr const char* kDidYouKnow = "你知道吗...";
inline constexpr const char* kShowTipsAtStart = "开始时显示提示";
inline constexpr const char* kNextTip = "下一条";
inline constexpr const char* kCloseTips = "关闭";

// Colour palette.
inline constexpr const char* kPaletteTitle = "调色板";

} // namespace dcs::graphics
