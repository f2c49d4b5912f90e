#pragma once
// The catalogue of the web addresses the windows offer, by integer key.
#include <QMap>
#include <QString>

namespace TDLL_Lib {

// Built afresh on every call. The host of each site is an installation
// setting; a site without a configured host gives the empty text.
QMap<int, QString> LoadURL();

// The schema file (in the reference folder's xsd/) whose namespace the catalogue key
// names (119 "Diops2016.xsd", 121 "Diops2017.xsd", ...); empty for any other key.
QString SchemaFileOfNamespace(int key);
// The namespace of a filing schema: the catalogue's value when its site is
// configured, else the targetNamespace of the matching schema file. Raises EKVError
// naming the file and folder when neither gives one.
QString SchemaNamespace(int key);

} // namespace TDLL_Lib
