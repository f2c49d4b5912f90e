/*
 * Reads, checks and writes the rows of the current operator and quarter, holding no state between
 * calls: each function builds its own query and binds operator and quarter through TZQLib. The
 * edit dialog's path is Contraparte to show who a registration belongs to, Validar to collect the
 * alerts, then Salvar. Salvar checks nothing itself, so it must follow a Validar that returned an
 * empty list.
 */
#include "financial/contracts/contrato_estipulado_quadro.h"

#include "entities/model/entity_amount.h"
#include "entities/model/zq_lib.h"
#include "entities/quadros/contrato_estipulado_entity.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"

using namespace Qt::StringLiterals;

namespace ContratoEstipuladoQuadro {

QList<TContratoEstipuladoLinha> Carregar()
{
    TKVQueryPtr q = KVData::CreateQuery();
    // The left join keeps a row whose counterpart has no entry in TB_Operadora; its Nome and
    // cpf_cnpj come back null and become empty texts.
    q->SQL
        << u"SELECT Contrato_Estipulado.Id_Operadora,"_s << u"Contrato_Estipulado.Id_Trimestre,"_s
        << u"Contrato_Estipulado.id_operadora_ans,"_s << u"Contrato_Estipulado.contrato_estipuladoID,"_s
        << u"TB_Operadora.Nome,"_s << u"TB_Operadora.cpf_cnpj,"_s << u"Contrato_Estipulado.Total"_s
        << u"FROM Contrato_Estipulado LEFT JOIN TB_Operadora ON Contrato_Estipulado.id_operadora_ans = TB_Operadora.Id_operadora"_s
        << u"where Contrato_Estipulado.id_operadora = :pid_operadora and Contrato_Estipulado.id_trimestre = :pid_trimestre"_s
        << u"ORDER BY Contrato_Estipulado.id_operadora_ans"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->Open(u"ler os contratos estipulados do trimestre"_s);
    QList<TContratoEstipuladoLinha> linhas;
    // The values fill TContratoEstipuladoLinha by position, so their order must follow the order
    // of its fields.
    for (; !q->Eof(); q->Next())
        linhas.append({q->FieldByName(u"contrato_estipuladoID"_s).toLongLong(),
                       q->FieldByName(u"id_operadora_ans"_s).toString(),
                       q->FieldByName(u"Nome"_s).toString(),
                       q->FieldByName(u"cpf_cnpj"_s).toString(),
                       KVEntityAmount::FromVariant(q->FieldByName(u"Total"_s))});
    return linhas;
}

// The row is found by counterpart and not by ID, which is enough because a quarter holds one row
// for each. The registration is bound untrimmed, so pass it as Carregar returned it.
void Excluir(const QString &OperadoraANS)
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"delete from Contrato_Estipulado where (id_operadora = :pid_operadora) and"_s
           << u"(id_trimestre = :pid_trimestre) and"_s << u"(id_operadora_ans = :pid_operadora_ans)"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pid_operadora_ans"_s, OperadoraANS);
    q->ExecSQL(u"excluir o contrato estipulado"_s);
}

QString PerguntaExcluir(const TContratoEstipuladoLinha &Linha)
{
    // The three texts are put in by a single arg call, so a name that happens to contain "%3" is
    // shown as it is and not replaced by the total.
    return u"Deseja excluir o lançamento ?\n\nOperadora: %1\nNome: %2\nSaldo a Receber: %3"_s.arg(
        Linha.Id_Operadora_ANS, Linha.nome, Linha.Total.ToString(2));
}

TContraparte Contraparte(const QString &OperadoraANS)
{
    const ContraparteANS::TCadastro cadastro = ContraparteANS::Cadastro(OperadoraANS);
    // A blank registration counts as not found whatever the lookup returned.
    if (cadastro.Id.isEmpty() || OperadoraANS.trimmed().isEmpty())
        return {};
    return {true, cadastro.Nome, cadastro.CNPJ};
}

QString MensagemNaoEncontrado(const QString &OperadoraANS)
{
    return u"O Registro ANS informado não foi encontrado na base de dados\n\nRegistro ANS:"_s +
           KVString::FormatMask(OperadoraANS, TFormatMask::fmRegistroANS);
}

namespace {

// Looks for the row itself and not for an amount, so a stored total of zero also counts as
// existing.
bool existeContratoEstipulado(const QString &OperadoraANS)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select contrato_estipuladoID from Contrato_Estipulado where id_operadora = :pid_operadora "
        "and id_trimestre = :pid_trimestre and id_operadora_ans = cast(:pid_operadora_ans as varchar(100))"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pid_operadora_ans"_s, OperadoraANS);
    q->Open(u"consultar o contrato estipulado da operadora"_s);
    return !q->Eof();
}

} // namespace

QStringList Validar(bool Novo, const QString &OperadoraANS, const TKVCurrency &Total)
{
    QStringList alertas;
    const QString registro = OperadoraANS.trimmed();
    // Only a new row is tested for a duplicate, since an existing one would find itself. A blank
    // registration skips the query and goes on to the entity's own rules below.
    if (Novo && !registro.isEmpty() && existeContratoEstipulado(registro))
        alertas << u"Já existe um Lançamento para esta operadora. Operadora: "_s + registro + u" Saldo a Receber: "_s +
                       Total.ToString(2);
    TContrato_Estipulado entidade;
    // The model belongs to entidade, so the reference is good only while entidade lives.
    TContrato_EstipuladoModel &model = entidade.Model();
    model.SetValue(u"id_operadora_ANS"_s, registro);
    model.SetValue(u"Total"_s, Total);
    // The entity's alerts are added after the duplicate alert, so the user gets all of them at
    // once.
    if (!entidade.BLL().IsValid(model, Novo))
        for (const auto &alerta : entidade.BLL().GetAlertList().GetAlertList())
            alertas << alerta->Text;
    return alertas;
}

void Salvar(bool Novo, qint64 ID, const QString &OperadoraANS, const TKVCurrency &Total)
{
    // The update changes the total alone: the counterpart of an existing row stays as it was, and
    // OperadoraANS is not used. Operator and quarter are in its condition as well, so an ID from
    // another quarter matches no row.
    TKVQueryPtr q = KVData::CreateQuery(
        Novo ? u"insert into Contrato_Estipulado (Contrato_EstipuladoID, id_operadora, id_trimestre, id_operadora_ans, "
               u"Total) "
               "values (:pID, :pid_operadora, :pid_trimestre, :pid_operadora_ans, :pTotal)"_s
             : u"update Contrato_Estipulado set Total = :pTotal where Contrato_EstipuladoID = :pID "
               "and id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    // A key is drawn from the sequence only for a new row, whose ID argument is ignored.
    q->SetParam(u"pID"_s, Novo ? TZQLib::GetSYSSequence(u"Contrato_Estipulado"_s) : ID);
    // Only the insert has this parameter. The trimmed text is stored, the same form Validar looks
    // for.
    if (Novo)
        q->SetParam(u"pid_operadora_ans"_s, OperadoraANS.trimmed());
    // Rounded to the cent before it is bound: 10.236 is stored as 10.24.
    q->SetParam(u"pTotal"_s, Total.RoundTo(2).ToDecimalText(2));
    q->ExecSQL(u"salvar o contrato estipulado"_s);
}

} // namespace ContratoEstipuladoQuadro
