#pragma once
// Registers the windows of the financial sections with the view router under the
// class names the navigation tree asks for ("TFrmIdadeSaldoIN09View",
// "TFrmIdadeSaldoIN24View", "TFrmIdadeSaldoIN36View", "TFrmIdadeSaldoIN290View",
// "TFrmLucroPrejuizoView"). Called once by the program at start-up.
namespace FinancialViews {
void Register();
} // namespace FinancialViews
