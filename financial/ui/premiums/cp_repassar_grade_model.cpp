#include "financial/ui/premiums/cp_repassar_grade_model.h"

#include "framework/period/zq_competencia_mensal_base.h"

using namespace Qt::StringLiterals;

TCPRepassarGradeModel::TCPRepassarGradeModel(TCPRepassarQuadro &quadro, QObject *parent)
    : TQuadroGradeModel(parent), m_quadro(quadro)
{
    const QStringList &campos = TCPRepassarQuadro::Campos();
    const QStringList meses = m_quadro.Meses();
    std::vector<TColuna> colunas{{campos[0], u"Descrição"_s, false}};
    for (int i = 1; i < campos.size(); ++i)
        colunas.push_back({campos[i], TZQVigenciaMensalBase::GetAnoENomeMes(meses[i - 1]), true});
    SetColunas(std::move(colunas));
}

int TCPRepassarGradeModel::Linhas() const { return m_quadro.Linhas(); }

QString TCPRepassarGradeModel::ChaveDaLinha(int linha) const
{
    return m_quadro.Total(linha) ? u"TOTAL"_s : m_quadro.Identificador(linha);
}

QString TCPRepassarGradeModel::Texto(int linha, const QString &) const { return m_quadro.Descricao(linha); }

std::optional<TKVCurrency> TCPRepassarGradeModel::Valor(int linha, const QString &campo) const
{
    return m_quadro.Valor(linha, campo);
}

TQuadroAparencia TCPRepassarGradeModel::Aparencia(int linha, const QString &campo) const
{
    return m_quadro.Aparencia(linha, campo);
}

bool TCPRepassarGradeModel::Editavel(int linha, const QString &campo) const { return m_quadro.PodeEditar(linha, campo); }

void TCPRepassarGradeModel::Gravar(int linha, const QString &campo, const QString &texto)
{
    m_quadro.GravarValor(linha, campo, texto);
}
