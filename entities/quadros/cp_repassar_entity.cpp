/*
 * Keeps the rows of CPRepassar by operator, month and band. A quarter is first turned into its
 * three months, since the statements find rows by AnoMes. CriarEstrutura clears those months
 * through DeletarAnoMes and creates them again with null values; RecriarEstruturaTodosTrimestres
 * runs it for the stored quarters and then puts the earlier values back. The two getters work on
 * the current operator.
 */
#include "entities/quadros/cp_repassar_entity.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"

#include <QHash>

using namespace Qt::StringLiterals;

void TCPRepassarDAL::CriarEstrutura(const QString &OperadoraID, const QString &TrimestreID)
{
    const QStringList meses = QuadroValor::MesesDoTrimestre(TrimestreID);
    TKVTransaction tx;
    // The bands go into a list because they are needed again for each month. If the catalogue
    // returns none, the old rows are still deleted and nothing takes their place.
    TKVQueryPtr cat = KVData::CreateQuery(u"Select * from MovimentacaoDIOPS where Ano = :pAno\n"
                                          "and (codigo in (1,2,3,4,7)) order by codigo"_s);
    cat->SetParam(u"pAno"_s, u"2016"_s);
    cat->Open(u"ler as faixas das contraprestações a repassar"_s);
    QStringList faixas;
    for (; !cat->Eof(); cat->Next())
        faixas << cat->FieldByName(u"Identificador"_s).toString();

    // Fetched once and counted up in the loop: with five bands, a first id of 101 gives 101 to 105
    // for the last month and 111 to 115 for the first.
    qint64 id = KVData::GetNextId(u"CPRepassar"_s, u"CPRepassarID"_s);
    // Valor starts as null and not as 0, which lets the full rebuild tell unfilled rows from
    // entered amounts.
    TKVQueryPtr ins = KVData::CreateQuery(
        u"insert into CPRepassar (CPRepassarID, OperadoraID, AnoMes, Identificador, Valor) "
        "values (:pCPRepassarID, :pOperadoraID, :pAnoMes, :pIdentificador, null)"_s);
    for (const QString &mes : meses) {
        // Clears the month before its inserts, so a second run does not double the rows. Values
        // already there are lost unless the caller has saved them, as the full rebuild does.
        DeletarAnoMes(OperadoraID, mes);
        for (const QString &faixa : faixas) {
            ins->SetParam(u"pCPRepassarID"_s, id++);
            ins->SetParam(u"pOperadoraID"_s, OperadoraID);
            ins->SetParam(u"pAnoMes"_s, mes);
            ins->SetParam(u"pIdentificador"_s, faixa);
            ins->ExecSQL(u"criar a estrutura das contraprestações a repassar"_s);
        }
    }
    tx.Commit();
}

void TCPRepassarDAL::DeletarAnoMes(const QString &OperadoraID, const QString &AnoMes)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"delete from CPRepassar where OperadoraID = :pOperadoraID and AnoMes = :pAnoMes"_s);
    q->SetParam(u"pOperadoraID"_s, OperadoraID);
    q->SetParam(u"pAnoMes"_s, AnoMes);
    q->ExecSQL(u"excluir as contraprestações a repassar do mês"_s);
}

void TCPRepassarDAL::DeletarTrimestre(const QString &OperadoraID, const QString &Trimestre)
{
    const QStringList meses = QuadroValor::MesesDoTrimestre(Trimestre);
    // The months are deleted by separate statements; the transaction keeps them together as one
    // change.
    TKVTransaction tx;
    for (const QString &mes : meses)
        DeletarAnoMes(OperadoraID, mes);
    tx.Commit();
}

TKVCurrency TCPRepassarDAL::GetTotal(const QString &AnoMes)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select sum(Valor) as total from CPRepassar where OperadoraID = :pOperadoraID and AnoMes = :pAnoMes"_s);
    q->SetParam(u"pOperadoraID"_s, QuadroValor::OperadoraAtual());
    q->SetParam(u"pAnoMes"_s, AnoMes);
    q->Open(u"somar as contraprestações a repassar do mês"_s);
    // A sum without group by returns a row even when no record matches, with null in it, so an
    // empty month goes through FromField and not through the Eof branch.
    return q->Eof() ? TKVCurrency() : QuadroValor::FromField(q->FieldValue(0));
}

TKVCurrency TCPRepassarDAL::GetValor(const QString &AnoMes, const QString &Idenficador)
{
    TKVQueryPtr q = KVData::CreateQuery(u"Select valor from CPRepassar where  OperadoraID = :pOperadoraID\n"
                                        "and    AnoMes = :pAnoMes\n"
                                        "and  Identificador = :pIdentificador"_s);
    q->SetParam(u"pOperadoraID"_s, QuadroValor::OperadoraAtual());
    q->SetParam(u"pAnoMes"_s, AnoMes);
    q->SetParam(u"pIdentificador"_s, Idenficador);
    q->Open(u"ler o valor da contraprestação a repassar"_s);
    // A row fresh from CriarEstrutura exists with a null value and reaches FromField; the zero
    // before it is for a missing row.
    return q->Eof() ? TKVCurrency() : QuadroValor::FromField(q->FieldValue(0));
}

void TCPRepassarDAL::RecriarEstruturaTodosTrimestres()
{
    // Opened before the read and committed last, because between the delete and the final updates
    // the values are held only in memory.
    TKVTransaction tx;
    // The values typed or imported so far, by operator, month and band.
    QHash<QStringList, QVariant> stored;
    {
        TKVQueryPtr q = KVData::CreateQuery(
            u"select OperadoraID, AnoMes, Identificador, Valor from CPRepassar where Valor is not null"_s,
            true,
            u"ler as contraprestações a repassar"_s);
        for (; !q->Eof(); q->Next())
            stored.insert({q->FieldValue(0).toString(), q->FieldValue(1).toString(), q->FieldValue(2).toString()},
                          q->FieldValue(3));
    }
    // There is no where clause: the rows of all operators and months go, and only those that
    // CriarEstrutura makes again come back.
    TKVQueryPtr del = KVData::CreateQuery(u"delete from CPRepassar"_s);
    del->ExecSQL(u"excluir as contraprestações a repassar"_s);

    TKVQueryPtr quarters = KVData::CreateQuery(
        u"select id_operadora, id_trimestre from operadora where id_trimestre >= :pTrimestreID"_s);
    quarters->SetParam(u"pTrimestreID"_s, u"201601"_s);
    quarters->Open(u"listar os trimestres desde 2016"_s);
    // The quarters are collected before the first CriarEstrutura, which runs statements of its
    // own.
    QList<QPair<QString, QString>> list;
    for (; !quarters->Eof(); quarters->Next())
        list.append({quarters->FieldValue(0).toString(), quarters->FieldValue(1).toString()});
    for (const auto &[operadora, trimestre] : list)
        CriarEstrutura(operadora, trimestre);

    TKVQueryPtr putBack = KVData::CreateQuery(
        u"update CPRepassar set Valor = :pValor where OperadoraID = :pOperadoraID and AnoMes = :pAnoMes "
        "and Identificador = :pIdentificador"_s);
    // This updates and does not insert: a value whose operator, month or band was not created
    // again matches no row and is not carried over.
    for (auto s = stored.cbegin(); s != stored.cend(); ++s) {
        putBack->SetParam(u"pValor"_s, s.value());
        putBack->SetParam(u"pOperadoraID"_s, s.key().at(0));
        putBack->SetParam(u"pAnoMes"_s, s.key().at(1));
        putBack->SetParam(u"pIdentificador"_s, s.key().at(2));
        putBack->ExecSQL(u"recompor os valores das contraprestações a repassar"_s);
    }
    tx.Commit();
}
