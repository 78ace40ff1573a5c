#pragma once

class QSettings;

namespace Orvane {

// Names the program for Qt, so that its settings (the exercises' progress) live under
// "orvane" rather than under "Unknown Organization", and moves the settings an earlier version
// kept there, once. Call it after the application object is made and before any setting is read.
void UseProgramSettings();

// Moves every key of from into to when to holds none, and empties from; false when nothing was
// moved (from is empty, or to already holds settings, which are kept as they are).
bool MoveSettings(QSettings& from, QSettings& to);

}  // namespace Orvane
