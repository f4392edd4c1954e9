#pragma once
// Item and control ids of the skinned windows, named once. The tables in this folder, the
// windows and their tests all use these names; a window's own folder never repeats a number.
namespace qv::layout {

namespace progress_ids {
inline constexpr int kClose = 89;
inline constexpr int kCancel = 93;
inline constexpr int kBar = 1004;  // the progress bar (a painted control)
}  // namespace progress_ids

namespace firmware_ids {
inline constexpr int kClose = 89;
inline constexpr int kGetVersion = 90;
inline constexpr int kOpen = 91;
inline constexpr int kUpdate = 92;
inline constexpr int kCancel = 93;
inline constexpr int kGetVersionLabel = 190;
inline constexpr int kOpenLabel = 191;
inline constexpr int kVersionBox = 1001;
inline constexpr int kFileBox = 1002;
inline constexpr int kBar = 1003;  // the download bar (a painted control)
}  // namespace firmware_ids

// The backlight settings window; its keys (and those of the multi-key window) are
// 99 + KeyIndex, and the windows treat every id of kFirstKey..kLastKey as a key.
namespace backlight_ids {
inline constexpr int kClose = 88;
inline constexpr int kRead = 89;
inline constexpr int kDefault = 90;
inline constexpr int kWrite = 91;
inline constexpr int kCancel = 92;
inline constexpr int kOk = 94;
inline constexpr int kSetAll = 95;
inline constexpr int kMultiKey = 97;
inline constexpr int kFirstKey = 100;
inline constexpr int kLastKey = 188;
}  // namespace backlight_ids

namespace multikey_ids {
inline constexpr int kClose = 88;
inline constexpr int kSetColour = 97;
}  // namespace multikey_ids

namespace vk_ids {
inline constexpr int kClose = 88;
inline constexpr int kOk = 89;
inline constexpr int kCancel = 90;
inline constexpr int kFirstKey = 100;  // keys 100..203 in ascending HWCode
inline constexpr int kLastKey = 207;   // the window treats 100..207 as keys
inline constexpr int kResultBox = 1001;
}  // namespace vk_ids

namespace main_ids {
inline constexpr int kLanguage = 85;
inline constexpr int kReadCounters = 86;
inline constexpr int kHelp = 87;
inline constexpr int kHide = 88;
inline constexpr int kExit = 89;
inline constexpr int kSaveProfile = 90;
inline constexpr int kOpenProfile = 91;
inline constexpr int kDefaults = 92;
inline constexpr int kWriteKeys = 93;
inline constexpr int kBacklight = 94;
inline constexpr int kReadAll = 95;
inline constexpr int kFirmware = 96;
inline constexpr int kLeftFnLayer = 97;
inline constexpr int kNoFnLayer = 98;
inline constexpr int kRightFnLayer = 99;
inline constexpr int kFirstKey = 100;  // keys 100..165 carry key indexes 1..66
inline constexpr int kNoFnLabel = 77;
inline constexpr int kLeftFnLabel = 78;
inline constexpr int kRightFnLabel = 79;
inline constexpr int kLanguageLabel = 65;
inline constexpr int kInfoBox = 1001;
}  // namespace main_ids

// The key settings window. Ids below 100 show on every page; an id's hundreds digit is its page.
namespace ks_ids {
// Every page.
inline constexpr int kDefault = 87;
inline constexpr int kClear = 86;
inline constexpr int kOk = 88;
inline constexpr int kCancel = 89;
inline constexpr int kFirstTab = 90;  // tabs 90..96 show pages 1..7
inline constexpr int kLastTab = 96;
inline constexpr int kClose = 97;
// Page 1: single key and combination.
inline constexpr int kSingleRadio = 101;
inline constexpr int kComboRadio = 102;
inline constexpr int kCaptureKey = 104;
inline constexpr int kNewCombo = 105;
inline constexpr int kDeleteCombo = 106;
inline constexpr int kRecordCombo = 107;
inline constexpr int kVirtualSingle = 108;
inline constexpr int kVirtualCombo = 109;
inline constexpr int kFirstComboRow = 121;  // 121..126
inline constexpr int kComboRows = 6;
inline constexpr int kFirstComboItemRow = 141;  // 141..143
inline constexpr int kSingleLabel = 151;
inline constexpr int kComboLabel = 152;
inline constexpr int kCaptureCaption = 154;      // "Record"
inline constexpr int kCaptureStopCaption = 155;  // "Stop Rec"
inline constexpr int kSingleKeyName = 158;
inline constexpr int kRecordComboCaption = 159;
inline constexpr int kRecordComboStopCaption = 160;
// Page 2: macro.
inline constexpr int kMacroTimesRadio = 201;
inline constexpr int kMacroFixedIntervalRadio = 203;
inline constexpr int kNewMacro = 205;
inline constexpr int kRemoveMacro = 206;
inline constexpr int kRecordMacro = 207;
inline constexpr int kMacroHoldRadio = 208;
inline constexpr int kMacroToggleRadio = 209;
inline constexpr int kMacroRecordedDelaysRadio = 210;
inline constexpr int kFirstMacroRow = 221;      // 221..229
inline constexpr int kFirstMacroItemRow = 241;  // 241..249
inline constexpr int kListRows = 9;
inline constexpr int kRecordMacroCaption = 267;
inline constexpr int kRecordMacroStopCaption = 268;
// Page 3: emulation.
inline constexpr int kRecordEmu = 302;
inline constexpr int kNewEmu = 305;
inline constexpr int kRemoveEmu = 306;
inline constexpr int kFirstEmuRow = 321;      // 321..329
inline constexpr int kFirstEmuItemRow = 341;  // 341..349
inline constexpr int kRecordEmuCaption = 352;
inline constexpr int kRecordEmuStopCaption = 353;
// Child controls.
inline constexpr int kValueEdit = 1001;
inline constexpr int kIntervalEdit = 1002;
inline constexpr int kRowEditor = 1003;
inline constexpr int kComboText = 1005;
inline constexpr int kListScrollBar = 1006;
inline constexpr int kContentScrollBar = 1007;
}  // namespace ks_ids

}  // namespace qv::layout
