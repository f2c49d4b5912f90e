/*
 * Adapts a TCamposCRC to the generic grid model: rows, keys, texts and amounts are read from it on
 * request and typed text goes straight back, so no amounts are kept here.
 */
#include "financial/ui/crc/crc_grade_models.h"

using namespace Qt::StringLiterals;

TCamposCRCGradeModel::TCamposCRCGradeModel(TCamposCRC &campos, std::vector<TColuna> colunas, QObject *parent)
    : TQuadroGradeModelDe(campos, parent)
{
    SetColunas(std::move(colunas));
}

int TCamposCRCGradeModel::Linhas() const { return Quadro().Linhas(); }

QString TCamposCRCGradeModel::ChaveDaLinha(int linha) const { return Quadro().Texto(linha, u"Campo"_s); }

QString TCamposCRCGradeModel::Texto(int linha, const QString &campo) const { return Quadro().Texto(linha, campo); }

// The column name is ignored, here and in Gravar, because each row has a single amount.
std::optional<TKVCurrency> TCamposCRCGradeModel::Valor(int linha, const QString &) const
{
    return Quadro().Valor(linha);
}

void TCamposCRCGradeModel::Gravar(int linha, const QString &, const QString &texto)
{
    Quadro().GravarValor(linha, texto);
}
