#pragma once
// Installation settings of the transmission to the regulator (read through
// KVNetSettings: environment first, then the program's ini file). None has a
// value built into the program.
#include <QString>

namespace ZQTransmissaoSettings {

// host[:port] of the regulator's web services (no scheme): the service
// descriptions are fetched from it and only its https endpoints are used.
inline const char *const WebServiceHost = "Transmissao/WebServiceHost";
// https address of the regulator's receiving server, named in the probable causes.
inline const char *const ServidorRecepcao = "Transmissao/ServidorRecepcao";
// PEM file of extra certificate authorities to trust; empty: the system's.
inline const char *const CAFile = "Transmissao/CAFile";

// "http://" + the regulator's site (Links/RegulatorSite): the base of the
// namespaces of its services; empty when not configured.
QString NamespaceBase();

} // namespace ZQTransmissaoSettings
