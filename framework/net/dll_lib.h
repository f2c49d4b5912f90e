#pragma once
// The catalogue of the web addresses the windows offer, by integer key.
#include <QMap>
#include <QString>

namespace TDLL_Lib {

// Built afresh on every call. The host of each site is an installation
// setting; a site without a configured host gives the empty text.
QMap<int, QString> LoadURL();

} // namespace TDLL_Lib
