#include "financial/premiums/cp_repassar_quadro.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/valor_digitado.h"
#include "framework/system/kv_exception.h"

using namespace Qt::StringLiterals;

namespace {
bool CampoDeMes(const QString &campo)
{
    return campo.compare(u"valorMes1"_s, Qt::CaseInsensitive) == 0 || campo.compare(u"valorMes2"_s, Qt::CaseInsensitive) == 0 ||
           campo.compare(u"valorMes3"_s, Qt::CaseInsensitive) == 0;
}
} // namespace

TCPRepassarQuadro::TCPRepassarQuadro(const QString &operadora, const QString &trimestre) : m_servico(operadora, trimestre)
{
    TCPRepassar::CriarCampos(m_tabela);
    m_tabela.Open();
    m_servico.Dataset = &m_tabela;
}

const QStringList &TCPRepassarQuadro::Campos()
{
    static const QStringList campos{u"descricao"_s, u"valorMes1"_s, u"valorMes2"_s, u"valorMes3"_s};
    return campos;
}

void TCPRepassarQuadro::irPara(int linha) const
{
    m_tabela.First();
    for (int i = 0; i < linha && !m_tabela.Eof(); ++i)
        m_tabela.Next();
}

void TCPRepassarQuadro::Carregar() { m_servico.CarregarTabela(); }

QString TCPRepassarQuadro::Descricao(int linha) const
{
    irPara(linha);
    return m_tabela.FieldByName(u"Descricao"_s).toString();
}

QString TCPRepassarQuadro::Identificador(int linha) const
{
    irPara(linha);
    return m_tabela.FieldByName(u"Identificador"_s).toString();
}

bool TCPRepassarQuadro::Total(int linha) const { return TCPRepassar::LinhaTotal(Descricao(linha)); }

std::optional<TKVCurrency> TCPRepassarQuadro::Valor(int linha, const QString &campo) const
{
    if (!CampoDeMes(campo) || linha < 0 || linha >= Linhas())
        return std::nullopt;
    irPara(linha);
    const QVariant v = m_tabela.FieldByName(campo);
    if (v.isNull() || v.toString().isEmpty())
        return std::nullopt;
    return QuadroValor::FromField(v);
}

bool TCPRepassarQuadro::PodeEditar(int linha, const QString &campo) const
{
    return CampoDeMes(campo) && linha >= 0 && linha < Linhas() && !Total(linha);
}

TQuadroAparencia TCPRepassarQuadro::Aparencia(int linha, const QString &campo) const
{
    TQuadroAparencia a;
    if (linha < 0 || linha >= Linhas())
        return a;
    a.total = Total(linha);
    a.entrada = !a.total && CampoDeMes(campo);
    const std::optional<TKVCurrency> v = Valor(linha, campo);
    a.negativo = v && *v < TKVCurrency();
    return a;
}

void TCPRepassarQuadro::GravarValor(int linha, const QString &campo, const QString &digitado)
{
    if (!PodeEditar(linha, campo))
        throw EKVError(u"Esta célula das contraprestações a repassar não recebe entrada de dados."_s);
    const TKVCurrency valor = ValorDigitado::Ler(digitado);
    try {
        irPara(linha);
        m_tabela.Edit();
        m_tabela.SetFieldByName(campo, valor.ToDecimalText(2));
        m_tabela.Post();
        m_servico.TotalizarGrid();
        m_servico.Salvar();
    } catch (...) {
        Carregar();
        throw;
    }
}
