/*
 * Prints one block per responsible person of the quarter, choosing the document's mask from the
 * person's type. The constructor loads qryMain through CarregarDados and then sets the layout that
 * reads it.
 */
#include "reports/registration/rpt_responsavel.h"

#include "reports/registration/rpt_cadastro_campos.h"

using namespace Qt::StringLiterals;

TRptResponsavel::TRptResponsavel()
{
    LerOperadoraTrimestre();
    SetTitulo(u"RESPONSÁVEIS"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        RptCadastro::BlocosPorLinha(document, qryMain, [](const RptCadastro::TLinha &campo) {
            // Only the first letter counts, and it must be a capital J: "Jurídica" gives the CNPJ
            // mask, while "Física", "jurídica" or an empty type gives the CPF mask.
            const QString tipoPessoa = campo("tipo_pessoa");
            const QString documento = tipoPessoa.startsWith(u'J') ? RptCadastro::CNPJ(campo("cpf_cnpj"))
                                                                  : RptCadastro::CPF(campo("cpf_cnpj"));
            return RptCadastro::Bloco({
                {u"Tipo Pessoa:"_s, tipoPessoa},
                {u"CPF/CNPJ:"_s, documento},
                {u"Nome:"_s, campo("nome")},
                {u"Tipo:"_s, campo("tipo")},
                {u"Registro:"_s, campo("registro")},
            });
        });
    });
    DataModuleCreate();
}

void TRptResponsavel::CarregarDados()
{
    qryMain.Open({u"select * from Responsavel where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s},
                 ParamsOperadoraTrimestre(),
                 u"ler os responsáveis do trimestre"_s);
}
