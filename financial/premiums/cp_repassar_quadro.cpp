/*
 * Puts an editing layer over the pass-on service, which fills, totals and saves the table held
 * here. Carregar must run before rows are read or edited. GravarValor checks the cell, places the
 * amount, and has the service total and save. Even the const getters move the table's current row.
 */
#include "financial/premiums/cp_repassar_quadro.h"

#include "financial/premiums/premios_tabela.h"
#include "financial/valor_digitado.h"
#include "framework/system/kv_exception.h"

using namespace Qt::StringLiterals;

namespace {
// Matches without regard to case, so both "valorMes1" and the service's own "VALORMES1" are
// accepted.
bool CampoDeMes(const QString &campo)
{
    return campo.compare(u"valorMes1"_s, Qt::CaseInsensitive) == 0 ||
           campo.compare(u"valorMes2"_s, Qt::CaseInsensitive) == 0 ||
           campo.compare(u"valorMes3"_s, Qt::CaseInsensitive) == 0;
}
} // namespace

TCPRepassarQuadro::TCPRepassarQuadro(const QString &operadora, const QString &trimestre)
    : m_servico(operadora, trimestre)
{
    TCPRepassar::CriarCampos(m_tabela);
    m_tabela.Open();
    // The service keeps a plain pointer to this object's member, so both work on the same rows.
    m_servico.Dataset = &m_tabela;
}

const QStringList &TCPRepassarQuadro::Campos()
{
    static const QStringList campos{u"descricao"_s, u"valorMes1"_s, u"valorMes2"_s, u"valorMes3"_s};
    return campos;
}

void TCPRepassarQuadro::irPara(int linha) const { PremiosTabela::IrPara(m_tabela, linha); }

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
    return CampoDeMes(campo) ? PremiosTabela::ValorDaLinha(m_tabela, linha, campo) : std::nullopt;
}

bool TCPRepassarQuadro::PodeEditar(int linha, const QString &campo) const
{
    // The row range is tested before Total, which would otherwise go to the first row for a
    // negative number.
    return CampoDeMes(campo) && linha >= 0 && linha < Linhas() && !Total(linha);
}

TQuadroAparencia TCPRepassarQuadro::Aparencia(int linha, const QString &campo) const
{
    TQuadroAparencia a;
    if (linha < 0 || linha >= Linhas())
        return a;
    a.total = Total(linha);
    // The description cell of an ordinary line is neither total nor input.
    a.entrada = !a.total && CampoDeMes(campo);
    const std::optional<TKVCurrency> v = Valor(linha, campo);
    a.negativo = v && *v < TKVCurrency();
    return a;
}

void TCPRepassarQuadro::GravarValor(int linha, const QString &campo, const QString &digitado)
{
    if (!PodeEditar(linha, campo))
        throw EKVError(u"Esta célula das contraprestações a repassar não recebe entrada de dados."_s);
    // Ler runs before the table is touched, so its exception causes no reload. After that, the
    // save writes all lines and months, not just this cell.
    PremiosTabela::GravarNaLinha(
        m_tabela,
        linha,
        campo,
        ValorDigitado::Ler(digitado),
        [this] {
            m_servico.TotalizarGrid();
            m_servico.Salvar();
        },
        [this] { Carregar(); });
}
