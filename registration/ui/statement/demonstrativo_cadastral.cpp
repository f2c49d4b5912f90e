/*
 * Joins the reports of the chosen registration sections into one PDF. Gerar turns each menu number
 * into a module name, acrescentar appends that module's document if it has rows, and the file is
 * saved only when the composition has pages.
 */
#include "registration/ui/statement/demonstrativo_cadastral.h"

#include "framework/report/kv_report_composition.h"
#include "reports/base/rpt_module.h"
#include "reports/controller/foltra_report_controller.h"

using namespace Qt::StringLiterals;

namespace {

// Appends the module's report when its main data set has rows.
void acrescentar(TKVReportComposition &composicao, const QString &modulo)
{
    const std::unique_ptr<TRptModule> m = TReport::CriarModulo(modulo);
    if (m->TemLinhas(u"qryMain"_s))
        composicao.Append(m->Documento());
}

} // namespace

namespace TDemonstrativoCadastral {

QString ModuloDaSecao(int enumID)
{
    switch (enumID) {
    case 1:
        return u"TRptOperadora"_s;
    case 2:
        return u"TRptAdministrador"_s;
    case 3:
        return u"TRptResponsavel"_s;
    case 4:
        return u"TRptRepresentante"_s;
    case 5:
        return u"TRptAcionista"_s;
    case 6:
        return u"TRptControlada"_s;
    case 19:
        return u"TRptDependencia"_s;
    default:
        return {};
    }
}

bool Gerar(const std::vector<int> &secoes, bool municipios, const QString &arquivo)
{
    TKVReportComposition composicao;
    for (int secao : secoes) {
        const QString modulo = ModuloDaSecao(secao);
        // A number without a report module is skipped silently, not treated as an error.
        if (modulo.isEmpty())
            continue;
        acrescentar(composicao, modulo);
        // The municipalities are tested for rows on their own, so they can be appended even if the
        // operator's report was left out.
        if (secao == 1 && municipios)
            acrescentar(composicao, u"TRptOperadoraMunicipio"_s);
    }
    if (composicao.PageCount() == 0)
        return false;
    composicao.SavePdf(arquivo, u"Relatório Demonstrativo Cadastral"_s);
    return true;
}

} // namespace TDemonstrativoCadastral
