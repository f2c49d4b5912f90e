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

// The Java runtime of the Java route: a libjvm.so or a Java home folder. When
// set, no other runtime is looked for; else JAVA_HOME, then /usr/lib/jvm.
inline const char *const JavaRuntime = "Transmissao/JavaRuntime";
// Folder where the installation keeps the regulator's Java client (its two
// client archives, the key store "cacerts" and the library archives).
inline const char *const JavaClienteFolder = "Transmissao/JavaClienteFolder";
// File of SHA-256 digests of that folder's files, one "<hex>  <name>" a line
// (the sha256sum form); only files listed there with a matching digest are used.
inline const char *const JavaClienteSHA256 = "Transmissao/JavaClienteSHA256";
// Package (slash separated) of the current client's DiopsFinanceiroClient classes.
inline const char *const JavaClientePacote = "Transmissao/JavaClientePacote";
// Package (slash separated) of the older client's SendXML class.
inline const char *const JavaClientePacoteAnterior = "Transmissao/JavaClientePacoteAnterior";

// Keep the XML file of a send in the receipt folder afterwards ("S", "Sim" or
// "True"); off unless set. The file carries the digest of the regulator password.
inline const char *const ManterArquivoXML = "Transmissao/ManterArquivoXML";
bool ManterArquivoXMLAtivo();

// Seconds one send may take in all (the service description and the call
// together); past it the send stops. Default 600.
inline const char *const TempoLimiteEnvio = "Transmissao/TempoLimiteEnvio";
int TempoLimiteEnvioSegundos();
// Seconds the send waits for the next byte of a reply. Default 300.
inline const char *const TempoLimiteResposta = "Transmissao/TempoLimiteResposta";
int TempoLimiteRespostaSegundos();

// "http://" + the regulator's site (Links/RegulatorSite): the base of the
// namespaces of its services; empty when not configured. Raises EKVError
// naming the setting when its value is no address.
QString NamespaceBase();

} // namespace ZQTransmissaoSettings
