#include "financial/ui/profit_loss/lucro_prejuizo_grade_model.h"

#include "entities/quadros/lucro_prejuizo_base_entity.h"

TLucroPrejuizoGradeModel::TLucroPrejuizoGradeModel(TLucroPrejuizoQuadro &quadro, QObject *parent)
    : TQuadroGradeModel(parent), m_quadro(quadro)
{
    std::vector<TColuna> colunas;
    for (const TKVFieldDescription &f : TLucro_PrejuizoModel::Description().Fields)
        if (f.FieldName == QLatin1String("descricao") || f.FieldName == QLatin1String("valor"))
            colunas.push_back({f.FieldName, f.ColumnLabel, f.FieldType == TKVFieldKind::ftDecimal});
    SetColunas(std::move(colunas));
}

const TLucroPrejuizoLinha &TLucroPrejuizoGradeModel::linha(int i) const { return m_quadro.Linhas().at(static_cast<size_t>(i)); }

int TLucroPrejuizoGradeModel::Linhas() const { return static_cast<int>(m_quadro.Linhas().size()); }

QString TLucroPrejuizoGradeModel::ChaveDaLinha(int i) const { return linha(i).identificador; }

QString TLucroPrejuizoGradeModel::Texto(int i, const QString &) const { return linha(i).descricao; }

std::optional<TKVCurrency> TLucroPrejuizoGradeModel::Valor(int i, const QString &) const { return linha(i).valor; }

TQuadroAparencia TLucroPrejuizoGradeModel::Aparencia(int i, const QString &campo) const { return m_quadro.Aparencia(i, campo); }

bool TLucroPrejuizoGradeModel::Editavel(int i, const QString &campo) const { return m_quadro.PodeEditar(i, campo); }

void TLucroPrejuizoGradeModel::Gravar(int i, const QString &, const QString &texto)
{
    m_quadro.GravarValor(linha(i).identificador, texto);
}
