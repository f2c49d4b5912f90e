#pragma once
// Installation settings of the network code: server addresses, the API-server
// credentials, the sites of the link catalogue and the remote-support tool.
// Nothing of this is written in the program: every value comes from the
// environment or from the program's ini file and is empty when not configured.
#include <QString>

namespace KVNetSettings {

// Setting names (ini section and key).
inline const char *const APIServerAddress = "APIServer/Address"; // host[:port] of the API server
inline const char *const APIServerUser = "APIServer/User";
inline const char *const APIServerPassword = "APIServer/Password";
inline const char *const CompanySite = "Links/CompanySite"; // each a host name, no scheme
inline const char *const ProductSite = "Links/ProductSite";
inline const char *const HelpWiki = "Links/HelpWiki";
inline const char *const RegulatorSite = "Links/RegulatorSite";
inline const char *const RegulatorIdentity = "Links/RegulatorIdentity";
inline const char *const RemoteToolFileName = "RemoteSupport/FileName";
inline const char *const RemoteToolURL = "RemoteSupport/URL";                   // https address of the tool
inline const char *const RemoteToolPublisher = "RemoteSupport/Publisher";       // name shown in messages
inline const char *const RemoteToolPublisherKey = "RemoteSupport/PublisherKey"; // PEM public key file
inline const char *const RemoteToolSHA256 = "RemoteSupport/SHA256";             // published digest, hex
inline const char *const SupportMailbox = "Support/Mailbox"; // receives test messages, error reports, backups

// The environment variable DIOPS_<SECTION>_<KEY> (upper case) when set, else the
// key of the program's ini file, else the empty text.
QString Value(const char *name);

// Name of the environment variable read for a setting (for the installer and tests).
QString EnvironmentName(const char *name);

// What the user is told when no API server address is set: that it is not, and where
// it is set (the installation's ini file, or the program's own ini file over it).
QString APIServerAddressMissing();

// A site setting (the Links/... names) as host[:port][/path]: an "http://" or
// "https://" in front and slashes at the end are dropped, so the setting may be
// written with or without its scheme. Empty when the setting is not set.
struct TSite {
    QString Host;
    QString Error; // not empty when the value is no address; names the setting
    bool Valid() const { return Error.isEmpty(); }
};
TSite Site(const char *name);
// The host of Site(name); raises EKVError with its message when it is no address.
QString SiteHost(const char *name);

} // namespace KVNetSettings
