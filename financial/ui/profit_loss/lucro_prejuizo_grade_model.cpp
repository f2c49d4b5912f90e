/*
 * Takes two columns from the table description and leaves amounts, editing and looks to the base
 * templates.
 */
#include "financial/ui/profit_loss/lucro_prejuizo_grade_model.h"

#include "entities/quadros/lucro_prejuizo_base_entity.h"

using namespace Qt::StringLiterals;

TLucroPrejuizoGradeModel::TLucroPrejuizoGradeModel(TLucroPrejuizoQuadro &quadro, QObject *parent)
    : TQuadroValorGradeModel(quadro, parent)
{
    SetColunas(QuadroGradeColunas::DaDescricao(TLucro_PrejuizoModel::Description(), {u"descricao"_s, u"valor"_s}));
}

// The field is ignored because data() asks for text only in non-amount columns.
QString TLucroPrejuizoGradeModel::Texto(int i, const QString &) const { return Linha(i).descricao; }
