#pragma once
// Registers the services that the shell's windows (backup result, e-mail windows)
// reach by name: the sender's address and the SMTP client configured from the
// program options. Called once by the program at start-up.
namespace ZQShellServices {
inline const char *const ConfigurarSMTPService = "ZQLib.ConfigurarSMTP";
inline const char *const ConfigurarMailAddressService = "ZQLib.ConfigurarMailAddress";
void Register();
} // namespace ZQShellServices
