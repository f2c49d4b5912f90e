#pragma once
// Registers the backup, import and maintenance windows with the view router under
// their class names. Called once by the program at start-up.
namespace ZQShellDatabaseViews {
void Register();
} // namespace ZQShellDatabaseViews
