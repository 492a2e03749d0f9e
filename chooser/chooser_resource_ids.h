// Resource identifiers of the chooser, shared with the resource script
// (plain macros, because the resource compiler reads this file too).
#pragma once

#define DialogChooser 118
