#pragma once
// The writes of the option files by the option commands, each failure told to the user: the choice
// then holds while the program runs, but would not be found at the next start.

class QWidget;

namespace tv::tavelin {

struct TavelinState;

namespace options {

// Rewrites Options.cfg whole from state.Options; false, after telling why, when it failed.
bool ecritOptionsSignale(const TavelinState &state, QWidget *owner = nullptr);
// Rewrites Pos.ini whole from state.Pos; false, after telling why, when it failed.
bool ecritPosSignale(const TavelinState &state, QWidget *owner = nullptr);

} // namespace options
} // namespace tv::tavelin
