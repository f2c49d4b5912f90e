#pragma once
// Which layout a filed financial XML has, and its quarter, read from the head of the
// file without loading it.
#include <QString>

class TZQLeDIOPSFinanceiroLib {
public:
    // True for the layout from 2016: the file has no prefix + "identificador" among
    // its first ten elements.
    static bool EModeloNovo(const QString &NomeArquivo);
    // The quarter of the file, YYYYQQ, from its identification; the identification
    // errors of the layout's reader reach the caller.
    static QString GetTrimestreFromXML(const QString &NomeArquivo);
};
