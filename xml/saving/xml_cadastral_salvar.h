#pragma once
// Stores what the registration reader found in a filed registration XML as the
// registration rows of one operator and quarter: the Operadora row (updated or
// inserted) with its phones and municipalities of activity, then, section by section,
// administrators with their technical managers, responsible persons, representatives,
// shareholders, controlled companies and branches. Each operation replaces its section
// inside a transaction (joining the import's one when it is open), so a failing insert
// leaves the section as it was; every failure raises.
#include "framework/system/kv_system_currency.h"
#include "xml/reading/zq_le_diops_cadastral.h"

#include <QString>
#include <memory>

class TKVQuery;

class TXMLCadastralSalvar {
public:
    QString id_operadora;
    QString Trimeste;
    QString cpf_cnpj;
    QString ModalidadeOperadora;

    void salvarOperadora(const ZQLeDIOPSCadastral::TOperadora &ListOperadora);
    void salvarAdministradores(const ZQLeDIOPSCadastral::TAdministradores &ListAdministradores);
    void SalvarResponsavel(const ZQLeDIOPSCadastral::TLista<ZQLeDIOPSCadastral::TResponsavel> &ListResponsavel);
    void SalvarRepresentante(const ZQLeDIOPSCadastral::TRepresentante &ListRepresentante);
    void SalvarAcionista(const ZQLeDIOPSCadastral::TAcionista &ListAcionista);
    void SalvarControlada(const ZQLeDIOPSCadastral::TLista<ZQLeDIOPSCadastral::TControlada> &ListControlada);
    void SalvarDependente(const ZQLeDIOPSCadastral::TLista<ZQLeDIOPSCadastral::TDependente> &ListDependente);

    // The share of the part (Participacao::Percentual: exact, to the hundredth, halves to
    // even), or 100 when the total is not positive.
    static TKVCurrency Percentual(qint64 parte, qint64 total);
    // The region of activity of the framing's states and municipalities.
    static int CalcularRegiao(const ZQLeDIOPSCadastral::TEnquadramento &enquadramento);

private:
    // Deletes the quarter's rows of a table of the fixed list.
    void Excluir(const QString &tabela) const;
    // The statement with :o and :t bound to the operator and quarter being stored.
    std::unique_ptr<TKVQuery> doTrimestre(const QString &sql) const;
};
