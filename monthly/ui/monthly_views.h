#pragma once
// The windows of the monthly edition that others open by name. Register() is called
// once by the program at start-up.
namespace MonthlyViews {
void Register();
} // namespace MonthlyViews
