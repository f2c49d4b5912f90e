#include "financial/ui/crc/crc_grade_models.h"

using namespace Qt::StringLiterals;

namespace {

bool crcEhValor(const QString &campo) { return campo.compare(u"Valor"_s, Qt::CaseInsensitive) == 0; }

} // namespace

TCreditosDebitosCRCGradeModel::TCreditosDebitosCRCGradeModel(TCreditosDebitosCRCEdicao &edicao, QObject *parent)
    : TQuadroGradeModel(parent), m_edicao(edicao)
{
    SetColunas({{u"Campo"_s, u"Campo"_s, false}, {u"Descricao"_s, u"Descrição"_s, false}, {u"Valor"_s, u"Valor"_s, true}});
}

int TCreditosDebitosCRCGradeModel::Linhas() const { return m_edicao.Campos().RecordCount(); }

QString TCreditosDebitosCRCGradeModel::ChaveDaLinha(int linha) const
{
    m_edicao.Valor(linha);
    return m_edicao.Campos().FieldByName(u"Campo"_s).toString();
}

QString TCreditosDebitosCRCGradeModel::Texto(int linha, const QString &campo) const
{
    m_edicao.Valor(linha);
    return m_edicao.Campos().FieldByName(campo).toString();
}

std::optional<TKVCurrency> TCreditosDebitosCRCGradeModel::Valor(int linha, const QString &) const
{
    return m_edicao.Valor(linha);
}

TQuadroAparencia TCreditosDebitosCRCGradeModel::Aparencia(int linha, const QString &campo) const
{
    TQuadroAparencia a;
    a.entrada = crcEhValor(campo);
    a.negativo = a.entrada && m_edicao.Valor(linha) < TKVCurrency();
    return a;
}

bool TCreditosDebitosCRCGradeModel::Editavel(int, const QString &campo) const { return crcEhValor(campo); }

void TCreditosDebitosCRCGradeModel::Gravar(int linha, const QString &, const QString &texto) { m_edicao.SetValor(linha, texto); }

TFundosInvestimentosCRCGradeModel::TFundosInvestimentosCRCGradeModel(TFundosInvestimentosCRCQuadro &quadro, QObject *parent)
    : TQuadroGradeModel(parent), m_quadro(quadro)
{
    SetColunas({{u"Campo"_s, u"Campo"_s, false},
                {u"Titulo"_s, u"Título"_s, false},
                {u"Descricao"_s, u"Descrição"_s, false},
                {u"Valor"_s, u"Valor"_s, true}});
}

int TFundosInvestimentosCRCGradeModel::Linhas() const { return m_quadro.Linhas(); }

QString TFundosInvestimentosCRCGradeModel::ChaveDaLinha(int linha) const { return m_quadro.Texto(linha, u"Campo"_s); }

QString TFundosInvestimentosCRCGradeModel::Texto(int linha, const QString &campo) const { return m_quadro.Texto(linha, campo); }

std::optional<TKVCurrency> TFundosInvestimentosCRCGradeModel::Valor(int linha, const QString &) const
{
    return m_quadro.Valor(linha);
}

TQuadroAparencia TFundosInvestimentosCRCGradeModel::Aparencia(int linha, const QString &campo) const
{
    TQuadroAparencia a;
    a.entrada = crcEhValor(campo);
    a.negativo = a.entrada && m_quadro.Valor(linha) < TKVCurrency();
    return a;
}

bool TFundosInvestimentosCRCGradeModel::Editavel(int, const QString &campo) const { return crcEhValor(campo); }

void TFundosInvestimentosCRCGradeModel::Gravar(int linha, const QString &, const QString &texto) { m_quadro.GravarValor(linha, texto); }
