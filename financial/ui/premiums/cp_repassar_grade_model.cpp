/*
 * Lays the quadro out as a description column and one amount column per month, and takes both keys
 * and amounts straight from the quadro.
 */
#include "financial/ui/premiums/cp_repassar_grade_model.h"

#include "framework/period/zq_competencia_mensal_base.h"

using namespace Qt::StringLiterals;

TCPRepassarGradeModel::TCPRepassarGradeModel(TCPRepassarQuadro &quadro, QObject *parent)
    : TQuadroPosicaoGradeModel(quadro, parent)
{
    const QStringList &campos = TCPRepassarQuadro::Campos();
    const QStringList meses = Quadro().Meses();
    std::vector<TColuna> colunas{{campos[0], u"Descrição"_s, false}};
    // Field 0 is the description, so field 1 pairs with meses[0]. Meses() must hold an entry for
    // each amount field.
    for (int i = 1; i < campos.size(); ++i)
        colunas.push_back({campos[i], TZQVigenciaMensalBase::GetAnoENomeMes(meses[i - 1]), true});
    SetColunas(std::move(colunas));
}

QString TCPRepassarGradeModel::ChaveDaLinha(int linha) const
{
    return Quadro().Total(linha) ? u"TOTAL"_s : Quadro().Identificador(linha);
}

std::optional<TKVCurrency> TCPRepassarGradeModel::Valor(int linha, const QString &campo) const
{
    return Quadro().Valor(linha, campo);
}
