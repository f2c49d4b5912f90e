/*
 * Chooses the columns and rows for this period and leaves building, editing and saving to the base
 * class. The account's coverage type decides between the medical columns and a single dental one,
 * each with a total.
 */
#include "financial/ui/coverage/frm_cobertura_assistencial.h"

#include "financial/coverage/cobertura_assistencial_quadro.h"
#include "framework/data/kv_data_mem_table.h"

using namespace Qt::StringLiterals;

TFrmCoberturaAssistencial::TFrmCoberturaAssistencial(TKVMemTable &Tabela, QWidget *parent)
    : TFrmCoberturaAssistencialBase(Tabela, parent)
{
    setObjectName(u"TFrmCoberturaAssistencial"_s);
    const bool odonto = m_dal.GetTipoCoberturaAssistencial(Tabela.FieldByName(u"id_conta"_s).toString()) == u"O"_s;
    QList<TColuna> colunas = ColunasMedicas();
    if (odonto) {
        colunas = {
            {u"POdontologica"_s, u"Procedimentos Odontológicos"_s, CoberturaAssistencialQuadro::FamiliaOdontologica()},
            {u"PTotal"_s, u"TOTAL"_s, QString()}};
        setMinimumWidth(550);
    }
    // The final true makes a typed value count when its editor is left, not at each keystroke.
    Montar(colunas,
           {{QString(), u"Rede Própria:"_s, u"RP"_s},
            {QString(), u"Rede Contratada:"_s, u"RC"_s},
            {QString(), u"Reembolso:"_s, u"RE"_s},
            {QString(), u"Intercâmbio Eventual:"_s, u"IE"_s},
            {QString(), u"TOTAL:"_s, u"TT"_s}},
           true);
    // The focus must name an existing editor, so the family follows the mode: valorConsultaRP in
    // the medical layout, the dental family plus RP in the other.
    FocoInicial((odonto ? CoberturaAssistencialQuadro::FamiliaOdontologica() : u"valorConsulta"_s) + u"RP"_s);
}
