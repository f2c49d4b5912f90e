#pragma once
// The services the monthly edition gives to earlier libraries: the printing of its
// two reports for the report controller. Register() is called once by the program.
namespace MonthlyServices {
void Register();
} // namespace MonthlyServices
