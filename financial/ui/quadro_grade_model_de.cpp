/*
 * Builds model columns from a table description, so captions and amount types are not repeated in
 * each window.
 */
#include "financial/ui/quadro_grade_model_de.h"

#include "entities/model/kv_entity_attributes.h"

namespace QuadroGradeColunas {

std::vector<TQuadroGradeModel::TColuna> DaDescricao(const TKVTableDescription &descricao,
                                                    std::initializer_list<QString> campos)
{
    std::vector<TQuadroGradeModel::TColuna> colunas;
    // The outer loop follows the requested names, which fixes the column order; names match
    // regardless of case, and one without a field adds no column.
    for (const QString &campo : campos)
        for (const TKVFieldDescription &f : descricao.Fields)
            if (f.FieldName.compare(campo, Qt::CaseInsensitive) == 0)
                colunas.push_back({f.FieldName, f.ColumnLabel, f.FieldType == TKVFieldKind::ftDecimal});
    return colunas;
}

} // namespace QuadroGradeColunas
