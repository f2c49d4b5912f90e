#pragma once
// The one place that knows which financial writer serves which quarter.
#include "xml/financial/gera_xml_financeiro_intf.h"

#include <QString>

class TGeraXmlFinanceiroFactory {
public:
    // The writer of the layout before 2016 for a quarter before "201601" (text
    // comparison), else the writer of the layouts from 2016.
    static IGeraXmlFinanceiroPtr
    New(const QString &Competencia, const QString &SenhaANS, const QString &PastaOndeGerarArquivo);
};
