#pragma once
// The co-responsibility quadro of the current operator and quarter: the rows of one type
// ("A" assumed, "T" transferred) with their registered counterparts, the accounts each
// type's total corresponds to, and the entry rules of the edit dialog. An entry is one
// counterpart and type of the quarter.
#include "financial/contraparte_ans.h"
#include "framework/system/kv_system_currency.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TLancamentoCorresponsabilidade {
    QString Id_Operadora_ANS;
    QString nome;
    QString cpf_cnpj;
    TKVCurrency Saldo;
};

namespace CorresponsabilidadeQuadro {

// Rows of counterparts not in TB_Operadora are not listed.
QList<TLancamentoCorresponsabilidade> Carregar(const QString &Tipo);
// The quarter has any row of either type.
bool TemLancamentos();
void Excluir(const QString &OperadoraANS, const QString &Tipo);
// "Contas: " text of the tab of that type in that quarter.
QString Contas(const QString &TrimestreID, const QString &Tipo);
// "Corresponsabilidade Assumida" / "Corresponsabilidade Transferida".
QString TituloDialogo(const QString &Tipo);
using ContraparteANS::RegistroSeisDigitos;
// Found with a non-empty name, else "?" and no CNPJ.
TContraparte Contraparte(const QString &OperadoraANS);
// The text of the confirmation before a row is deleted.
QString PerguntaExcluir(const TLancamentoCorresponsabilidade &Lancamento);

// The dialog's alerts for the entry (empty when it may be saved). A new entry for a
// counterpart and type the quarter already holds is refused whatever the stored balance.
QStringList Validar(bool Novo, const QString &Tipo, const QString &OperadoraANS, const TKVCurrency &Saldo);
// Inserts the new entry or updates the balance of the existing one.
void Salvar(bool Novo, const QString &Tipo, const QString &OperadoraANS, const TKVCurrency &Saldo);

} // namespace CorresponsabilidadeQuadro
