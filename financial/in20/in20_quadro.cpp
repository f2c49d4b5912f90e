/*
 * Reads and saves the IN 20 accounts, their discrimination rows and the trial-balance amounts they
 * draw on. Most statements are built by iqQuadro, which binds the current operator and quarter, so
 * a function adds only its own parameters before it opens or executes. Reads turn each record into
 * a model through iqModelo. The saves open a transaction first and commit last, and leave the
 * discrimination rows to TTributo_SaldoDAL, whose numbering and null dates they depend on.
 */
#include "financial/in20/in20_quadro.h"

#include "entities/accounting/plano_conta_periodo_entity.h"
#include "entities/model/entity_amount.h"
#include "entities/quadros/quadro_valor.h"
#include "financial/in20/tributo_saldo_entity.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"

using namespace Qt::StringLiterals;

namespace {

// The statement must name :pid_operadora and :pid_trimestre, because both are bound here before
// the caller sets its other parameters.
TKVQueryPtr iqQuadro(const QString &sql) { return TributoSaldo::ConsultaDoTrimestre(sql); }

// The chart is looked up from the current quarter on each call, so a change of quarter also
// changes the descriptions found.
QString iqPlano() { return TPlanoContaPeriodoDAL().GetPlanoContaIDFromPeriodo(QuadroValor::TrimestreAtual()); }

// Copies the record the query currently stands on; the caller tests Eof and advances with Next,
// and gets one independent model per record.
template <class TModel>
TModel iqModelo(const TKVQuery &q)
{
    TModel m;
    m.GetValuesFromDataset(q);
    return m;
}

} // namespace

namespace In20Quadro {

// The chart filter sits in the join condition, not in the where clause: there it would discard the
// accounts without a description, whose p.PLANOCONTAID is null. The description is not a column of
// the account model, so it is read from the query by its alias.
std::vector<TContaLinha> Contas()
{
    // A left join keeps every account of the quarter, described or not.
    TKVQueryPtr q = iqQuadro(
        u"select t.ID_Operadora, t.ID_Trimestre, t.ID_Conta, t.DTCOMPETENCIA, t.VALORINICIALTRIM, t.VALORPAGOTRIM, "
        "t.VALORATUALMONE, t.VALORSALDOFINALTRIM, p.descricao as conta from Tributo_Conta t "
        "left join PlanoContaEstrutura p on t.id_conta = p.Id_conta and p.PLANOCONTAID = cast(:pPlanoContaID as "
        "varchar(100)) "
        "where t.id_operadora = :pid_operadora and t.id_trimestre = :pid_trimestre order by t.id_conta"_s);
    q->SetParam(u"pPlanoContaID"_s, iqPlano());
    q->Open(u"ler as contas da IN 20"_s);
    std::vector<TContaLinha> out;
    for (; !q->Eof(); q->Next())
        out.push_back({iqModelo<TTributo_ContaModel>(*q), q->FieldByName(u"conta"_s).toString()});
    return out;
}

// The chart table is filtered by chart and account alone, so the query is created directly,
// without the operator and quarter parameters that iqQuadro binds.
QString DescricaoConta(const QString &conta)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select descricao from PlanoContaEstrutura where PlanoContaID = "
        "cast(:pPlanoContaID as varchar(100)) and id_conta = cast(:pid_conta as varchar(100))"_s);
    q->SetParam(u"pPlanoContaID"_s, iqPlano());
    q->SetParam(u"pid_conta"_s, conta.trimmed());
    q->Open(u"ler a descrição da conta"_s);
    return q->Eof() ? QString() : q->FieldValue(0).toString();
}

bool ContaJaExiste(const QString &conta)
{
    TKVQueryPtr q = iqQuadro(
        u"select id_conta from Tributo_Conta where id_conta = cast(:pid_conta as varchar(100)) and "
        "id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s);
    q->SetParam(u"pid_conta"_s, conta.trimmed());
    q->Open(u"consultar a conta da IN 20"_s);
    return !q->Eof();
}

std::vector<TTributo_SaldoModel> Saldos(const QString &conta)
{
    TKVQueryPtr q = iqQuadro(u"select * from Tributo_Saldo where id_operadora = :pid_operadora and id_trimestre = "
                             ":pid_trimestre and id_conta = cast(:pid_conta as varchar(100)) order by sequencia"_s);
    q->SetParam(u"pid_conta"_s, conta.trimmed());
    q->Open(u"ler a discriminação da conta"_s);
    std::vector<TTributo_SaldoModel> out;
    for (; !q->Eof(); q->Next())
        out.push_back(iqModelo<TTributo_SaldoModel>(*q)); // the model reads 30/12/1899 as no date
    return out;
}

// The fields are taken by position, so the select order must stay in step with TSaldosBalancete:
// saldo_anterior, debito, credito, saldo_final become Inicial, Pago, Atualizacao, Final.
std::optional<TSaldosBalancete> SaldosDoBalancete(const QString &conta)
{
    TKVQueryPtr q = iqQuadro(
        u"select saldo_anterior, debito, credito, saldo_final from balancete where id_operadora = "
        ":pid_operadora and id_trimestre = :pid_trimestre and id_conta = cast(:pid_conta as varchar(100))"_s);
    q->SetParam(u"pid_conta"_s, conta.trimmed());
    q->Open(u"ler os saldos do balancete"_s);
    if (q->Eof())
        return std::nullopt;
    return TSaldosBalancete{QuadroValor::FromField(q->FieldValue(0)),
                            QuadroValor::FromField(q->FieldValue(1)),
                            QuadroValor::FromField(q->FieldValue(2)),
                            QuadroValor::FromField(q->FieldValue(3))};
}

// A start of 1000.00 with 250.00 paid and an update of 12.50 leaves 762.50.
TKVCurrency SaldoFinalDiscriminacao(TKVCurrency inicial, TKVCurrency pago, TKVCurrency atualizacao)
{
    return inicial - pago + atualizacao;
}

// Rounding comes after the whole sum, so fractions of a cent in the three amounts can still offset
// each other: 10.004 - 0 + 0.004 gives 10.008 and then 10.01, where rounding each amount first
// would give 10.00.
TKVCurrency SaldoFinalConta(TKVCurrency inicial, TKVCurrency pago, TKVCurrency atualizacao)
{
    return SaldoFinalDiscriminacao(inicial, pago, atualizacao).RoundTo(2);
}

// The account row is written first, then the discrimination under its final number is deleted and
// inserted again from saldos. An empty saldos therefore leaves the account without rows. The final
// balance is stored as the model holds it; it is not recalculated here.
void GravarConta(const TTributo_ContaModel &conta,
                 const QString &contaInicial,
                 const std::vector<TTributo_SaldoModel> &saldos)
{
    const QString operadora = QuadroValor::OperadoraAtual();
    const QString trimestre = QuadroValor::TrimestreAtual();
    const QString id = conta.AsString(u"Id_Conta"_s).trimmed();
    TKVTransaction tx;
    // Both statements use the same parameter names for the stored values, so one set of bindings
    // serves insert and update. Only the update has :pconta_anterior, hence the separate condition
    // that binds it.
    TKVQueryPtr q = iqQuadro(
        contaInicial.isEmpty()
            ? u"insert into Tributo_Conta (id_operadora, id_trimestre, id_conta, dtCompetencia, valorInicialTrim, "
              "valorPagoTrim, valorAtualMone, valorSaldoFinalTrim) values (:pid_operadora, :pid_trimestre, :pid_conta, "
              ":pdt, :pinicial, :ppago, :patual, :pfinal)"_s
            : u"update Tributo_Conta set id_conta = :pid_conta, dtCompetencia = :pdt, valorInicialTrim = :pinicial, "
              "valorPagoTrim = :ppago, valorAtualMone = :patual, valorSaldoFinalTrim = :pfinal where id_operadora = "
              ":pid_operadora and id_trimestre = :pid_trimestre and id_conta = :pconta_anterior"_s);
    q->SetParam(u"pid_conta"_s, id);
    const QDate dt = conta.AsDate(u"dtCompetencia"_s);
    // An empty date goes in as a null that still carries the date type, not as 30/12/1899.
    q->SetParam(u"pdt"_s, TKVTableModel::IsEmptyDate(dt) ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(dt));
    q->SetParam(u"pinicial"_s, KVEntityAmount::ToParam(conta.AsCurrency(u"valorInicialTrim"_s)));
    q->SetParam(u"ppago"_s, KVEntityAmount::ToParam(conta.AsCurrency(u"valorPagoTrim"_s)));
    q->SetParam(u"patual"_s, KVEntityAmount::ToParam(conta.AsCurrency(u"valorAtualMone"_s)));
    q->SetParam(u"pfinal"_s, KVEntityAmount::ToParam(conta.AsCurrency(u"valorSaldoFinalTrim"_s)));
    if (!contaInicial.isEmpty())
        q->SetParam(u"pconta_anterior"_s, contaInicial);
    q->ExecSQL(u"gravar a conta da IN 20"_s);
    // Deleting before the loop frees the sequences, which are part of the row key, so that
    // numbering can start again at 1.
    TTributo_SaldoDAL().ExcluirContaTributo(id);
    int sequencia = 0;
    // Each row is copied, so the caller's models keep their values. The copy receives the key of
    // this account because InserirComSequencia takes operator, quarter and account from the model.
    for (TTributo_SaldoModel m : saldos) {
        m.SetValue(u"Id_operadora"_s, operadora);
        m.SetValue(u"Id_trimestre"_s, trimestre);
        m.SetValue(u"Id_Conta"_s, id);
        TTributo_SaldoDAL::InserirComSequencia(m, ++sequencia, QVariant(QMetaType(QMetaType::QDate)));
    }
    tx.Commit();
}

// The discrimination goes before the account it belongs to, and the single commit covers both
// deletes.
void ExcluirConta(const QString &conta)
{
    TKVTransaction tx;
    TTributo_SaldoDAL().ExcluirContaTributo(conta);
    TKVQueryPtr q = iqQuadro(u"delete from Tributo_Conta where id_operadora = :pid_operadora and id_trimestre = "
                             ":pid_trimestre and id_conta = cast(:pid_conta as varchar(100))"_s);
    q->SetParam(u"pid_conta"_s, conta);
    q->ExecSQL(u"excluir a conta da IN 20"_s);
    tx.Commit();
}

// The order matters to a caller that passes these rows on to Vincular, which numbers them in the
// order received.
std::vector<TTributo_SaldoModel> SaldosDoTrimestre()
{
    TKVQueryPtr q = iqQuadro(u"select * from tributo_saldo where id_operadora = :pid_operadora and id_trimestre = "
                             ":pid_trimestre order by id_conta, sequencia"_s);
    q->Open(u"ler a discriminação do trimestre"_s);
    std::vector<TTributo_SaldoModel> out;
    for (; !q->Eof(); q->Next())
        out.push_back(iqModelo<TTributo_SaldoModel>(*q));
    return out;
}

// No chart is selected, so an account may match several charts; distinct merges equal pairs of
// account and description, while differing descriptions give separate entries. The inner join
// drops accounts that no chart describes.
QList<QPair<QString, QString>> ContasVinculaveis()
{
    TKVQueryPtr q = iqQuadro(
        u"select distinct t1.ID_Conta, t2.descricao from tributo_conta t1 inner join "
        "PlanoContaEstrutura t2 on t1.id_conta = t2.Id_conta where t1.id_operadora = :pid_operadora "
        "and t1.id_trimestre = :pid_trimestre order by 1, 2"_s);
    q->Open(u"ler as contas da IN 20"_s);
    QList<QPair<QString, QString>> out;
    for (; !q->Eof(); q->Next())
        out.append({q->FieldValue(0).toString(), q->FieldValue(1).toString()});
    return out;
}

// The whole quarter is deleted first, so saldos must hold every row to be kept, and an empty list
// leaves none. Inserir numbers each row after those already inserted for its account: two rows of
// one account followed by a third newly linked to it become 1, 2 and 3. The models must carry the
// current operator and quarter, since the delete uses those and the insert uses the model's.
void Vincular(const std::vector<TTributo_SaldoModel> &saldos)
{
    TKVTransaction tx;
    TTributo_SaldoDAL dal;
    dal.LimparTabela();
    for (const TTributo_SaldoModel &m : saldos)
        dal.Inserir(m);
    tx.Commit();
}

} // namespace In20Quadro
