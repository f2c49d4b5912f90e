#pragma once
// Registers the operator-and-quarter windows with the view router under their
// class names: "TZQFrmSelOperadoraCompetencia" and "TFrmNovaCompetencia"; and the
// service "TFOLTRAMenu.CarregarTreeList" of the statement views. Called once by the program at start-up.
namespace ZQShellNavigationViews {
void Register();
} // namespace ZQShellNavigationViews
