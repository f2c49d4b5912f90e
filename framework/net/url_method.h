#pragma once
// Looks up an address of the link catalogue by its integer key.
#include <QString>

class TURLMethod {
public:
    // The address of the key, or the empty text for a key the catalogue does not hold.
    QString GetURL(int URL) const;
};
