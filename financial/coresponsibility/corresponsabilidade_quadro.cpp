/*
 * Reads, checks and writes entries of the Corresponsabilidade table, where operator, quarter, type
 * and counterpart together pick out an entry. For an edit, Validar gathers the alerts and Salvar
 * then writes without checking again, so the caller must stop when alerts come back; both must get
 * the same Novo flag. Excluir deletes at once, so the question worded by PerguntaExcluir has to be
 * asked before it. The functions share no state besides the current operator and quarter, which
 * are bound into the queries.
 */
#include "financial/coresponsibility/corresponsabilidade_quadro.h"

#include "entities/model/entity_amount.h"
#include "entities/quadros/corresponsabilidade_entity.h"
#include "entities/quadros/quadro_valor.h"
#include "financial/quadro_celula.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_system_strings.h"

using namespace Qt::StringLiterals;

namespace CorresponsabilidadeQuadro {

QList<TLancamentoCorresponsabilidade> Carregar(const QString &Tipo)
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL
        << u"SELECT Corresponsabilidade.Id_operadora_ANS, TB_Operadora.nome, TB_Operadora.cpf_cnpj, Corresponsabilidade.Saldo"_s
        << u"FROM Corresponsabilidade INNER JOIN TB_Operadora ON Corresponsabilidade.Id_operadora_ANS = TB_Operadora.id_operadora"_s
        << u"WHERE (Corresponsabilidade.Id_operadora = :pid_operadora) AND (Corresponsabilidade.Id_trimestre = "
           u":pid_trimestre) "
           "AND (Corresponsabilidade.Tipo = :ptipo)"_s
        << u"ORDER BY Corresponsabilidade.id_operadora_ans"_s;
    // Fills pid_operadora and pid_trimestre, which nothing else in this function binds.
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"ptipo"_s, Tipo);
    q->Open(u"ler a corresponsabilidade do trimestre"_s);
    QList<TLancamentoCorresponsabilidade> linhas;
    // Fields are read by position, so the SELECT list and the members of
    // TLancamentoCorresponsabilidade must keep the same order.
    for (; !q->Eof(); q->Next())
        linhas.append({q->FieldValue(0).toString(),
                       q->FieldValue(1).toString(),
                       q->FieldValue(2).toString(),
                       KVEntityAmount::FromVariant(q->FieldValue(3))});
    return linhas;
}

bool TemLancamentos()
{
    return QuadroCelula::TemTrimestre(u"Corresponsabilidade"_s,
                                      QuadroValor::OperadoraAtual(),
                                      QuadroValor::TrimestreAtual(),
                                      u"contar a corresponsabilidade do trimestre"_s);
}

// The type is part of the key: a counterpart can have both an A and a T entry in the quarter, and
// without the type condition both would go.
void Excluir(const QString &OperadoraANS, const QString &Tipo)
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"delete from Corresponsabilidade where (id_operadora = :pid_operadora) and"_s
           << u"(id_trimestre = :pid_trimestre) and"_s << u"(id_operadora_ans = :pid_operadora_ans) and"_s
           << u"(tipo = :ptipo)"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pid_operadora_ans"_s, OperadoraANS);
    q->SetParam(u"ptipo"_s, Tipo);
    q->ExecSQL(u"excluir o lançamento de corresponsabilidade"_s);
}

// Quarter texts have a fixed width, so comparing them as text follows time. The tests run from the
// newest limit down: 201203 fails 201301 and passes 201201, so it takes the middle list; with the
// order turned, quarters from 2013 on would take it too. A type other than A gets the transferred
// accounts.
QString Contas(const QString &TrimestreID, const QString &Tipo)
{
    const bool assumida = Tipo == u"A"_s;
    if (TrimestreID >= u"201301"_s)
        return assumida ? u"123411011 + 123421011 + 123412011 + 123422011"_s
                        : u"213511011 + 213521011 + 213512011 + 213522011"_s;
    if (TrimestreID >= u"201201"_s)
        return assumida ? u"123411100 + 123412100 + 123421100 + 123422100"_s
                        : u"213519100 + 213519200 + 213529100 + 213529200"_s;
    return assumida ? u"123411110 + 123412110 + 123421110 + 123422110"_s : u"213519100 + 213529100"_s;
}

QString TituloDialogo(const QString &Tipo)
{
    return Tipo == u"A"_s ? u"Corresponsabilidade Assumida"_s : u"Corresponsabilidade Transferida"_s;
}

TContraparte Contraparte(const QString &OperadoraANS)
{
    const ContraparteANS::TCadastro cadastro = ContraparteANS::Cadastro(OperadoraANS);
    // The name decides whether the counterpart counts as found, so a registration with an empty
    // name is reported in the same way as none.
    if (cadastro.Nome.isEmpty())
        return {false, u"?"_s, {}};
    return {true, cadastro.Nome, cadastro.CNPJ};
}

QString PerguntaExcluir(const TLancamentoCorresponsabilidade &Lancamento)
{
    // The three values go in through a single arg call, so a name that itself contains a mark such
    // as %3 is not replaced again, as it would be with chained calls.
    return u"Deseja excluir o lançamento ?\n\nOperadora: %1\nNome: %2\nSaldo: %3"_s.arg(
        Lancamento.Id_Operadora_ANS, Lancamento.nome, Lancamento.Saldo.ToString(2));
}

namespace {

// The return value tells whether a row exists and Saldo carries its balance, since a balance of 0
// alone could not tell a stored zero from no row. Saldo stays as it was when nothing is found.
bool existeLancamentoCorresp(const QString &OperadoraANS, const QString &Tipo, TKVCurrency &Saldo)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select saldo from Corresponsabilidade where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre "
        "and id_operadora_ans = :pid_operadora_ans and tipo = :ptipo"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pid_operadora_ans"_s, OperadoraANS);
    q->SetParam(u"ptipo"_s, Tipo);
    q->Open(u"consultar o lançamento de corresponsabilidade"_s);
    if (q->Eof())
        return false;
    Saldo = KVEntityAmount::FromVariant(q->FieldByName(u"saldo"_s));
    return true;
}

} // namespace

QStringList Validar(bool Novo, const QString &Tipo, const QString &OperadoraANS, const TKVCurrency &Saldo)
{
    QStringList alertas;
    TKVCurrency existente;
    // A clash matters just for a new entry: when editing, the row found would be the entry itself.
    // A blank code skips the query and is left to the entity check below.
    if (Novo && !OperadoraANS.trimmed().isEmpty() && existeLancamentoCorresp(OperadoraANS, Tipo, existente))
        alertas << u"Já existe um Lançamento para esta operadora: %1 Saldo: %2"_s.arg(OperadoraANS,
                                                                                      existente.ToString(2));
    // The entity's own rules run even after a duplicate alert, so the user sees both kinds of
    // message together, the duplicate first.
    TCorresponsabilidade entidade;
    TCorresponsabilidadeModel &model = entidade.Model();
    model.SetValue(u"Tipo"_s, Tipo);
    model.SetValue(u"id_operadora_ANS"_s, OperadoraANS);
    model.SetValue(u"Saldo"_s, Saldo);
    if (!entidade.BLL().IsValid(model, Novo))
        for (const auto &alerta : entidade.BLL().GetAlertList().GetAlertList())
            alertas << alerta->Text;
    return alertas;
}

void Salvar(bool Novo, const QString &Tipo, const QString &OperadoraANS, const TKVCurrency &Saldo)
{
    // Both statements use the same parameter names, so the binding below serves either. Novo has
    // to agree with what is stored, because an update for an entry that does not exist matches no
    // row.
    TKVQueryPtr q = KVData::CreateQuery(
        Novo ? u"insert into Corresponsabilidade (id_operadora, id_trimestre, tipo, id_operadora_ans, saldo) "
               "values (:pid_operadora, :pid_trimestre, :ptipo, :pid_operadora_ans, :psaldo)"_s
             : u"update Corresponsabilidade set saldo = :psaldo where id_operadora = :pid_operadora "
               "and id_trimestre = :pid_trimestre and tipo = :ptipo and id_operadora_ans = :pid_operadora_ans"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"ptipo"_s, Tipo);
    q->SetParam(u"pid_operadora_ans"_s, OperadoraANS);
    // Rounded to two decimals before it becomes text: 10.129 is stored as 10.13.
    q->SetParam(u"psaldo"_s, Saldo.RoundTo(2).ToDecimalText(2));
    q->ExecSQL(u"salvar o lançamento de corresponsabilidade"_s);
}

} // namespace CorresponsabilidadeQuadro
