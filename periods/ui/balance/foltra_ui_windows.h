#pragma once
// The progress window of the trial-balance operations (TFOLTRAUI): the standard
// progress window, shown while the operation runs, the rest of the program disabled.
// Install() is called once by the program at start-up.
namespace TFOLTRAUIWindows {
void Install();
} // namespace TFOLTRAUIWindows
