#pragma once
// Registers the windows of the financial sections with the view router under the
// names the navigation tree asks for (framework/system/diops_view_names.h). Called once by
// the program at start-up.
namespace FinancialViews {
void Register();
} // namespace FinancialViews
