#pragma once
// Registers the validation windows with the view router under the names their callers
// open them by (framework/system/diops_view_names.h). Called once by the program at start-up.
namespace ValidationViews {
void Register();
} // namespace ValidationViews
