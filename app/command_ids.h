// Command and resource identifiers, shared by the code and the resource
// script (plain macros, because the resource compiler reads this file too).
#pragma once

// Commands (WM_COMMAND identifiers of the menu, toolbar and accelerators).
#define CmdAbout 40004
#define CmdCheckForUpdates 129
#define CmdChooseArticle 119
#define CmdFont 40006
#define CmdReverse 122
#define CmdCopy 40007
#define CmdAppend 40009
#define CmdPrint 40008
#define CmdExit 40005
#define CmdBookmark 123
#define CmdPreviousArticle 110
#define CmdNextArticle 109
#define CmdSearch 116
#define CmdSearchAgain 117
#define CmdBack 40020
#define CmdForward 40021
// The View menu.
#define CmdZoomIn 40030
#define CmdZoomOut 40031
#define CmdActualSize 40032
#define CmdThemeAutomatic 40040
#define CmdThemeLight 40041
#define CmdThemeSepia 40042
#define CmdThemeDark 40043
#define CmdFullScreen 40050
#define CmdStatusBar 40051
#define CmdCaretBrowsing 40052
// The reader's highlights (the text's right-click menu).
#define CmdHighlight 40060
#define CmdHighlightYellow 40061
#define CmdHighlightGreen 40062
#define CmdHighlightBlue 40063
#define CmdHighlightPink 40064
#define CmdAddNote 40065
#define CmdRemoveHighlight 40066
#define CmdEditNote 40067
#define CmdHighlightsList 40068

// Resources of the user interface.
#define IconMain 101
#define MenuMain 102
#define AcceleratorsMain 3
#define BitmapToolbar 114
// The toolbar strip drawn at 24 and 32 pixels a button, for higher DPIs.
#define BitmapToolbar24 224
#define BitmapToolbar32 232
#define BitmapTreePlus 201
#define BitmapTreeMinus 202
#define BitmapTreePage 203
// The note dialog: the passage above the note's edit box.
#define DialogNote 140
#define NotePassage 1401
#define NoteEdit 1402

// Control identifier of the toolbar and its image count.
#define ToolbarControlId 1
#define ToolbarButtonCount 6
