#include "financial/ui/premiums/cp_receber_grade_model.h"

using namespace Qt::StringLiterals;

TCPReceberGradeModel::TCPReceberGradeModel(TCPReceberQuadro &quadro, QObject *parent)
    : TQuadroGradeModel(parent), m_quadro(quadro)
{
    std::vector<TColuna> colunas{{u"Descricao"_s, u"Descrição"_s, false}};
    for (int mes = 1; mes <= 3; ++mes)
        for (const QString &c : TCPReceberQuadro::ColunasValor())
            colunas.push_back({TCPReceberQuadro::Campo(c, mes), c, true});
    SetColunas(std::move(colunas));
}

int TCPReceberGradeModel::Linhas() const { return m_quadro.Linhas(); }

QString TCPReceberGradeModel::ChaveDaLinha(int linha) const { return m_quadro.Identificador(linha); }

QString TCPReceberGradeModel::Texto(int linha, const QString &) const { return m_quadro.Descricao(linha); }

std::optional<TKVCurrency> TCPReceberGradeModel::Valor(int linha, const QString &campo) const
{
    return m_quadro.Oculta(linha, campo) ? std::nullopt : m_quadro.Valor(linha, campo);
}

TQuadroAparencia TCPReceberGradeModel::Aparencia(int linha, const QString &campo) const { return m_quadro.Aparencia(linha, campo); }

bool TCPReceberGradeModel::Editavel(int linha, const QString &campo) const { return m_quadro.PodeEditar(linha, campo); }

void TCPReceberGradeModel::Gravar(int linha, const QString &campo, const QString &texto)
{
    m_quadro.GravarValor(linha, campo, texto);
}
