// The texts of Graphic's editing commands, library, layer table and download, exactly as the
// program shows them.
#pragma once

namespace dcs::graphics {

// Download to an operator station.
inline constexpr const char* kDownloadMenuText = "文件下装";
inline constexpr const char* kDownloadTitle = "文件下装：";
inline constexpr const char* kDownloadAddressLabel = "请输入目的站的IP地址：";
inline constexpr const char* kDownloadFolderLabel = "请选择含有要发送内容的文件夹：";
inline constexpr const char* kDownloadButton = "下装";
inline constexpr const char* kFolderButton = "．．．";
inline constexpr const char* kSocketFailed = "Fail to create Socket";
inline constexpr const char* kConnectFailed = "Connet Fail";
inline constexpr const char* kBadWorkingFolder = "路径错误，请设置工作路径!";
inline constexpr const char* kPictureOpenFailed = "Fail to Open File";
inline constexpr const char* kWindowOpenFailed = "Fail to Open .wnd";

// Layer table and cursor position.
inline constexpr const char* kLayerTableTitle = "底图层次表";
inline constexpr const char* kLayerTableOpen = "打开";
inline constexpr const char* kCursorPosTitle = "光标位置";

// Editing commands: the duplicate messages name the operation.
inline constexpr const char* kGroupDuplicate = "成组操作。链表有重复，请检查!";
inline constexpr const char* kGroupTooLarge = "一个组最多有100个图元";
inline constexpr const char* kUngroupDuplicate = "组打碎操作。链表有重复,请执行全选复制粘贴操作!";
inline constexpr const char* kUndeleteDuplicate = "回收操作。链表有重复,请执行全选复制粘贴操作!";
inline constexpr const char* kToFrontDuplicate = "图元前移操作。链表有重复,请执行全选复制粘贴操作!";
inline constexpr const char* kToBackDuplicate = "图元后移操作。链表有重复,请执行全选复制粘贴操作!";

// The turn-angle dialog's choices and the mirror commands.
inline constexpr const char* kTurnTitle = "旋转角度";

} // namespace dcs::graphics
