#pragma once
// The blocks of the financial filing from 2016: given a section, its rows of the
// operator and quarter the caller names are read and their elements appended at the
// generator's cursor. Plain sections are table entries (quadro_tabela.h); the trial
// balance and the sections with logic of their own have a unit per group (quadro_*.h);
// the value rules are FormatoXml (formato_xml.h).
#include "framework/files/kv_patterns.h"
#include "xml/financial/quadro_diops.h"
#include "xml/financial/quadro_escrita.h"

#include <QString>

#include <utility>

class TXMLGenerator;

class TDIOPSGerarXMLQuadro : public TSubject {
public:
    // The sections read the rows of the operators and quarters of leitura.
    explicit TDIOPSGerarXMLQuadro(TLeituraQuadro leitura) : m_leitura(std::move(leitura)) {}

    void SetTAG(const QString &value) { m_tag = value; }
    const QString &RootNode() const { return FRootNode; }
    void SetRootNode(const QString &value) { FRootNode = value; }

    // Writes the block of the section into xml; a section without a block writes nothing.
    void Execute(TQuadroDIOPS QuadroDIOPS, TXMLGenerator &xml);

private:
    TLeituraQuadro m_leitura;
    QString m_tag;
    QString FRootNode = QStringLiteral("financeiro");
};
