/*
 * Keeps one operator's quarter of receivable considerations in an in-memory table, with twelve
 * amount fields per row, and writes edits back to CPReceberLancamento. Carregar must run first: it
 * builds the rows, merges in the stored amounts of the three months and sets the header id without
 * which nothing is saved. A typed amount passes the cell check, goes into the table, has signs and
 * subtotals recomputed and is then stored together with the other amounts. The row getters move
 * the table's shared current row, so a loop over the table must not call them.
 */
#include "financial/premiums/cp_receber_quadro.h"

#include "entities/quadros/cp_receber_entity.h"
#include "entities/quadros/cp_receber_lancamento_entity.h"
#include "entities/quadros/quadro_valor.h"
#include "financial/premiums/contraprestacao_receber.h"
#include "financial/premiums/premios_tabela.h"
#include "financial/valor_digitado.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"

using namespace Qt::StringLiterals;

namespace {

// Held as the Identificador of the separator row, by which salvar knows the row to skip.
const QString kSeparadorReceber = u"LINE_BREAK"_s;

// Subtotals and the separator are grouped because neither takes input and both are painted as
// totals.
bool LinhaDeTotal(int codigo)
{
    return TContraprestacaoReceber::Subtotal(codigo) || codigo == TCPReceberQuadro::CodigoSeparador;
}

// The stored column and the month (1 to 3) of an in-memory field; month 0 for any other field.
std::pair<QString, int> ColunaEMes(const QString &campo)
{
    // Rebuilds the twelve field names and compares them without regard to case, so
    // "provisionadocoletivomes3" gives ProvisionadoColetivo and 3. The column comes back in its
    // own spelling, on which the prefix test in PodeEditar relies.
    for (const QString &c : TCPReceberQuadro::ColunasValor())
        for (int mes = 1; mes <= 3; ++mes)
            if (campo.compare(TCPReceberQuadro::Campo(c, mes), Qt::CaseInsensitive) == 0)
                return {c, mes};
    return {QString(), 0};
}

} // namespace

TCPReceberQuadro::TCPReceberQuadro(const QString &operadora, const QString &trimestre)
    : m_operadora(operadora), m_trimestre(trimestre), m_meses(QuadroValor::MesesDoTrimestre(trimestre))
{
    m_tabela.AddField(u"Codigo"_s, TKVDataType::Integer);
    m_tabela.AddField(u"Descricao"_s, TKVDataType::String, 150);
    m_tabela.AddField(u"Identificador"_s, TKVDataType::String, 50);
    // Four columns by three months make twelve fields, with the three months of one column next to
    // each other.
    for (const QString &c : ColunasValor())
        for (int mes = 1; mes <= 3; ++mes)
            m_tabela.AddField(Campo(c, mes), TKVDataType::Currency);
    m_tabela.Open();
}

const QStringList &TCPReceberQuadro::ColunasValor()
{
    static const QStringList colunas{u"ContraprestacaoIndividual"_s,
                                     u"ProvisionadoIndividual"_s,
                                     u"ContraprestacaoColetivo"_s,
                                     u"ProvisionadoColetivo"_s};
    return colunas;
}

QString TCPReceberQuadro::Campo(const QString &colunaValor, int mes)
{
    return colunaValor + u"Mes"_s + QString::number(mes);
}

void TCPReceberQuadro::irPara(int linha) const { PremiosTabela::IrPara(m_tabela, linha); }

void TCPReceberQuadro::Carregar()
{
    // Clearing first lets Carregar run again after a failed save without doubling the rows.
    m_tabela.ClearRecords();
    {
        TKVQueryPtr modelo = TCPReceberLancamentoDAL().GetDataSetTemplate(m_operadora, m_trimestre);
        for (; !modelo->Eof(); modelo->Next()) {
            const int codigo = modelo->FieldByName(u"Codigo"_s).toInt();
            QString descricao = modelo->FieldByName(u"Descricao"_s).toString();
            if (TContraprestacaoReceber::Subtotal(codigo))
                descricao += u" (Preestabelecido)"_s;
            m_tabela.Append();
            m_tabela.SetFieldByName(u"Codigo"_s, codigo);
            m_tabela.SetFieldByName(u"Descricao"_s, descricao);
            m_tabela.SetFieldByName(u"Identificador"_s, modelo->FieldByName(u"identificador"_s));
            m_tabela.Post();
            if (codigo == 25) {
                m_tabela.Append();
                m_tabela.SetFieldByName(u"Codigo"_s, CodigoSeparador);
                m_tabela.SetFieldByName(u"Descricao"_s, QString());
                m_tabela.SetFieldByName(u"Identificador"_s, kSeparadorReceber);
                m_tabela.Post();
            }
        }
    }
    // Read anew on each load; a negative id makes salvar return before it writes.
    m_cpReceberID = TCPReceberDAL().GetCPReceberID(m_operadora, m_trimestre);
    TKVQueryPtr q = KVData::CreateQuery(
        u"Select T1.*, T2.Descricao from CPReceberLancamento T1 inner Join "
        "MovimentacaoDIOPS T2 on T1.identificador = T2.identificador and T2.Ano = :pAno "
        "where CPReceberID = :pCPReceberID and AnoMes = :pAnoMes order by T2.codigo"_s);
    q->SetParam(u"pAno"_s, u"2016"_s);
    q->SetParam(u"pCPReceberID"_s, m_cpReceberID);
    // One query serves the three months: only pAnoMes changes between openings, and mes also picks
    // the target fields, so the first entry of m_meses fills the fields ending in Mes1.
    for (int mes = 1; mes <= 3; ++mes) {
        q->SetParam(u"pAnoMes"_s, m_meses[mes - 1]);
        for (q->Open(u"ler os lançamentos das contraprestações a receber do mês"_s); !q->Eof(); q->Next()) {
            const QString identificador = q->FieldByName(u"Identificador"_s).toString();
            // A stored line finds its row by Identificador; the first match takes the four amounts
            // and ends the search, and a stored line without a row is passed over. Empty amounts
            // stay Null.
            for (m_tabela.First(); !m_tabela.Eof(); m_tabela.Next()) {
                if (m_tabela.FieldByName(u"Identificador"_s).toString() != identificador)
                    continue;
                m_tabela.Edit();
                for (const QString &c : ColunasValor())
                    m_tabela.SetFieldByName(Campo(c, mes),
                                            PremiosTabela::Celula(PremiosTabela::Valor(q->FieldByName(c))));
                m_tabela.Post();
                break;
            }
        }
        q->Close();
    }
    m_tabela.First();
}

int TCPReceberQuadro::Codigo(int linha) const
{
    irPara(linha);
    return m_tabela.FieldByName(u"Codigo"_s).toInt();
}

QString TCPReceberQuadro::Descricao(int linha) const
{
    irPara(linha);
    return m_tabela.FieldByName(u"Descricao"_s).toString();
}

QString TCPReceberQuadro::Identificador(int linha) const
{
    irPara(linha);
    return m_tabela.FieldByName(u"Identificador"_s).toString();
}

std::optional<TKVCurrency> TCPReceberQuadro::Valor(int linha, const QString &campo) const
{
    // A field outside the twelve amounts, such as Descricao, gives no value, so its text is not
    // read as an amount.
    if (ColunaEMes(campo).second == 0)
        return std::nullopt;
    return PremiosTabela::ValorDaLinha(m_tabela, linha, campo);
}

bool TCPReceberQuadro::PodeEditar(int linha, const QString &campo) const
{
    const auto [coluna, mes] = ColunaEMes(campo);
    // The range is checked before Codigo, because going to a negative row would land on the first
    // one.
    if (mes == 0 || linha < 0 || linha >= Linhas())
        return false;
    const int codigo = Codigo(linha);
    if (LinhaDeTotal(codigo))
        return false;
    // Among lines that are no totals, the Provisionado columns are open only for codes 1 to 4:
    // ProvisionadoIndividualMes2 takes input at code 3 but not at code 30, where
    // ContraprestacaoIndividualMes2 still does if 30 is no subtotal.
    if (coluna.startsWith(u"Provisionado"_s))
        return codigo >= 1 && codigo <= 4;
    return true;
}

bool TCPReceberQuadro::Oculta(int linha, const QString &campo) const
{
    if (ColunaEMes(campo).second == 0 || linha < 0 || linha >= Linhas())
        return false;
    // Subtotals take no input either but must show their amounts, so they are excluded before
    // asking PodeEditar.
    return !LinhaDeTotal(Codigo(linha)) && !PodeEditar(linha, campo);
}

TQuadroAparencia TCPReceberQuadro::Aparencia(int linha, const QString &campo) const
{
    TQuadroAparencia a;
    if (linha < 0 || linha >= Linhas())
        return a;
    const bool mesCampo = ColunaEMes(campo).second != 0;
    // In an ordinary line a month cell is either open to input or painted as a total, while its
    // Descricao cell gets neither mark.
    if (LinhaDeTotal(Codigo(linha)))
        a.total = true;
    else if (mesCampo) {
        a.entrada = PodeEditar(linha, campo);
        a.total = !a.entrada;
    }
    const std::optional<TKVCurrency> v = Valor(linha, campo);
    a.negativo = v && *v < TKVCurrency();
    return a;
}

void TCPReceberQuadro::GravarValor(int linha, const QString &campo, const QString &digitado)
{
    if (!PodeEditar(linha, campo))
        throw EKVError(u"Esta célula das contraprestações a receber não recebe entrada de dados."_s);
    // The text is read before GravarNaLinha starts, so an exception from Ler leaves the table as
    // it was, without a reload.
    PremiosTabela::GravarNaLinha(
        m_tabela,
        linha,
        campo,
        ValorDigitado::Ler(digitado),
        [this] {
            // Signs come first, so that the subtotals are computed from amounts that already carry
            // them; salvar then stores the result.
            TContraprestacaoReceber::ConfigurarSinal(m_tabela);
            TContraprestacaoReceber::Calcular(m_tabela);
            salvar();
        },
        [this] { Carregar(); });
    // Saving walks through the whole table, so the edited row has to be made current again.
    irPara(linha);
}

void TCPReceberQuadro::ZerarValores()
{
    // Subtotal rows are zeroed like the others, which keeps them in step with their lines without
    // a call to Calcular.
    for (m_tabela.First(); !m_tabela.Eof(); m_tabela.Next()) {
        m_tabela.Edit();
        for (const QString &c : ColunasValor())
            for (int mes = 1; mes <= 3; ++mes)
                m_tabela.SetFieldByName(Campo(c, mes), PremiosTabela::Celula(TKVCurrency()));
        m_tabela.Post();
    }
    // The table already holds the zeros when a save fails, so it is read again before the error
    // goes on.
    try {
        salvar();
    } catch (...) {
        Carregar();
        throw;
    }
    m_tabela.First();
}

void TCPReceberQuadro::salvar()
{
    if (m_cpReceberID < 0)
        return;
    TKVTransaction tx;
    // Builds one assignment per column, such as "ProvisionadoColetivo = :pProvisionadoColetivo";
    // the loop that sets the parameters must use the same p prefix.
    QStringList atribuicoes;
    for (const QString &c : ColunasValor())
        atribuicoes << c + u" = :p"_s + c;
    TKVQueryPtr upd = KVData::CreateQuery(u"update CPReceberLancamento set "_s + atribuicoes.join(u", "_s) +
                                          u" where CPReceberID = :pCPReceberID and AnoMes = :pAnoMes "
                                          "and Identificador = :pIdentificador"_s);
    upd->SetParam(u"pCPReceberID"_s, m_cpReceberID);
    // Writes every line but the separator for each month, not just the edited cell, since signs
    // and subtotals may have changed other amounts. An update that matches no row adds none.
    for (int mes = 1; mes <= 3; ++mes) {
        upd->SetParam(u"pAnoMes"_s, m_meses[mes - 1]);
        for (m_tabela.First(); !m_tabela.Eof(); m_tabela.Next()) {
            const QString identificador = m_tabela.FieldByName(u"Identificador"_s).toString();
            if (identificador == kSeparadorReceber)
                continue;
            for (const QString &c : ColunasValor())
                upd->SetParam(u"p"_s + c,
                              PremiosTabela::Celula(PremiosTabela::Valor(m_tabela.FieldByName(Campo(c, mes)))));
            upd->SetParam(u"pIdentificador"_s, identificador);
            upd->ExecSQL(u"gravar os lançamentos das contraprestações a receber"_s);
        }
    }
    // Reached only when every update has succeeded, so an error midway never commits part of the
    // quarter.
    tx.Commit();
}

QString TCPReceberQuadro::ReceitaProRata() const
{
    TKVQueryPtr q = KVData::CreateQuery(u"Select ReceitaProRata from CPReceber where OperadoraID = :pOperadoraID "
                                        "and TrimestreID = :pTrimestreID"_s);
    q->SetParam(u"pOperadoraID"_s, m_operadora);
    q->SetParam(u"pTrimestreID"_s, m_trimestre);
    q->Open(u"ler a receita pro rata do trimestre"_s);
    // A quarter without a header row gives the same empty string as a Null answer.
    return q->Eof() ? QString() : q->FieldValue(0).toString();
}

void TCPReceberQuadro::SalvarReceitaProRata(const QString &valor)
{
    TCPReceberDAL().SalvarReceitaProRata(valor, m_operadora, m_trimestre);
}
