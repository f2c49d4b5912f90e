/*
 * Selects the rows from the year and account of the table's current row, then hands them to the
 * base class, which builds the editors. Only the order and presence of the last rows vary.
 */
#include "financial/ui/coverage/frm_cobertura_assistencial2016.h"

#include "framework/data/kv_data_mem_table.h"

using namespace Qt::StringLiterals;

TFrmCoberturaAssistencial2016::TFrmCoberturaAssistencial2016(TKVMemTable &Tabela, QWidget *parent)
    : TFrmCoberturaAssistencialBase(Tabela, parent)
{
    setObjectName(u"TFrmCoberturaAssistencial2016"_s);
    const QString ano = Tabela.FieldByName(u"id_trimestre"_s).toString().left(4);
    const QString conta = Tabela.FieldByName(u"id_conta"_s).toString();
    const TLinha total{u"pnlTotal"_s, u"TOTAL"_s, u"TT"_s};
    const TLinha outras{u"panelOutras"_s, u"Outras Formas Pag."_s, u"OU"_s};
    const TLinha corresp{u"pnlAtendimentoCorresponsabilidade"_s, u"Atend. em Corresp."_s, u"AC"_s};
    QList<TLinha> linhas{{u"PMH"_s, u"Rede Própria"_s, u"RP"_s},
                         {u"PMH"_s, u"Rede Contratada"_s, u"RC"_s},
                         {u"PMH"_s, u"Reembolso"_s, u"RE"_s},
                         {u"PMH"_s, u"Intercâmbio Eventual"_s, u"IE"_s}};
    // The eighth character of the account decides the 2018 layout: 411X1108 ends in 8 and gets the
    // AC row, while a 1 or 2 there leaves it out. A shorter account gives a null character, which
    // also gets the row.
    const QChar oitavo = conta.size() >= 8 ? conta.at(7) : QChar();
    if (ano == u"2016"_s)
        linhas << total << outras;
    else if (ano == u"2018"_s && oitavo != u'1' && oitavo != u'2')
        linhas << outras << corresp << total;
    else
        linhas << outras << total;
    Montar(ColunasMedicas(), linhas, false);
    FocoInicial(u"valorConsultaRP"_s);
}
