#include "financial/ui/solvency/solvencia_grade_model.h"

#include "entities/quadros/solvencia_participacao_base_entity.h"
#include "entities/quadros/solvencia_patrimonio_base_entity.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"

namespace {

std::vector<TQuadroGradeModel::TColuna> colunasDe(const TKVTableDescription &descricao, const QStringList &campos)
{
    std::vector<TQuadroGradeModel::TColuna> colunas;
    for (const QString &campo : campos) {
        if (campo == QLatin1String("Nome")) {
            colunas.push_back({campo, campo, false});
            continue;
        }
        for (const TKVFieldDescription &f : descricao.Fields)
            if (f.FieldName.compare(campo, Qt::CaseInsensitive) == 0)
                colunas.push_back({f.FieldName, f.ColumnLabel, f.FieldType == TKVFieldKind::ftDecimal});
    }
    return colunas;
}

} // namespace

TSolvenciaPatrimonioGradeModel::TSolvenciaPatrimonioGradeModel(TSolvenciaQuadro &quadro, QObject *parent)
    : TQuadroGradeModel(parent), m_quadro(quadro)
{
    SetColunas(colunasDe(TSolvencia_PatrimonioModel::Description(), {QStringLiteral("descricao"), QStringLiteral("valor")}));
}

int TSolvenciaPatrimonioGradeModel::Linhas() const { return static_cast<int>(m_quadro.Patrimonio().size()); }

QString TSolvenciaPatrimonioGradeModel::ChaveDaLinha(int linha) const
{
    return m_quadro.Patrimonio().at(size_t(linha)).identificador;
}

QString TSolvenciaPatrimonioGradeModel::Texto(int linha, const QString &) const
{
    return m_quadro.Patrimonio().at(size_t(linha)).descricao;
}

std::optional<TKVCurrency> TSolvenciaPatrimonioGradeModel::Valor(int linha, const QString &) const
{
    return m_quadro.Patrimonio().at(size_t(linha)).valor;
}

TQuadroAparencia TSolvenciaPatrimonioGradeModel::Aparencia(int linha, const QString &campo) const
{
    return m_quadro.Aparencia(linha, campo);
}

bool TSolvenciaPatrimonioGradeModel::Editavel(int linha, const QString &campo) const
{
    return m_quadro.PodeEditar(linha, campo);
}

void TSolvenciaPatrimonioGradeModel::Gravar(int linha, const QString &, const QString &texto)
{
    m_quadro.GravarValor(ChaveDaLinha(linha), texto);
}

TSolvenciaParticipacaoGradeModel::TSolvenciaParticipacaoGradeModel(TSolvenciaQuadro &quadro, QObject *parent)
    : TQuadroGradeModel(parent), m_quadro(quadro)
{
    SetColunas(colunasDe(TSolvencia_ParticipacaoModel::Description(),
                         {QStringLiteral("cpf_cnpj"), QStringLiteral("Nome"), QStringLiteral("valor")}));
}

int TSolvenciaParticipacaoGradeModel::Linhas() const { return static_cast<int>(m_quadro.Participacoes().size()); }

QString TSolvenciaParticipacaoGradeModel::ChaveDaLinha(int linha) const
{
    return m_quadro.Participacoes().at(size_t(linha)).cpfCnpj;
}

QString TSolvenciaParticipacaoGradeModel::Texto(int linha, const QString &campo) const
{
    const TSolvenciaParticipacaoLinha &l = m_quadro.Participacoes().at(size_t(linha));
    if (campo.compare(QLatin1String("cpf_cnpj"), Qt::CaseInsensitive) == 0)
        return KVString::FormatMask(l.cpfCnpj, TFormatMask::fmCNPJ);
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
        const auto &valor = m_quadro.Participacoes().at(size_t(linha)).valor;
        a.negativo = valor && *valor < TKVCurrency();
    }
    return a;
}

bool TSolvenciaParticipacaoGradeModel::Editavel(int, const QString &) const { return false; }

void TSolvenciaParticipacaoGradeModel::Gravar(int, const QString &, const QString &) {}
