/*
 * Lays the quadro out as a description column followed by the amount columns of month 1, then 2,
 * then 3, and reads amounts straight from the quadro.
 */
#include "financial/ui/premiums/cp_receber_grade_model.h"

using namespace Qt::StringLiterals;

TCPReceberGradeModel::TCPReceberGradeModel(TCPReceberQuadro &quadro, QObject *parent)
    : TQuadroPosicaoGradeModel(quadro, parent)
{
    std::vector<TColuna> colunas{{u"Descricao"_s, u"Descrição"_s, false}};
    for (int mes = 1; mes <= 3; ++mes)
        for (const QString &c : TCPReceberQuadro::ColunasValor())
            colunas.push_back({TCPReceberQuadro::Campo(c, mes), c, true});
    SetColunas(std::move(colunas));
}

QString TCPReceberGradeModel::ChaveDaLinha(int linha) const { return Quadro().Identificador(linha); }

std::optional<TKVCurrency> TCPReceberGradeModel::Valor(int linha, const QString &campo) const
{
    // A hidden cell gives no value, so it stays distinct from an amount of zero.
    return Quadro().Oculta(linha, campo) ? std::nullopt : Quadro().Valor(linha, campo);
}
