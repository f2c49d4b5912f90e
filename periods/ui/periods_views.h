#pragma once
// The windows of the trial balance that the main window opens by name. Register() is
// called once by the program at start-up.
namespace PeriodsViews {
void Register();
} // namespace PeriodsViews
