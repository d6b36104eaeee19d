#pragma once

namespace MainMod {
// Starts the card library, sets intCurGame to 7, seeds the random source, restores the
// options and fills the texts, in that order, and announces the options. Called by the
// selection window's Load.
void InitGlobals();
} // namespace MainMod
