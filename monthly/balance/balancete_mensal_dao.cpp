/*
 * Runs the SQL behind the monthly trial balance, one statement per method, against the table
 * balancete_mensal. Nearly every statement starts in Consulta, which binds the period id; the
 * method then binds what is left and opens or executes the query. The methods returning
 * TKVQueryPtr hand over a data set already opened, while the others read the result themselves and
 * return plain values or an entity. Nothing is kept between calls and no transaction is started
 * here, so a caller that needs several of these calls to succeed together holds one around them.
 */
#include "monthly/balance/balancete_mensal_dao.h"

#include "entities/quadros/quadro_valor.h"

using namespace Qt::StringLiterals;

// Binds the period id and nothing else, so the SQL passed in must contain :pcompetencia_mensal_id.
// The query comes back neither opened nor executed, which lets the caller bind its remaining
// parameters first.
TKVQueryPtr TBalanceteMensalDAO::Consulta(const QString &sql, const QString &CompetenciaMensalID)
{
    TKVQueryPtr q = KVData::CreateQuery(sql);
    q->SetParam(u"pcompetencia_mensal_id"_s, CompetenciaMensalID);
    return q;
}

namespace {

// Some row of the period meets the condition on :pconta.
bool haContaMensal(const QString &condicao, const QString &id, const QString &conta, const QString &finalidade)
{
    // The condition is joined into the SQL text, so it has to be fixed text written in this code;
    // the account itself travels only through :pconta, which the condition must mention.
    TKVQueryPtr q = TBalanceteMensalDAO::Consulta(u"SELECT COUNT(conta) AS quantidade FROM balancete_mensal"
                                                  " WHERE competencia_mensal_id = :pcompetencia_mensal_id AND "_s +
                                                      condicao,
                                                  id);
    q->SetParam(u"pconta"_s, conta);
    q->Open(finalidade);
    // A COUNT without GROUP BY yields one row even when nothing matches, so the field can be read
    // without testing Eof.
    return q->FieldByName(u"quantidade"_s).toInt() > 0;
}

} // namespace

// Compares the first nine characters of each 13-character account with Conta, so 411111011 is
// matched by 4111110110001. A Conta of any other length finds nothing, because LEFT(conta, 9) of
// such an account is nine characters long.
bool TBalanceteMensalDAO::TemSuperiorDe13(const QString &CompetenciaMensalID, const QString &Conta)
{
    return haContaMensal(u"LEFT(conta, 9) = :pconta AND CHAR_LENGTH(conta) = 13"_s,
                         CompetenciaMensalID,
                         Conta,
                         u"procurar as contas de 13 dígitos"_s);
}

// Finds the row by period and account and writes only the four amounts; the description in the
// entity is ignored. When the period has no such row the UPDATE changes nothing and raises no
// error, so a caller that must know reads the row first with Ler.
void TBalanceteMensalDAO::Update(const TBalanceteMensalEntity &e)
{
    TKVQueryPtr q = Consulta(u"UPDATE balancete_mensal SET saldo_inicial = :psaldo_inicial, debito = :pdebito,"
                             " credito = :pcredito, saldo_final = :psaldo_final"
                             " WHERE competencia_mensal_id = :pcompetencia_mensal_id AND conta = :pconta"_s,
                             e.Competencia_mensal_id);
    // The amounts are bound as decimal text with two places, so they do not pass through binary
    // floating point on this side.
    q->SetParam(u"psaldo_inicial"_s, e.Saldo_Inicial.ToDecimalText(2));
    q->SetParam(u"pdebito"_s, e.Debito.ToDecimalText(2));
    q->SetParam(u"pcredito"_s, e.Credito.ToDecimalText(2));
    q->SetParam(u"psaldo_final"_s, e.Saldo_Final.ToDecimalText(2));
    q->SetParam(u"pconta"_s, e.Conta);
    q->ExecSQL(u"gravar os saldos da conta %1"_s.arg(e.Conta));
}

// Keeps the rows with their codes and descriptions and clears only the amounts, parent accounts
// included; Delete is the one that removes the rows.
void TBalanceteMensalDAO::ZerarValores(const QString &CompetenciaMensalID)
{
    Consulta(u"UPDATE balancete_mensal SET saldo_inicial = 0, debito = 0, credito = 0, saldo_final = 0"
             " WHERE competencia_mensal_id = :pcompetencia_mensal_id"_s,
             CompetenciaMensalID)
        ->ExecSQL(u"zerar os valores do balancete mensal"_s);
}

// Lists the accounts whose opening balance differs from the closing balance in the other period.
// An opening of 100.00 against a closing of 90.00 is listed, and so is one whose account is
// missing there. An opening of 0 is not listed whatever the other period holds, nor is an account
// that exists only in the other period.
TKVQueryPtr TBalanceteMensalDAO::GetSaldosDivergentesMes(const QString &CompetenciaMensalID,
                                                         const QString &CompetenciaMensalID2)
{
    // The other period's id is tested in the ON clause on purpose: in the WHERE clause it would
    // drop the rows without a partner, and the IS NULL test could no longer find the missing
    // accounts.
    TKVQueryPtr q = Consulta(
        u"SELECT atual.conta, atual.descricao, atual.saldo_inicial, outro.saldo_final"
        " FROM balancete_mensal atual"
        " LEFT JOIN balancete_mensal outro ON outro.competencia_mensal_id = :pcompetencia_mensal_id2"
        " AND outro.conta = atual.conta"
        " WHERE atual.competencia_mensal_id = :pcompetencia_mensal_id AND atual.saldo_inicial <> 0"
        " AND (outro.saldo_final IS NULL OR atual.saldo_inicial <> outro.saldo_final)"
        " ORDER BY atual.conta"_s,
        CompetenciaMensalID);
    q->SetParam(u"pcompetencia_mensal_id2"_s, CompetenciaMensalID2);
    q->Open(u"comparar os saldos com o mês anterior"_s);
    return q;
}

// The same comparison as GetSaldosDivergentesMes, but against the quarterly table balancete, whose
// rows are found by operator, quarter and account instead of by a period id. The columns keep the
// same names and order, so one reader can serve both data sets.
TKVQueryPtr TBalanceteMensalDAO::GetSaldosDivergentesTrimestre(const QString &CompetenciaMensalID,
                                                               const QString &CompetenciaTrimestral)
{
    TKVQueryPtr q = Consulta(u"SELECT atual.conta, atual.descricao, atual.saldo_inicial, tri.saldo_final"
                             " FROM balancete_mensal atual"
                             " LEFT JOIN balancete tri ON tri.id_operadora = :pid_operadora"
                             " AND tri.id_trimestre = :pid_trimestre AND tri.id_conta = atual.conta"
                             " WHERE atual.competencia_mensal_id = :pcompetencia_mensal_id AND atual.saldo_inicial <> 0"
                             " AND (tri.saldo_final IS NULL OR atual.saldo_inicial <> tri.saldo_final)"
                             " ORDER BY atual.conta"_s,
                             CompetenciaMensalID);
    // The first six characters of the period id are used as the operator's id, so this join
    // depends on how that id is composed.
    q->SetParam(u"pid_operadora"_s, CompetenciaMensalID.left(6));
    q->SetParam(u"pid_trimestre"_s, CompetenciaTrimestral);
    q->Open(u"comparar os saldos com o balancete trimestral"_s);
    return q;
}

bool TBalanceteMensalDAO::ExisteConta(const QString &CompetenciaMensalID, const QString &Conta)
{
    return haContaMensal(u"conta = :pconta"_s, CompetenciaMensalID, Conta, u"procurar a conta no balancete mensal"_s);
}

TKVCurrency TBalanceteMensalDAO::GetSaldoFinalMenosInicial(const QString &CompetenciaMensalID)
{
    // Without a matching row SUM still returns one row, holding null, so Eof needs no test. An
    // opening of 1000.00 and a closing of 1250.00 give 250.00; a fall in the balance gives a
    // negative result.
    TKVQueryPtr q = Consulta(u"SELECT SUM(saldo_final - saldo_inicial) AS diferenca FROM balancete_mensal"
                             " WHERE competencia_mensal_id = :pcompetencia_mensal_id AND conta = '121'"_s,
                             CompetenciaMensalID);
    q->Open(u"ler a variação da conta 121"_s);
    return QuadroValor::FromField(q->FieldByName(u"diferenca"_s));
}

// All four amounts must be 0, so an account whose debit and credit cancel out, such as 50.00 and
// 50.00, is not listed.
TKVQueryPtr TBalanceteMensalDAO::GetContasValoresZerados(const QString &CompetenciaMensalID)
{
    TKVQueryPtr q = Consulta(u"SELECT conta, descricao FROM balancete_mensal"
                             " WHERE competencia_mensal_id = :pcompetencia_mensal_id AND saldo_inicial = 0"
                             " AND debito = 0 AND credito = 0 AND saldo_final = 0 ORDER BY conta"_s,
                             CompetenciaMensalID);
    q->Open(u"ler as contas com valores zerados"_s);
    return q;
}

// Removes the rows of all accounts of the period; a period without rows is no error.
void TBalanceteMensalDAO::Delete(const QString &CompetenciaMensalID)
{
    Consulta(u"DELETE FROM balancete_mensal WHERE competencia_mensal_id = :pcompetencia_mensal_id"_s,
             CompetenciaMensalID)
        ->ExecSQL(u"excluir o balancete mensal"_s);
}

// Each amount is tested by itself and not as a sum, so 100.00 in one row and -100.00 in another do
// not cancel out. A period without rows also counts as zeroed, because the count is 0.
bool TBalanceteMensalDAO::BalanceteEstaZerado(const QString &CompetenciaMensalID)
{
    TKVQueryPtr q = Consulta(u"SELECT COUNT(id) AS quantidade FROM balancete_mensal"
                             " WHERE competencia_mensal_id = :pcompetencia_mensal_id"
                             " AND (saldo_inicial <> 0 OR saldo_final <> 0 OR debito <> 0 OR credito <> 0)"_s,
                             CompetenciaMensalID);
    q->Open(u"verificar se o balancete mensal tem valores"_s);
    return q->FieldByName(u"quantidade"_s).toInt() == 0;
}

// Does not look for an existing row of the account; ExisteConta answers that beforehand. The
// column quantidade_digito is not filled in here, and TBalanceteMensalEdicao::Ler falls back on
// the length of the code where it is null.
void TBalanceteMensalDAO::IncluirContaZerada(const QString &CompetenciaMensalID,
                                             const QString &Conta,
                                             const QString &Descricao)
{
    TKVQueryPtr q = Consulta(u"INSERT INTO balancete_mensal(competencia_mensal_id, conta, descricao, saldo_inicial,"
                             " debito, credito, saldo_final) VALUES(:pcompetencia_mensal_id, :pconta, :pdescricao,"
                             " 0, 0, 0, 0)"_s,
                             CompetenciaMensalID);
    q->SetParam(u"pconta"_s, Conta);
    q->SetParam(u"pdescricao"_s, Descricao);
    q->ExecSQL(u"incluir a conta %1 no balancete mensal"_s.arg(Conta));
}

// Fills the entity only after a row was found, so on false the caller's entity keeps what it held.
// The period id is copied from the argument, which makes the entity ready to be passed to Update.
bool TBalanceteMensalDAO::Ler(const QString &CompetenciaMensalID, const QString &Conta, TBalanceteMensalEntity &e)
{
    TKVQueryPtr q = Consulta(u"SELECT conta, descricao, saldo_inicial, debito, credito, saldo_final"
                             " FROM balancete_mensal WHERE competencia_mensal_id = :pcompetencia_mensal_id"
                             " AND conta = :pconta"_s,
                             CompetenciaMensalID);
    q->SetParam(u"pconta"_s, Conta);
    q->Open(u"ler a conta %1 do balancete mensal"_s.arg(Conta));
    if (q->Eof())
        return false;
    e.Competencia_mensal_id = CompetenciaMensalID;
    e.Conta = q->FieldByName(u"conta"_s).toString();
    e.Descricao = q->FieldByName(u"descricao"_s).toString();
    e.Saldo_Inicial = QuadroValor::FromField(q->FieldByName(u"saldo_inicial"_s));
    e.Debito = QuadroValor::FromField(q->FieldByName(u"debito"_s));
    e.Credito = QuadroValor::FromField(q->FieldByName(u"credito"_s));
    e.Saldo_Final = QuadroValor::FromField(q->FieldByName(u"saldo_final"_s));
    return true;
}

// Reads the chart of accounts and not the monthly table, hence no use of Consulta. With
// Comprimento 9 and Prefixo "31" it returns the nine-character accounts that begin with 31,
// leaving out shorter and longer ones under the same prefix.
QList<TBalanceteMensalDAO::TContaPlano>
TBalanceteMensalDAO::ContasDoPlano(const QString &PlanoContaID, int Comprimento, const QString &Prefixo)
{
    TKVQueryPtr q = KVData::CreateQuery(u"SELECT id_conta, descricao FROM PlanoContaEstrutura"
                                        " WHERE PlanoContaID = :pplano AND CHAR_LENGTH(id_conta) = :ptamanho"
                                        " AND id_conta STARTING WITH :pprefixo ORDER BY id_conta"_s);
    q->SetParam(u"pplano"_s, PlanoContaID);
    q->SetParam(u"ptamanho"_s, Comprimento);
    q->SetParam(u"pprefixo"_s, Prefixo);
    q->Open(u"ler as contas do plano de contas"_s);
    QList<TContaPlano> out;
    for (; !q->Eof(); q->Next())
        out.append({q->FieldByName(u"id_conta"_s).toString().trimmed(), q->FieldByName(u"descricao"_s).toString()});
    return out;
}
