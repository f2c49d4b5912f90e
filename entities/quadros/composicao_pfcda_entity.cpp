/*
 * Sums, tests, deletes and carries forward the rows of ComposicaoPFCDA through SQL filtered by
 * operator and quarter. Both balance totals go through total() and differ only in the column
 * summed. CopiarDados reads the previous quarter and inserts into the current one without deleting
 * anything, so a second call adds the rows again unless ExcluirDados has run in between.
 */
#include "entities/quadros/composicao_pfcda_entity.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/period/competencia.h"

using namespace Qt::StringLiterals;

// A column name cannot be a query parameter, so it is joined into the text, while the part is
// bound.
TKVCurrency TComposicaoPFCDADAL::total(const QString &column, const QString &PartFundo)
{
    // column is one of the two balance columns named by the callers below.
    TKVQueryPtr q = KVData::CreateQuery(
        u"select sum("_s + column +
        u") as total from ComposicaoPFCDA where \n"
        "ID_Operadora = :pID_Operadora and ID_Trimestre = :pID_Trimestre and PartFundo = :pPartFundo "_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pPartFundo"_s, PartFundo);
    q->Open(u"somar os saldos da composição da PFCDA"_s);
    // A sum without group by returns one row even when nothing matches, so an empty part reaches
    // FromField as a null and does not take the Eof branch.
    return q->Eof() ? TKVCurrency() : QuadroValor::FromField(q->FieldByName(u"Total"_s));
}

TKVCurrency TComposicaoPFCDADAL::GetTotalSaldoCredor(const QString &PartFundo)
{
    return total(u"SaldoCredor"_s, PartFundo);
}

TKVCurrency TComposicaoPFCDADAL::GetTotalSaldoDevedor(const QString &PartFundo)
{
    return total(u"SaldoDevedor"_s, PartFundo);
}

// False has two meanings: the row has a balance, or the current operator and quarter have no row
// with that id.
bool TComposicaoPFCDADAL::LancamentoZerado(int ComposicaoPFCDAID)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select COMPOSICAOPFCDAID from ComposicaoPFCDA where \n"
        "ID_Operadora = :pID_Operadora and ID_Trimestre = :pID_Trimestre and ComposicaoPFCDAID = :pComposicaoPFCDAID \n"
        "and (SaldoCredor is null or SaldoCredor = 0) and (SaldoDevedor is null or SaldoDevedor = 0) "_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pComposicaoPFCDAID"_s, ComposicaoPFCDAID);
    q->Open(u"procurar a linha sem saldo da composição da PFCDA"_s);
    return !q->Eof();
}

void TComposicaoPFCDADAL::ExcluirDados(const QString &PartFundo)
{
    TKVQueryPtr q = KVData::CreateQuery(u"delete from ComposicaoPFCDA where ID_Operadora = :pID_Operadora \n"
                                        "and ID_Trimestre = :pID_Trimestre and PartFundo = :pPartFundo "_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pPartFundo"_s, PartFundo);
    q->ExecSQL(u"excluir a composição do programa ou fundo"_s);
}

void TComposicaoPFCDADAL::CopiarDados(const QString &PartFundo)
{
    const QString trimestre = QuadroValor::TrimestreAtual();
    TKVTransaction tx;
    // Asked for once and then counted up by the loop: a first id of 41 gives three copied rows 41,
    // 42 and 43.
    qint64 id = KVData::GetNextId(u"ComposicaoPFCDA"_s, u"ComposicaoPFCDAID"_s);
    TKVQueryPtr src = KVData::CreateQuery(u"select * from ComposicaoPFCDA where ID_Operadora = :pID_Operadora  \n"
                                          "and ID_Trimestre = :pID_Trimestre and PartFundo = :pPartFundo      "_s);
    // Bound one by one because the source is the quarter before the current one.
    src->SetParam(u"pID_Operadora"_s, QuadroValor::OperadoraAtual());
    src->SetParam(u"pID_Trimestre"_s, TZQVigenciaTrimestralBase::GetAnterior(trimestre));
    src->SetParam(u"pPartFundo"_s, PartFundo);
    src->Open(u"ler a composição da PFCDA do trimestre anterior"_s);
    TKVQueryPtr ins = KVData::CreateQuery(
        u"insert into ComposicaoPFCDA (ComposicaoPFCDAID, ID_Operadora, ID_Trimestre, Identificador, PartFundo, "
        "ProgramaFundo, SaldoCredor, SaldoDevedor) values (:pComposicaoPFCDAID, :pID_Operadora, :pID_Trimestre, "
        ":pIdentificador, :pPartFundo, :pProgramaFundo, 0, 0)"_s);
    // The rows inserted here carry the current quarter, so they never match the filter of the
    // query being walked.
    for (; !src->Eof(); src->Next()) {
        ins->SetParam(u"pComposicaoPFCDAID"_s, id++);
        ins->SetParam(u"pID_Operadora"_s, src->FieldByName(u"ID_Operadora"_s));
        ins->SetParam(u"pID_Trimestre"_s, trimestre);
        ins->SetParam(u"pIdentificador"_s, src->FieldByName(u"Identificador"_s));
        ins->SetParam(u"pPartFundo"_s, src->FieldByName(u"PartFundo"_s));
        ins->SetParam(u"pProgramaFundo"_s, src->FieldByName(u"ProgramaFundo"_s));
        ins->ExecSQL(u"copiar a composição do trimestre anterior"_s);
    }
    tx.Commit();
}
