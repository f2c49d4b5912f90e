#pragma once
// The window side of the product helpers: the report preview that
// TFOLTRALib::ReportPreview opens, installed by the program at start-up.

namespace TFOLTRALibUI {

// Registers the preview: a new SMTP client without server settings (the window
// then says the server is not configured when the user mails the report), the
// file name offered when saving, and the modal preview window.
void Install();

} // namespace TFOLTRALibUI
