#pragma once
// Registers the import wizard of filed financial XML under the name the main window's
// action opens it by. Register() is called once by the program.
namespace ImportaXmlViews {
void Register();
} // namespace ImportaXmlViews
