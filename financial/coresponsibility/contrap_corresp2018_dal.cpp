/*
 * Creates, reads, edits and totals the rows of two quarterly tables that share one layout and
 * differ in name, value columns and template. Each method takes or walks the two static table
 * descriptions, and the SQL is built from their names and columns. Abrir comes first: it creates
 * the rows when needed, and Gravar raises if its row is missing. A typed amount then passes
 * through the column check, the cell rule and the sign rule before it is stored, and the totals
 * are rewritten in the same transaction. The text key conta ties it together, since its length and
 * first digit tell headers, value lines and totals apart.
 */
#include "financial/coresponsibility/contrap_corresp2018_dal.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/quadro_celula.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

struct TPlano2018 {
    const char *plano;
    const char *titulo;
};

// The position in this array is the first digit of conta: IFAL is 1 and PCEL is 6. Reordering the
// plans would give stored rows another meaning, and a seventh plan would collide with total row
// "7".
constexpr std::array<TPlano2018, 6> kPlanos2018 = {{
    {"IFAL", "Planos Individuais/Familiares antes da Lei"},
    {"IFPL", "Planos Individuais/Familiares pós - Lei"},
    {"PLAL", "Planos Coletivos por Adesão antes da Lei"},
    {"PLAP", "Planos Coletivos por Adesão depois da Lei"},
    {"PCEA", "Planos Coletivos Empresariais antes da Lei"},
    {"PCEL", "Planos Coletivos Empresariais depois da Lei"},
}};

// The six plan headers, each followed by its lines ("movimentacao;descricao"), then
// the two total rows.
QStringList modelo2018(const QStringList &linhas)
{
    // A value line's conta is the plan digit followed by its position in linhas, so the third line
    // of the second plan becomes "23;IFPL;2;  (+) Glosas". With at most nine lines per plan conta
    // keeps two characters and sorts as text in template order; a tenth would give "110", which
    // falls between "11" and "12".
    QStringList modelo;
    for (size_t p = 0; p < kPlanos2018.size(); ++p) {
        const QString conta = QString::number(p + 1);
        const QString plano = QString::fromLatin1(kPlanos2018[p].plano);
        // Headers carry a single space as movimentacao, so the row still splits into four fields.
        // The title is read as UTF-8 because of its accented letters, while the plan code is plain
        // ASCII.
        modelo << conta + u';' + plano + u"; ;"_s + QString::fromUtf8(kPlanos2018[p].titulo);
        for (qsizetype l = 0; l < linhas.size(); ++l)
            modelo << conta + QString::number(l + 1) + u';' + plano + u';' + linhas[l];
    }
    modelo << u"7;PCEL; ;Total Líquido"_s << u"8;PCEL; ;Valor Contabilizado (31/12/2018)"_s;
    return modelo;
}

TKVQueryPtr consulta2018(const QString &sql, const QString &operadora, const QString &trimestre)
{
    // The SQL given here has to contain both :pID_Operadora and :pID_Trimestre; further
    // parameters, such as :pConta, are set by the caller before opening.
    TKVQueryPtr q = KVData::CreateQuery(sql);
    TZQLib::AtribuiOperadoraTrimestre(*q, operadora, trimestre);
    return q;
}

} // namespace

const TContrap2018Tabela &TContrap2018Tabela::Contraprestacoes()
{
    // Built once, on first use, and shared from then on. Editavel and ContaContabilizada recognise
    // this table by its address, so callers must pass this reference on; a copy would be handled
    // as the events table.
    static const TContrap2018Tabela tabela{
        u"CONTRAPCORRESP2018"_s,
        {u"VLPRECCPRE"_s, u"VLPRECCPOS"_s, u"VLPOSCCPRE"_s, u"VLPOSCCPOS"_s},
        modelo2018(
            {u"0;(-)Contraprestação Cedida"_s, u"1;  (+) Recuperação por Coparticipação"_s, u"2;  (+) Glosas"_s})};
    return tabela;
}

const TContrap2018Tabela &TContrap2018Tabela::Eventos()
{
    // The number in front of each text is the movimentacao, not the line's position: the first
    // line of plan 1 has conta "11" but movimentacao "3". Changing the order here changes conta,
    // not movimentacao.
    static const TContrap2018Tabela tabela{u"CONTRAPEVENTO2018"_s,
                                           {u"VLPRECRPRO"_s, u"VLPRECRASS"_s, u"VLPOSCRPRO"_s, u"VLPOSCRASS"_s},
                                           modelo2018({u"3;  Despesa com Eventos/Sinistros"_s,
                                                       u"2;  (-) Glosas"_s,
                                                       u"1;  (-) Recuperação por Coparticipação"_s,
                                                       u"4;  Despesas com Eventos/Sinistros - Judicial"_s,
                                                       u"5;  (-) Outras Recuperações"_s})};
    return tabela;
}

void TContrapCorresp2018DAL::CriarTrimestre(const QString &Operadora, const QString &Trimestre)
{
    // Deleting and inserting for both tables form one unit, so a failure halfway does not leave a
    // quarter with its old rows gone and the new ones incomplete.
    TKVTransaction transaction;
    for (const TContrap2018Tabela *tabela : {&TContrap2018Tabela::Contraprestacoes(), &TContrap2018Tabela::Eventos()}) {
        consulta2018(u"delete from "_s + tabela->Nome +
                         u" where ID_Operadora = :pID_Operadora and ID_Trimestre = :pID_Trimestre"_s,
                     Operadora,
                     Trimestre)
            ->ExecSQL(u"excluir as linhas de %1 do trimestre"_s.arg(tabela->Nome));
        // The four literal zeros stand for the four entries of Colunas; a table with another
        // number of columns would need this list changed too.
        TKVQueryPtr ins = KVData::CreateQuery(
            u"insert into "_s + tabela->Nome +
            u"(id_operadora, id_trimestre, conta, plano, movimentacao, descricao, "_s + tabela->Colunas.join(u", "_s) +
            u") values (:pID_Operadora, :pID_Trimestre, :pConta, :pPlano, "_s
            u":pMovimentacao, :pDescricao, 0, 0, 0, 0)"_s);
        for (const QString &linha : tabela->Modelo) {
            // The semicolon separates the fields, so a description containing one would be cut at
            // that point.
            const QStringList campos = linha.split(u';');
            TZQLib::AtribuiOperadoraTrimestre(*ins, Operadora, Trimestre);
            ins->SetParam(u"pConta"_s, campos[0]);
            ins->SetParam(u"pPlano"_s, campos[1]);
            ins->SetParam(u"pMovimentacao"_s, campos[2]);
            ins->SetParam(u"pDescricao"_s, campos[3]);
            ins->ExecSQL(u"incluir a linha %1 de %2"_s.arg(campos[0], tabela->Nome));
        }
    }
    transaction.Commit();
}

bool TContrapCorresp2018DAL::TabelaEstaVazia()
{
    for (const TContrap2018Tabela *tabela : {&TContrap2018Tabela::Contraprestacoes(), &TContrap2018Tabela::Eventos()}) {
        TKVQueryPtr q = consulta2018(u"select count(*) from "_s + tabela->Nome +
                                         u" where ID_Operadora = :pID_Operadora and ID_Trimestre = :pID_Trimestre"_s,
                                     QuadroValor::OperadoraAtual(),
                                     QuadroValor::TrimestreAtual());
        q->Open(u"contar as linhas de %1"_s.arg(tabela->Nome));
        // A count returns one row even when nothing matches, which is why the end of the query is
        // not tested. The first empty table settles the answer.
        if (q->FieldValue(0).toInt() == 0)
            return true;
    }
    return false;
}

TKVCurrency TContrapCorresp2018DAL::GetTotal(const QString &tipo)
{
    // Case is ignored but spaces are not trimmed, so "PRE " counts as an unknown tipo and gives 0
    // without a query.
    const QString t = tipo.toUpper();
    if (t != u"PRE"_s && t != u"POS"_s)
        return {};
    // Row "8" is stored, not computed here, so the answer is as recent as the last
    // RecalcularTotais. Both columns read are the second of their coverage, where that method puts
    // the sum.
    TKVQueryPtr q = consulta2018(
        u"select VLPRECCPOS, VLPOSCCPOS from CONTRAPCORRESP2018 where ID_Operadora = :pID_Operadora"_s
        u" and ID_Trimestre = :pID_Trimestre and conta = '8'"_s,
        QuadroValor::OperadoraAtual(),
        QuadroValor::TrimestreAtual());
    q->Open(u"ler o valor contabilizado da contraprestação de corresponsabilidade de 2018"_s);
    if (q->Eof())
        return {};
    return QuadroValor::FromField(q->FieldValue(t == u"PRE"_s ? 0 : 1));
}

TKVCurrency TContrapCorresp2018DAL::AplicarSinal(const QString &descricao, const TKVCurrency &valor)
{
    // The sign typed by the user does not matter. For "(-)Contraprestação Cedida", 150 and -150
    // both give -150; for "(+) Glosas", -80 gives 80. Rounding comes first, so an amount that
    // rounds to zero stays zero.
    const TKVCurrency centavos = valor.RoundTo(2);
    const bool negativa = descricao.contains(u"(-)"_s);
    if ((negativa && centavos > TKVCurrency()) || (!negativa && centavos < TKVCurrency()))
        return -centavos;
    return centavos;
}

bool TContrapCorresp2018DAL::Editavel(const TContrap2018Tabela &tabela,
                                      const QString &Conta,
                                      const QString &Movimentacao,
                                      const QString &Coluna)
{
    if (Conta.trimmed().size() < 2 || !tabela.Colunas.contains(Coluna, Qt::CaseInsensitive))
        return false;
    // Columns 0 and 2 are VLPRECCPRE and VLPOSCCPRE, and movimentacao "2" is the "(+) Glosas"
    // line. The events table also has a "2" line, which stays editable, hence the comparison of
    // the table's address.
    const bool glosaPreEstabelecida = &tabela == &TContrap2018Tabela::Contraprestacoes() &&
                                      Movimentacao.trimmed() == u"2"_s &&
                                      (Coluna.compare(tabela.Colunas[0], Qt::CaseInsensitive) == 0 ||
                                       Coluna.compare(tabela.Colunas[2], Qt::CaseInsensitive) == 0);
    return !glosaPreEstabelecida;
}

TKVCurrency TContrapCorresp2018DAL::Gravar(const TContrap2018Tabela &tabela,
                                           const QString &Operadora,
                                           const QString &Trimestre,
                                           const QString &Conta,
                                           const QString &Coluna,
                                           const TKVCurrency &Valor)
{
    // Checked before anything is read or written; the name returned here is the one used in the
    // cell rule and in the write.
    const QString coluna = QuadroValor::ColunaPermitida(Coluna, tabela.Colunas, tabela.Nome);
    // The cell rule needs the movimentacao and the sign rule the description. Both are taken from
    // the stored row rather than the template, so the stored text decides.
    TKVQueryPtr linha = consulta2018(u"select movimentacao, descricao from "_s + tabela.Nome +
                                         u" where ID_Operadora = :pID_Operadora and ID_Trimestre = :pID_Trimestre"_s
                                         u" and conta = :pConta"_s,
                                     Operadora,
                                     Trimestre);
    linha->SetParam(u"pConta"_s, Conta);
    linha->Open(u"ler a linha %1 de %2"_s.arg(Conta, tabela.Nome));
    if (linha->Eof())
        throw EKVError(u"A linha %1 de %2 não existe no trimestre %3."_s.arg(Conta, tabela.Nome, Trimestre));
    const QString movimentacao = linha->FieldValue(0).toString();
    const QString descricao = linha->FieldValue(1).toString();
    linha->Close();
    if (!Editavel(tabela, Conta, movimentacao, coluna))
        throw EKVError(u"A coluna %1 da linha %2 de %3 não recebe valores."_s.arg(coluna, Conta, tabela.Nome));
    const TKVCurrency valor = AplicarSinal(descricao, Valor);
    // Opened after the checks, so a refused cell starts no transaction. It covers the cell and
    // both total rows, which keeps the totals from disagreeing with the lines when a step fails.
    TKVTransaction transaction;
    QuadroCelula::Gravar({tabela.Nome, Operadora, Trimestre, u"conta"_s, Conta},
                         coluna,
                         valor,
                         u"gravar a linha %1 de %2"_s.arg(Conta, tabela.Nome));
    RecalcularTotais(tabela, Operadora, Trimestre);
    transaction.Commit();
    return valor;
}

void TContrapCorresp2018DAL::RecalcularTotais(const TContrap2018Tabela &tabela,
                                              const QString &Operadora,
                                              const QString &Trimestre)
{
    QStringList somas;
    for (const QString &c : tabela.Colunas)
        somas << u"sum("_s + c + u")"_s;
    // The comparison is between texts: "1" to "65" sort before "7", so headers and value lines are
    // summed and the totals are left out. Headers add nothing as long as they keep the 0 of the
    // template, which Editavel protects.
    TKVQueryPtr q = consulta2018(u"select "_s + somas.join(u", "_s) + u" from "_s + tabela.Nome +
                                     u" where ID_Operadora = :pID_Operadora and ID_Trimestre = :pID_Trimestre"_s
                                     u" and conta < '7'"_s,
                                 Operadora,
                                 Trimestre);
    q->Open(u"somar as linhas de %1"_s.arg(tabela.Nome));
    std::array<TKVCurrency, 4> total;
    for (int i = 0; i < 4; ++i)
        total[size_t(i)] = q->Eof() ? TKVCurrency() : QuadroValor::FromField(q->FieldValue(i));
    q->Close();
    TKVTransaction transaction;
    const QString finalidade = u"gravar os totais de %1"_s.arg(tabela.Nome);
    // With column sums of -100, -40, 30 and 20, row "7" receives those four values and row "8"
    // receives 0, -140, 0 and 50.
    const std::array<TKVCurrency, 4> contabilizado = {
        TKVCurrency(), total[0] + total[1], TKVCurrency(), total[2] + total[3]};
    for (int i = 0; i < 4; ++i) {
        QuadroCelula::Gravar(
            {tabela.Nome, Operadora, Trimestre, u"conta"_s, u"7"_s}, tabela.Colunas[i], total[size_t(i)], finalidade);
        QuadroCelula::Gravar({tabela.Nome, Operadora, Trimestre, u"conta"_s, u"8"_s},
                             tabela.Colunas[i],
                             contabilizado[size_t(i)],
                             finalidade);
    }
    transaction.Commit();
}

void TContrapCorresp2018DAL::Abrir()
{
    const QString operadora = QuadroValor::OperadoraAtual();
    const QString trimestre = QuadroValor::TrimestreAtual();
    TKVTransaction transaction;
    // CriarTrimestre replaces both tables, so when just one of them is empty the amounts of the
    // other return to 0 as well.
    if (TabelaEstaVazia())
        CriarTrimestre(operadora, trimestre);
    // Runs even when the rows already existed, so rows "7" and "8" agree with the lines each time
    // the window opens.
    RecalcularTotais(TContrap2018Tabela::Contraprestacoes(), operadora, trimestre);
    RecalcularTotais(TContrap2018Tabela::Eventos(), operadora, trimestre);
    transaction.Commit();
}

QList<TContrap2018Linha>
TContrapCorresp2018DAL::Linhas(const TContrap2018Tabela &tabela, const QString &Operadora, const QString &Trimestre)
{
    TKVQueryPtr q = consulta2018(
        u"select conta, plano, movimentacao, descricao, "_s + tabela.Colunas.join(u", "_s) + u" from "_s + tabela.Nome +
            u" where id_operadora = :pID_Operadora and id_trimestre = :pID_Trimestre order by conta"_s,
        Operadora,
        Trimestre);
    q->Open(u"ler as linhas de %1"_s.arg(tabela.Nome));
    QList<TContrap2018Linha> linhas;
    for (; !q->Eof(); q->Next()) {
        TContrap2018Linha l{q->FieldValue(0).toString(),
                            q->FieldValue(1).toString(),
                            q->FieldValue(2).toString(),
                            q->FieldValue(3).toString(),
                            {}};
        // The value columns follow the four fixed ones in the select, so value i is field 4 + i.
        // Changing the fixed part of the select moves this offset.
        for (int i = 0; i < 4; ++i)
            l.Valores[size_t(i)] = QuadroValor::FromField(q->FieldValue(4 + i));
        linhas.append(l);
    }
    return linhas;
}

QString TContrapCorresp2018DAL::ContaContabilizada(const TContrap2018Tabela &tabela,
                                                   const QString &Conta,
                                                   const QString &Coluna)
{
    // RecalcularTotais stores 0 in the first and third columns of row "8", so the account text
    // hides no amount; the second and fourth hold the sums and get an empty text here.
    if (Conta.trimmed() != u"8"_s)
        return {};
    const bool contraprestacao = &tabela == &TContrap2018Tabela::Contraprestacoes();
    if (Coluna.compare(tabela.Colunas[0], Qt::CaseInsensitive) == 0)
        return contraprestacao ? u"Conta 3.1.1.7.1.1"_s : u"Conta 4.1.1.1.1.1"_s;
    if (Coluna.compare(tabela.Colunas[2], Qt::CaseInsensitive) == 0)
        return contraprestacao ? u"Conta 3.1.1.7.1.2"_s : u"Conta 4.1.1.1.1.2"_s;
    return {};
}
