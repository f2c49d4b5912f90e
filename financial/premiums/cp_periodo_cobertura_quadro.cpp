/*
 * Presents the coverage lines of one operator and quarter as an editable grid. Carregar fills
 * m_linhas, and totals, cell states and edit checks are all answered from it; GravarValor stores
 * one cell and loads again. Each line keeps its amounts in the order of Colunas, so
 * IndiceColunaCobertura turns a column name into the position used everywhere. Linha arguments are
 * positions in m_linhas, so Carregar must run before the other calls can find a line.
 */
#include "financial/premiums/cp_periodo_cobertura_quadro.h"

#include "financial/premiums/cp_periodo_cobertura.h"
#include "financial/quadro_celula.h"
#include "financial/quadro_linhas.h"
#include "financial/valor_digitado.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"

using namespace Qt::StringLiterals;

namespace {
const QString kMesesAnteriores = u"116"_s;

// Position of an amount column (case ignored); -1 for any other column.
qsizetype IndiceColunaCobertura(const QString &coluna);
} // namespace

TCPPeriodoCoberturaQuadro::TCPPeriodoCoberturaQuadro(const QString &operadora, const QString &trimestre)
    : m_operadora(operadora), m_trimestre(trimestre)
{
}

// The order matters: Carregar pushes the amounts in this sequence and the other methods index
// valores by it. The names are also the table's field names.
const QStringList &TCPPeriodoCoberturaQuadro::Colunas()
{
    static const QStringList colunas{u"MValorEmitido"_s,
                                     u"MValorRecebido"_s,
                                     u"MValorVencido"_s,
                                     u"MValorVencer"_s,
                                     u"FValorEmitido"_s,
                                     u"FValorRecebido"_s,
                                     u"FValorVencido"_s,
                                     u"FValorVencer"_s};
    return colunas;
}

// On the line of earlier months the issued and received amounts are closed for both prefixes, M
// and F; its Vencido and Vencer columns stay open, as do all columns of the other lines.
bool TCPPeriodoCoberturaQuadro::Bloqueada(const QString &identificador, const QString &coluna)
{
    static const QStringList bloqueadas{
        u"MValorEmitido"_s, u"MValorRecebido"_s, u"FValorEmitido"_s, u"FValorRecebido"_s};
    return identificador == kMesesAnteriores && bloqueadas.contains(coluna, Qt::CaseInsensitive);
}

void TCPPeriodoCoberturaQuadro::Carregar()
{
    auto ler = [this] {
        TKVQueryPtr q = KVData::CreateQuery(u"Select * from CPPeriodoCobertura where id_operadora = :pID_operadora "
                                            "and id_trimestre = :pID_Trimestre order by Identificador"_s);
        TZQLib::AtribuiOperadoraTrimestre(*q, m_operadora, m_trimestre);
        std::vector<TCPPeriodoCoberturaLinha> linhas;
        for (q->Open(u"ler as contraprestações por período de cobertura"_s); !q->Eof(); q->Next()) {
            TCPPeriodoCoberturaLinha l;
            l.id = q->FieldByName(u"CPPeriodoCoberturaID"_s).toLongLong();
            l.identificador = q->FieldByName(u"Identificador"_s).toString();
            l.descricao = q->FieldByName(u"Descricao"_s).toString();
            for (const QString &c : Colunas())
                l.valores.push_back(QuadroLinhas::Valor(q->FieldByName(c)));
            linhas.push_back(std::move(l));
        }
        return linhas;
    };
    // Read into a local first and moved into m_linhas at the end, so a failing query or creation
    // leaves the rows already held untouched.
    std::vector<TCPPeriodoCoberturaLinha> linhas = ler();
    if (linhas.empty()) {
        TCPPeriodoCobertura::CreateTrimestre(m_operadora, m_trimestre);
        linhas = ler();
    }
    m_linhas = std::move(linhas);
}

// An unknown column gives zero, and empty amounts are skipped. For 10, empty and 5 the result is
// 15.
TKVCurrency TCPPeriodoCoberturaQuadro::Total(const QString &coluna) const
{
    const qsizetype c = IndiceColunaCobertura(coluna);
    TKVCurrency soma;
    if (c < 0)
        return soma;
    for (const TCPPeriodoCoberturaLinha &l : m_linhas)
        if (l.valores[static_cast<size_t>(c)])
            soma += *l.valores[static_cast<size_t>(c)];
    return soma;
}

// Three conditions must hold: the position exists, the column is an amount column, and the cell is
// not closed by Bloqueada. GravarValor relies on them for its own indexing.
bool TCPPeriodoCoberturaQuadro::PodeEditar(int linha, const QString &coluna) const
{
    const TCPPeriodoCoberturaLinha *l = QuadroLinhas::NaPosicao(m_linhas, linha);
    return l && Colunas().contains(coluna, Qt::CaseInsensitive) && !Bloqueada(l->identificador, coluna);
}

bool TCPPeriodoCoberturaQuadro::Oculta(int linha, const QString &coluna) const
{
    const TCPPeriodoCoberturaLinha *l = QuadroLinhas::NaPosicao(m_linhas, linha);
    return l && Bloqueada(l->identificador, coluna);
}

TQuadroAparencia TCPPeriodoCoberturaQuadro::Aparencia(int linha, const QString &coluna) const
{
    TQuadroAparencia a;
    const qsizetype c = IndiceColunaCobertura(coluna);
    const TCPPeriodoCoberturaLinha *l = QuadroLinhas::NaPosicao(m_linhas, linha);
    // With no such line or no amount column the default appearance is returned, which also
    // protects the access to valores below.
    if (!l || c < 0)
        return a;
    // A closed cell is marked as a total and every other amount cell as input, so exactly one of
    // the two flags is set.
    a.total = Oculta(linha, coluna);
    a.entrada = !a.total;
    const std::optional<TKVCurrency> &v = l->valores[static_cast<size_t>(c)];
    a.negativo = v && *v < TKVCurrency();
    return a;
}

void TCPPeriodoCoberturaQuadro::GravarValor(int linha, const QString &coluna, const QString &digitado)
{
    if (!PodeEditar(linha, coluna))
        throw EKVError(u"Esta célula das contraprestações por período de cobertura não recebe entrada de dados."_s);
    // Every minus sign is dropped before the text is read, so "-150" is stored as 150.
    QString texto = digitado;
    texto.remove(u'-');
    const TKVCurrency valor = ValorDigitado::Ler(texto);
    // This reference points into m_linhas and ends its life when Carregar replaces the vector, so
    // it is used only before that call.
    const TCPPeriodoCoberturaLinha &l = m_linhas[static_cast<size_t>(linha)];
    // Takes the spelling from Colunas instead of the caller's. The index cannot be -1 here,
    // because PodeEditar has found the column in the same list, also ignoring case.
    const QString campo = Colunas()[IndiceColunaCobertura(coluna)];
    QuadroCelula::GravarExistente(
        {u"CPPeriodoCobertura"_s, m_operadora, m_trimestre, u"CPPeriodoCoberturaID"_s, l.id},
        campo,
        valor,
        u"gravar a contraprestação por período de cobertura"_s,
        u"A linha \"%1\" das contraprestações por período de cobertura não existe mais neste trimestre."_s.arg(
            l.descricao));
    // Loads every line again, so that totals and cell states follow the stored value.
    Carregar();
}

namespace {
// Compares without regard to case, like PodeEditar and Bloqueada, so the same column name is
// accepted by all of them.
qsizetype IndiceColunaCobertura(const QString &coluna)
{
    const QStringList &colunas = TCPPeriodoCoberturaQuadro::Colunas();
    for (qsizetype i = 0; i < colunas.size(); ++i)
        if (colunas[i].compare(coluna, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
} // namespace
