#pragma once
// The stipulated contracts of the current operator and quarter (Contrato_Estipulado):
// the rows with their registered counterparts, the delete, and the entry rules and
// writing of the edit dialog. One row per counterpart and quarter.
#include "financial/contraparte_ans.h"
#include "framework/system/kv_system_currency.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TContratoEstipuladoLinha {
    qint64 ID = 0;
    QString Id_Operadora_ANS;
    QString nome;     // empty when the counterpart is not registered
    QString cpf_cnpj; // likewise
    TKVCurrency Total;
};

namespace ContratoEstipuladoQuadro {

// Every row, counterparts not in TB_Operadora included, by registration.
QList<TContratoEstipuladoLinha> Carregar();
void Excluir(const QString &OperadoraANS);
QString PerguntaExcluir(const TContratoEstipuladoLinha &Linha);

using ContraparteANS::RegistroSeisDigitos;
// Found when the registration is registered; else both texts empty.
TContraparte Contraparte(const QString &OperadoraANS);
// The warning shown for a registration that is not registered.
QString MensagemNaoEncontrado(const QString &OperadoraANS);

// The dialog's alerts (empty when the row may be saved). A new row for a counterpart
// the quarter already holds is refused whatever its stored total.
QStringList Validar(bool Novo, const QString &OperadoraANS, const TKVCurrency &Total);
// A new row takes the next key; an existing one (by ID) gets the new total.
void Salvar(bool Novo, qint64 ID, const QString &OperadoraANS, const TKVCurrency &Total);

} // namespace ContratoEstipuladoQuadro
