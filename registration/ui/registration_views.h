#pragma once
// The windows of the registration sections, registered with the view router at start-up.
namespace RegistrationViews {
void Register();
} // namespace RegistrationViews
