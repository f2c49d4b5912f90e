#pragma once
// Registers the trial-balance import wizard under the name the main window and the
// trial-balance view open it by. Register() is called once by the program.
namespace ImportaBalanceteViews {
void Register();
} // namespace ImportaBalanceteViews
