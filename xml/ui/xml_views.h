#pragma once
// Registers the windows of the filing XML with the view router under the names the
// main window's actions ask for (framework/system/diops_view_names.h). Called once by the
// program at start-up.
namespace XmlViews {
void Register();
} // namespace XmlViews
