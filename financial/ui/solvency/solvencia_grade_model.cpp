/*
 * Both solvency grids read the quadro afresh and hold no rows of their own: the participation
 * model goes back to m_quadro for its row count, keys, texts and values. The constructors fix the
 * columns from the table descriptions, and the participation model's cell methods then tell one
 * column from another by its field name, ignoring case.
 */
#include "financial/ui/solvency/solvencia_grade_model.h"

#include "entities/quadros/solvencia_participacao_base_entity.h"
#include "entities/quadros/solvencia_patrimonio_base_entity.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"

// No field name is needed in Texto below: of the two columns set here, only descricao is text.
TSolvenciaPatrimonioGradeModel::TSolvenciaPatrimonioGradeModel(TSolvenciaQuadro &quadro, QObject *parent)
    : TQuadroValorGradeModel(quadro, parent)
{
    SetColunas(QuadroGradeColunas::DaDescricao(TSolvencia_PatrimonioModel::Description(),
                                               {QStringLiteral("descricao"), QStringLiteral("valor")}));
}

QString TSolvenciaPatrimonioGradeModel::Texto(int linha, const QString &) const { return Linha(linha).descricao; }

TSolvenciaParticipacaoGradeModel::TSolvenciaParticipacaoGradeModel(TSolvenciaQuadro &quadro, QObject *parent)
    : TQuadroGradeModel(parent), m_quadro(quadro)
{
    // The name of the controlled company is not a field of the table.
    const TKVTableDescription &descricao = TSolvencia_ParticipacaoModel::Description();
    // Built in three steps so that the name, which has no description to come from, stands between
    // the CNPJ and the value.
    std::vector<TColuna> colunas = QuadroGradeColunas::DaDescricao(descricao, {QStringLiteral("cpf_cnpj")});
    colunas.push_back({QStringLiteral("Nome"), QStringLiteral("Nome"), false});
    for (TColuna &c : QuadroGradeColunas::DaDescricao(descricao, {QStringLiteral("valor")}))
        colunas.push_back(std::move(c));
    SetColunas(std::move(colunas));
}

int TSolvenciaParticipacaoGradeModel::Linhas() const { return static_cast<int>(m_quadro.Participacoes().size()); }

QString TSolvenciaParticipacaoGradeModel::ChaveDaLinha(int linha) const
{
    // The key is the CNPJ as the quadro holds it, without the mask that Texto puts on the shown
    // text.
    return m_quadro.Participacoes().at(size_t(linha)).cpfCnpj;
}

QString TSolvenciaParticipacaoGradeModel::Texto(int linha, const QString &campo) const
{
    const TSolvenciaParticipacaoLinha &l = m_quadro.Participacoes().at(size_t(linha));
    if (campo.compare(QLatin1String("cpf_cnpj"), Qt::CaseInsensitive) == 0)
        return KVString::FormatMask(l.cpfCnpj, TFormatMask::fmCNPJ);
    // Any field other than cpf_cnpj gets the name, so a new text column needs its own branch
    // above.
    return l.nome;
}

std::optional<TKVCurrency> TSolvenciaParticipacaoGradeModel::Valor(int linha, const QString &) const
{
    return m_quadro.Participacoes().at(size_t(linha)).valor;
}

TQuadroAparencia TSolvenciaParticipacaoGradeModel::Aparencia(int linha, const QString &campo) const
{
    TQuadroAparencia a;
    if (campo.compare(QLatin1String("valor"), Qt::CaseInsensitive) == 0) {
        // A row with no value is not negative, and neither is zero; -0,01 is.
        const auto &valor = m_quadro.Participacoes().at(size_t(linha)).valor;
        a.negativo = valor && *valor < TKVCurrency();
    }
    return a;
}
