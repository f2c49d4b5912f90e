#pragma once
// Qt's own texts (standard buttons "Sim"/"Não", file and print dialogs) in
// Brazilian Portuguese. Installed once for the whole run, before the first
// window or question of the program.
namespace KVTranslations {
// Before the application object: the system locale's dates (file dialogs) in Portuguese.
void PrepareSystemDates();
// Loads and installs the translations; later calls only tell whether they were found.
bool Install();
} // namespace KVTranslations
