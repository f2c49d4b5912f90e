#pragma once
// Looks up an address of the link catalogue by its integer key.
#include <QString>

class TURLMethod {
public:
    // The address of the key, or the empty text for a key the catalogue does not hold.
    // A schema namespace whose site is not configured comes from the schema file of
    // the reference folder (TDLL_Lib::SchemaNamespace), and raises when that is missing.
    QString GetURL(int URL) const;
};
