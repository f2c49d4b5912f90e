#pragma once
// The maximum lengths of the regulator's older DIOPS schema, by element name, and the
// check every text and number of a filing passes before it is written.
#include "framework/system/kv_exception.h"

#include <QString>

// A value longer than the schema allows for its element.
class EMaxLengthError : public EKVError {
public:
    using EKVError::EKVError;
};

class TXSDParseManager {
public:
    // Dado unchanged when the schema allows it under the element Metadado (its first
    // "ans:" removed); raises EMaxLengthError when it is longer. Names are compared
    // exactly: "CNPJ" is held to 14, "cnpj" to nothing.
    QString ExecuteParse(const QString &Metadado, const QString &Dado) const;

    // The element name as the schema knows it: Metadado without its first "ans:".
    static QString NomeElemento(const QString &Metadado);
    // The most characters the schema gives the element; -1 when it sets no limit.
    static int MaxLength(const QString &Metadado);
};
