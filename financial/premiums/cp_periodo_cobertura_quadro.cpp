#include "financial/premiums/cp_periodo_cobertura_quadro.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/premiums/cp_periodo_cobertura.h"
#include "financial/quadro_celula.h"
#include "financial/valor_digitado.h"
#include "framework/data/kv_data.h"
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

const QStringList &TCPPeriodoCoberturaQuadro::Colunas()
{
    static const QStringList colunas{u"MValorEmitido"_s, u"MValorRecebido"_s, u"MValorVencido"_s, u"MValorVencer"_s,
                                     u"FValorEmitido"_s, u"FValorRecebido"_s, u"FValorVencido"_s, u"FValorVencer"_s};
    return colunas;
}

bool TCPPeriodoCoberturaQuadro::Bloqueada(const QString &identificador, const QString &coluna)
{
    static const QStringList bloqueadas{u"MValorEmitido"_s, u"MValorRecebido"_s, u"FValorEmitido"_s, u"FValorRecebido"_s};
    return identificador == kMesesAnteriores && bloqueadas.contains(coluna, Qt::CaseInsensitive);
}

void TCPPeriodoCoberturaQuadro::Carregar()
{
    auto ler = [this] {
        TKVQueryPtr q = KVData::CreateQuery(u"Select * from CPPeriodoCobertura where id_operadora = :pID_operadora "
                                            "and id_trimestre = :pID_Trimestre order by Identificador"_s);
        q->SetParam(u"pID_operadora"_s, m_operadora);
        q->SetParam(u"pID_Trimestre"_s, m_trimestre);
        std::vector<TCPPeriodoCoberturaLinha> linhas;
        for (q->Open(u"ler as contraprestações por período de cobertura"_s); !q->Eof(); q->Next()) {
            TCPPeriodoCoberturaLinha l;
            l.id = q->FieldByName(u"CPPeriodoCoberturaID"_s).toLongLong();
            l.identificador = q->FieldByName(u"Identificador"_s).toString();
            l.descricao = q->FieldByName(u"Descricao"_s).toString();
            for (const QString &c : Colunas()) {
                const QVariant v = q->FieldByName(c);
                l.valores.push_back(v.isNull() ? std::nullopt : std::optional(QuadroValor::FromField(v)));
            }
            linhas.push_back(std::move(l));
        }
        return linhas;
    };
    std::vector<TCPPeriodoCoberturaLinha> linhas = ler();
    if (linhas.empty()) {
        TCPPeriodoCobertura::CreateTrimestre(m_operadora, m_trimestre);
        linhas = ler();
    }
    m_linhas = std::move(linhas);
}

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

bool TCPPeriodoCoberturaQuadro::PodeEditar(int linha, const QString &coluna) const
{
    if (linha < 0 || linha >= static_cast<int>(m_linhas.size()) || !Colunas().contains(coluna, Qt::CaseInsensitive))
        return false;
    return !Bloqueada(m_linhas[static_cast<size_t>(linha)].identificador, coluna);
}

bool TCPPeriodoCoberturaQuadro::Oculta(int linha, const QString &coluna) const
{
    return linha >= 0 && linha < static_cast<int>(m_linhas.size()) &&
           Bloqueada(m_linhas[static_cast<size_t>(linha)].identificador, coluna);
}

TQuadroAparencia TCPPeriodoCoberturaQuadro::Aparencia(int linha, const QString &coluna) const
{
    TQuadroAparencia a;
    const qsizetype c = IndiceColunaCobertura(coluna);
    if (linha < 0 || linha >= static_cast<int>(m_linhas.size()) || c < 0)
        return a;
    const TCPPeriodoCoberturaLinha &l = m_linhas[static_cast<size_t>(linha)];
    a.total = Oculta(linha, coluna);
    a.entrada = !a.total;
    const std::optional<TKVCurrency> &v = l.valores[static_cast<size_t>(c)];
    a.negativo = v && *v < TKVCurrency();
    return a;
}

void TCPPeriodoCoberturaQuadro::GravarValor(int linha, const QString &coluna, const QString &digitado)
{
    if (!PodeEditar(linha, coluna))
        throw EKVError(u"Esta célula das contraprestações por período de cobertura não recebe entrada de dados."_s);
    QString texto = digitado;
    texto.remove(u'-');
    const TKVCurrency valor = ValorDigitado::Ler(texto);
    const TCPPeriodoCoberturaLinha &l = m_linhas[static_cast<size_t>(linha)];
    const QString campo = Colunas()[IndiceColunaCobertura(coluna)];
    if (QuadroCelula::Gravar({u"CPPeriodoCobertura"_s, m_operadora, m_trimestre, u"CPPeriodoCoberturaID"_s, l.id}, campo,
                             valor, u"gravar a contraprestação por período de cobertura"_s) != 1)
        throw EKVError(u"A linha \"%1\" das contraprestações por período de cobertura não existe mais neste trimestre."_s.arg(
            l.descricao));
    Carregar();
}

namespace {
qsizetype IndiceColunaCobertura(const QString &coluna)
{
    const QStringList &colunas = TCPPeriodoCoberturaQuadro::Colunas();
    for (qsizetype i = 0; i < colunas.size(); ++i)
        if (colunas[i].compare(coluna, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
} // namespace
