/*
 * Lists the contracts of one type for the current operator and quarter, and words the questions
 * and alerts the window shows about them. Nothing here writes to the database: Carregar and the
 * duplicate check in Validar only read, and the contract being edited arrives as an entity whose
 * values are read by property name. The contract type chosen by the caller selects both the rows
 * and the title.
 */
#include "financial/contracts/contrato_quadro.h"

#include "entities/model/entity_amount.h"
#include "entities/quadros/contrato_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_lib.h"

using namespace Qt::StringLiterals;

namespace ContratoQuadro {

QList<TContratoLinha> Carregar(const QString &TipoContrato)
{
    TKVQueryPtr q = KVData::CreateQuery();
    // The left join keeps contracts whose counterpart is not in TB_Operadora, with null name and
    // CNPJ. The type is compared in the query, so each list needs its own call.
    q->SQL << u"SELECT Contrato.Id_Operadora,"_s << u"Contrato.Id_Trimestre,"_s << u"Contrato.registro_ans,"_s
           << u"Contrato.contrato_id,"_s << u"TB_Operadora.Nome,"_s << u"TB_Operadora.cpf_cnpj,"_s
           << u"contrato.quantidade_vida,"_s << u"contrato.valor"_s
           << u"FROM Contrato LEFT JOIN TB_Operadora ON contrato.registro_ans = TB_Operadora.Id_operadora"_s
           << u"where Contrato.id_operadora = :pid_operadora and Contrato.id_trimestre = :pid_trimestre"_s
           << u"and Contrato.tipo_contrato = :ptipo_contrato"_s << u"ORDER BY Contrato.registro_ans"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"ptipo_contrato"_s, TipoContrato);
    q->Open(u"ler os contratos administrados do trimestre"_s);
    QList<TContratoLinha> linhas;
    for (; !q->Eof(); q->Next())
        linhas.append({q->FieldByName(u"contrato_id"_s).toLongLong(),
                       q->FieldByName(u"registro_ans"_s).toString(),
                       q->FieldByName(u"Nome"_s).toString(),
                       q->FieldByName(u"cpf_cnpj"_s).toString(),
                       q->FieldByName(u"quantidade_vida"_s).toInt(),
                       KVEntityAmount::FromVariant(q->FieldByName(u"valor"_s))});
    return linhas;
}

QString Titulo(const QString &TipoContrato)
{
    // Only the exact text "CES" gives the first title; another type, an empty one included, gives
    // the second.
    return u"Contrato"_s + (TipoContrato == u"CES"_s ? u" Estipulado"_s : u" Não Estipulado"_s);
}

QString PerguntaExcluir(const TContratoEntity &Contrato)
{
    return u"Deseja excluir o contrato ?\n\nOperadora: %1\nTrimestre: %2\nQtd Vidas: %3\nValor: %4"_s.arg(
        Contrato.AsString(u"IdOperadora"_s),
        Contrato.AsString(u"IdTrimestre"_s),
        QString::number(Contrato.AsInteger(u"QuantidadeVida"_s)),
        Contrato.AsCurrency(u"Valor"_s).ToString(2));
}

// Each rule adds its own alert and none stops the others. An existing contract with a blank
// registration, 0 lives and a value of 0.004 gets three alerts, in the order of the last three
// tests.
QStringList Validar(bool Novo, const TContratoEntity &Contrato)
{
    QStringList alertas;
    const QString registro = Contrato.AsString(u"REgistroAns"_s).trimmed();
    if (Novo) {
        // The total is looked up by type and registration together, and the alert shows that
        // stored amount, not the typed one. An existing contract skips this, as its own amount
        // would be found.
        const TKVCurrency existente = TContratoDAO().GetTotalContrato(Contrato.AsString(u"TipoContrato"_s), registro);
        if (!existente.IsZero())
            alertas << u"Já existe um Lançamento para esta operadora. Registro ANS: "_s + registro + u" Valor: "_s +
                           existente.ToString(2);
    }
    // The blank test comes first so that an empty registration gets only the alert for a missing
    // one, even if the operator variable is empty too.
    if (!registro.isEmpty() && registro == TKVApplication::GetInstance()->GetVar(KVAppVars::IdOperadora).toString())
        alertas << u"Não pode fazer apontamento para a própria operadora:"_s + registro;
    if (registro.isEmpty())
        alertas << u"O Registro ANS não foi informado."_s;
    if (Contrato.AsInteger(u"QuantidadeVida"_s) == 0)
        alertas << u"A Quantidade de Vidas não foi informada."_s;
    // Tested after rounding to the cent: 0.004 becomes 0.00 and counts as not informed, while 0.01
    // passes.
    if (Contrato.AsCurrency(u"Valor"_s).RoundTo(2).IsZero())
        alertas << u"O Valor não foi informado."_s;
    return alertas;
}

} // namespace ContratoQuadro
