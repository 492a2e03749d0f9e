// Resource identifiers of the search dialog, shared by the code and the
// resource script (plain macros, because the resource compiler reads this
// file too).
#pragma once

#define DialogSearch 115
#define BitmapKeyboard 119
#define SearchBoxId 1013
#define SearchFindAllId 1014
