/*
 * Keeps the contract-grouping rows of the current operator and quarter in memory, answers how a
 * cell looks and whether it takes input, and stores a typed amount together with the total line.
 * Carregar fills the row list that the cell questions and GravarValor address by index, so it runs
 * first; with an empty list no cell can be edited. GravarValor works on a copy of the rows and
 * ends by loading them again, so the list then shows what the database holds. The order of Colunas
 * ties the amounts in memory to the columns in the SQL.
 */
#include "financial/grouping/agrupamento_contrato_quadro.h"

#include "entities/quadros/quadro_analitico_entity.h"
#include "entities/quadros/quadro_valor.h"
#include "financial/valor_digitado.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"

using namespace Qt::StringLiterals;

const QStringList &TAgrupamentoContratoQuadro::Colunas()
{
    // The position of a name here is its index in Valores and in the sums of GravarValor, so the
    // list has to stay at six names. They are in upper case because Aparencia searches with an
    // upper-cased name.
    static const QStringList colunas{u"VLADESAOCONTRAPRESTACAO"_s,
                                     u"VLADESAOCCEDIDA"_s,
                                     u"VLADESAOEVENTO"_s,
                                     u"VLEMPRESARIALCONTRAPRESTACAO"_s,
                                     u"VLEMPRESARIALCCEDIDA"_s,
                                     u"VLEMPRESARIALEVENTO"_s};
    return colunas;
}

// Comparing as text gives the order in time because a quarter is the year followed by two digits:
// "201804" sorts before "201901".
bool TAgrupamentoContratoQuadro::MostraCorrespCedida(const QString &Trimestre) { return Trimestre >= u"201901"_s; }

std::vector<TLinhaAgrupamentoContrato> TAgrupamentoContratoQuadro::ler() const
{
    const QString trimestre = QuadroValor::TrimestreAtual();
    TKVQueryPtr q = KVData::CreateQuery();
    // The year is tested in the join and not in the where clause, so a row without a catalogue
    // entry, such as the total line, is still read.
    q->SQL << u"Select T1.*,  (case T1.codigo"_s << u"when '-1' then 'Total'"_s << u"else T2.Descricao"_s
           << u"end) as descricao"_s << u"from QuadroAnalitico T1 left join MovimentacaoDIOPS T2"_s
           << u"on T1.Codigo = T2.Codigo and ano = :pAno   where id_operadora = :pid_operadora and"_s
           << u"id_trimestre =:pid_trimestre"_s
           // The rows in the order they were created: 80, 81, total.
           << u"order by T1.QuadroAnaliticoID"_s;
    q->SetParam(u"pAno"_s, trimestre.left(4));
    TZQLib::AtribuiOperadoraTrimestre(*q, QuadroValor::OperadoraAtual(), trimestre);
    q->Open(u"ler o agrupamento de contratos do trimestre"_s);
    std::vector<TLinhaAgrupamentoContrato> linhas;
    for (; !q->Eof(); q->Next()) {
        TLinhaAgrupamentoContrato l;
        l.Id = q->FieldByName(u"QUADROANALITICOID"_s).toInt();
        l.Codigo = q->FieldByName(u"CODIGO"_s).toInt();
        l.Descricao = q->FieldByName(u"DESCRICAO"_s).toString();
        for (int i = 0; i < Colunas().size(); ++i)
            l.Valores[size_t(i)] = QuadroValor::FromField(q->FieldByName(Colunas().at(i)));
        linhas.push_back(std::move(l));
    }
    return linhas;
}

void TAgrupamentoContratoQuadro::Carregar()
{
    std::vector<TLinhaAgrupamentoContrato> linhas = ler();
    // After the creation the rows are read again, since their keys and descriptions come from the
    // database.
    if (linhas.empty()) {
        TQuadroAnaliticoDAL().CriarNovo(QuadroValor::OperadoraAtual(), QuadroValor::TrimestreAtual());
        linhas = ler();
    }
    m_linhas = std::move(linhas);
}

bool TAgrupamentoContratoQuadro::PodeEditar(int linha, const QString &coluna) const
{
    // The index is checked before m_linhas is touched; the order of these conditions matters.
    return linha >= 0 && linha < int(m_linhas.size()) && m_linhas[size_t(linha)].Codigo != CodigoTotal &&
           Colunas().contains(coluna, Qt::CaseInsensitive);
}

TQuadroAparencia TAgrupamentoContratoQuadro::Aparencia(int linha, const QString &coluna) const
{
    TQuadroAparencia a;
    if (linha < 0 || linha >= int(m_linhas.size()))
        return a;
    const TLinhaAgrupamentoContrato &l = m_linhas[size_t(linha)];
    a.total = l.Codigo == CodigoTotal;
    a.entrada = !a.total && Colunas().contains(coluna, Qt::CaseInsensitive);
    // A column that holds no amount, such as the description, gives -1 here and is never marked
    // negative.
    const qsizetype i = Colunas().indexOf(coluna.toUpper());
    a.negativo = i >= 0 && l.Valores[size_t(i)] < TKVCurrency();
    return a;
}

void TAgrupamentoContratoQuadro::GravarValor(int linha, const QString &coluna, const QString &texto)
{
    if (!PodeEditar(linha, coluna))
        throw EKVError(u"Este campo não recebe valores."_s);
    const TKVCurrency valor = ValorDigitado::Ler(texto);
    // A column name cannot be bound as a parameter, so it is put into the SQL text only after
    // passing the permitted list.
    const QString nome = QuadroValor::ColunaPermitida(coluna, Colunas(), u"QuadroAnalitico"_s);
    const qsizetype indice = Colunas().indexOf(nome);
    // The change is made on a copy: if a statement fails, m_linhas still holds the amounts loaded
    // before.
    std::vector<TLinhaAgrupamentoContrato> linhas = m_linhas;
    linhas[size_t(linha)].Valores[size_t(indice)] = valor;

    TKVTransaction tx;
    TKVQueryPtr q = KVData::CreateQuery(u"update QuadroAnalitico set "_s + nome +
                                        u" = :pValor where QuadroAnaliticoID = :pID"_s);
    q->SetParam(u"pValor"_s, valor.ToDecimalText(2));
    q->SetParam(u"pID"_s, linhas[size_t(linha)].Id);
    q->ExecSQL(u"gravar o agrupamento de contratos"_s);
    // The total line: the sum of every other row, all six columns.
    std::array<TKVCurrency, 6> somas{};
    // The copy already has the new amount. With 100 in row 80 and row 81 changed from 50 to 70,
    // the total stored is 170.
    for (const TLinhaAgrupamentoContrato &l : linhas)
        if (l.Codigo != CodigoTotal)
            for (size_t i = 0; i < somas.size(); ++i)
                somas[i] += l.Valores[i];
    for (const TLinhaAgrupamentoContrato &l : linhas) {
        if (l.Codigo != CodigoTotal)
            continue;
        TKVQueryPtr t = KVData::CreateQuery();
        t->SQL << u"update QuadroAnalitico set "_s;
        for (int i = 0; i < Colunas().size(); ++i)
            t->SQL << (i ? u", "_s : QString()) + Colunas().at(i) + u" = :p"_s + QString::number(i);
        t->SQL << u" where QuadroAnaliticoID = :pID"_s;
        for (int i = 0; i < Colunas().size(); ++i)
            t->SetParam(u"p"_s + QString::number(i), somas[size_t(i)].ToDecimalText(2));
        t->SetParam(u"pID"_s, l.Id);
        t->ExecSQL(u"gravar o total do agrupamento de contratos"_s);
    }
    tx.Commit();
    Carregar();
}
