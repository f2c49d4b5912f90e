#pragma once
// Registers the windows every send window shares with the view router under their
// class names (DiopsViews), so that send windows of any library open them by name,
// and the financial generate-and-send window the main window's action opens. Called
// once by the program at start-up.
namespace TransmissionViews {

void Register();

} // namespace TransmissionViews
