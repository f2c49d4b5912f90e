/*
 * Finds the chart of accounts of a year through PlanoContaPeriodo and adds years to it. Quarter
 * lookups cut the period to its first four characters, so the quarters of a year share one chart.
 * The check against the last supported year reads no table.
 */
#include "entities/accounting/plano_conta_periodo_entity.h"

#include "framework/data/kv_data.h"

using namespace Qt::StringLiterals;

QString TPlanoContaPeriodoDAL::GetPlanoContaIdDoAno(const QString &Ano)
{
    TKVQueryPtr q = KVData::CreateQuery(u"select PlanoContaID from PlanoContaPeriodo where periodo = :pPeriodo"_s);
    q->SetParam(u"pPeriodo"_s, Ano);
    q->Open(u"ler o plano de contas do ano"_s);
    return q->Eof() ? QString() : q->FieldByName(u"PlanoContaID"_s).toString();
}

QString TPlanoContaPeriodoDAL::GetPlanoContaIDFromPeriodo(const QString &Trimestre)
{
    return GetPlanoContaIdDoAno(Trimestre.left(4));
}

QString TPlanoContaPeriodoDAL::GetPlanoContaDescricao(const QString &Trimestre)
{
    // The inner join gives no row when the chart has no PlanoConta row, so that case comes back
    // empty just like a year without a chart.
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL = QStringList{
        u"SELECT PlanoContaPeriodo.Periodo, PlanoConta.Descricao"_s,
        u"FROM PlanoConta INNER JOIN PlanoContaPeriodo ON PlanoConta.PlanoContaID = PlanoContaPeriodo.PlanoContaID"_s,
        u"where periodo = :pPeriodo"_s,
    };
    q->SetParam(u"pPeriodo"_s, Trimestre.left(4));
    q->Open(u"ler a descrição do plano de contas"_s);
    return q->Eof() ? QString() : q->FieldByName(u"Descricao"_s).toString();
}

void TPlanoContaPeriodoDAL::InserirNovo(const QString &PlanoContaID, const QString &Periodo)
{
    // Periodo is stored uncut while the lookups compare four characters, so pass the plain year.
    const qint64 id = KVData::GetNextId(u"PlanoContaPeriodo"_s, u"PlanoContaPeriodoID"_s);
    TKVQueryPtr q = KVData::CreateQuery(
        u"Insert into PlanoContaPeriodo (PlanoContaPeriodoID, PlanoContaID, Periodo) values (:pPlanoContaPeriodoID, :pPlanoContaID, :pPeriodo)"_s);
    q->SetParam(u"pPlanoContaPeriodoID"_s, id);
    q->SetParam(u"pPlanoContaID"_s, PlanoContaID);
    q->SetParam(u"pPeriodo"_s, Periodo);
    q->ExecSQL(u"incluir o ano "_s + Periodo + u" do plano de contas "_s + PlanoContaID);
}

bool TPlanoContaPeriodoDAL::AlemDaVersao(const QString &Periodo)
{
    bool ok = false;
    const int ano = Periodo.left(4).toInt(&ok);
    // "2026/04" is not beyond the limit and "2027/01" is; a period that does not begin with a
    // number gives false.
    return ok && ano > UltimoAnoDaVersao;
}

QString TPlanoContaPeriodoDAL::MensagemAtualizarPrograma()
{
    return u"Esta versão do programa traz os anos até %1; para um ano posterior é necessário atualizar o programa."_s
        .arg(UltimoAnoDaVersao);
}
