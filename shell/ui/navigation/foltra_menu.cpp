#include "shell/ui/navigation/foltra_menu.h"

#include "framework/system/kv_system_strings.h"
#include "framework/ui/kv_resource_manager.h"
#include "framework/ui/kv_view_router.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

const QString TFOLTRAMenu::GrupoPaginaInicial = QStringLiteral("Pagina Inicial");
const QString TFOLTRAMenu::GrupoXMLCadastral = QStringLiteral("XML Cadastral");
const QString TFOLTRAMenu::GrupoXMLFinanceiro = QStringLiteral("XML Financeiro");
const QString TFOLTRAMenu::GrupoInformacoesContabeis = QStringLiteral("Informações Contábeis");

namespace {
const QString DefaultImage = QStringLiteral("KV_Folder16");

TZQTreeNode::FormClass FactoryOf(const QString &className)
{
    if (className.isEmpty())
        return {};
    return [className]() { return KVViewRegistry::Create(className); };
}

std::unique_ptr<TZQTreeNode> Grupo(const QString &caption, const QString &image)
{
    auto node = std::make_unique<TZQTreeNode>(caption, image, -1, QString(), true, TZQTreeNode::FormClass());
    node->NodeType = TNodeType::tvpParent;
    return node;
}

std::unique_ptr<TZQTreeNode> Copia(const TZQTreeNode &n)
{
    auto copy = std::make_unique<TZQTreeNode>(n.Text, n.ImageResource, n.CaptionForm, n.EnumID, n.ParentName,
                                              n.Report, n.FFormClass);
    copy->Visible = n.Visible;
    copy->FormClassName = n.FormClassName;
    return copy;
}
} // namespace

TFOLTRAMenu::TFOLTRAMenu(const QString &trimestreID) : FTrimestre(trimestreID)
{
    const QString &q = FTrimestre;
    // Quarter codes are six-character texts compared in character order.
    auto ge = [&q](const char *c) { return q >= QLatin1String(c); };
    auto lt = [&q](const char *c) { return q < QLatin1String(c); };
    auto le = [&q](const char *c) { return q <= QLatin1String(c); };
    const QString cad = GrupoXMLCadastral;
    const QString fin = GrupoXMLFinanceiro;
    const QString cont = GrupoInformacoesContabeis;

    AddQuadro(QStringLiteral("Operadora e Competência"), {}, cad, 1, QStringLiteral("TfrmOperadoraView"),
              QStringLiteral("ZQ_Operadora16"));
    AddQuadro(QStringLiteral("Administradores"), {}, cad, 2, QStringLiteral("TfrmAdministradorView"),
              QStringLiteral("FOLTRA_ADMINISTRADOR16"));
    AddQuadro(QStringLiteral("Responsáveis"), {}, cad, 3, QStringLiteral("TfrmResponsavelView"),
              QStringLiteral("FOLTRA_RESPONSAVEL16"));
    AddQuadro(QStringLiteral("Representantes"), {}, cad, 4, QStringLiteral("TfrmRepresentanteView"),
              QStringLiteral("FOLTRA_REPRESENTANTE16"));
    AddQuadro(QStringLiteral("Acionistas"), QStringLiteral("Acionistas / Quotistas"), cad, 5,
              QStringLiteral("TfrmAcionistaView"), QStringLiteral("FOLTRA_ACIONISTA16"));
    AddQuadro(QStringLiteral("Controladas"), {}, cad, 6, QStringLiteral("TfrmControladaView"),
              QStringLiteral("FOLTRA_CONTROLADA16"));
    AddQuadro(QStringLiteral("Dependências"), {}, cad, 19, QStringLiteral("TfrmDependenciaView"),
              QStringLiteral("FOLTRA_DEPENDENCIA16"));

    AddQuadro(QStringLiteral("Balancete Trimestral"), {}, fin, 18, QStringLiteral("TFrmBalanceteTrimestralView"),
              QStringLiteral("ZQ_BALANCETE16"));
    if (lt("201601"))
        AddQuadro(QStringLiteral("Ativos Vinculados"), {}, fin, 17, QStringLiteral("TFrmAtivoVinculadoView"));
    else
        AddQuadro(QStringLiteral("Ativos Garantidores"), {}, fin, 16, QStringLiteral("TFrmAtivoGarantidorView"));
    AddQuadro(QStringLiteral("Fluxo de Caixa Trimestral"), {}, fin, 15,
              QStringLiteral("TFrmFluxoCaixaTrimestralView"));
    // A code between 200804 and 200901 is no quarter: the section then has no window.
    QString idadeSaldo;
    if (le("200804"))
        idadeSaldo = QStringLiteral("TFrmIdadeSaldoIN09View");
    else if (ge("200901") && lt("201001"))
        idadeSaldo = QStringLiteral("TFrmIdadeSaldoIN24View");
    else if (ge("201001") && lt("201201"))
        idadeSaldo = QStringLiteral("TFrmIdadeSaldoIN36View");
    else if (ge("201201"))
        idadeSaldo = QStringLiteral("TFrmIdadeSaldoIN290View");
    AddQuadro(QStringLiteral("Idade de Saldos"), {}, fin, 14, idadeSaldo);
    AddQuadro(QStringLiteral("Lucros ou Prejuízos"),
              QStringLiteral("Lista de Lucros/Sobras/Superávits ou Prejuízos/Perdas/Déficits"), fin, 13,
              QStringLiteral("TFrmLucroPrejuizoView"));
    if (lt("201601"))
        AddQuadro(QStringLiteral("Solvência"), QStringLiteral("Informações complementares para Margem de Solvência"),
                  fin, 12, QStringLiteral("TFrmSolvenciaView"));
    if (ge("201001") && le("201204"))
        AddQuadro(QStringLiteral("Intercâmbio"), {}, fin, 11, QStringLiteral("TFrmIntercambioView"));
    if (ge("201101") && le("201204"))
        AddQuadro(QStringLiteral("Corresponsabilidade"), {}, fin, 10, QStringLiteral("TFrmCorresponsabilidadeView"));
    if (ge("201101") && le("202104"))
        AddQuadro(QStringLiteral("Segregação PESL"), {}, fin, 9, QStringLiteral("TFrmPESLView"));
    if (ge("202201"))
        AddQuadro(QStringLiteral("Segregação PESL"), {}, fin, 42, QStringLiteral("TSaldoPESLListView"));
    if (ge("201201") && le("202104"))
        AddQuadro(QStringLiteral("Contrato Estipulados"),
                  QStringLiteral("Faturamento trimestral de contratos estipulados"), fin, 8,
                  QStringLiteral("TFrmContratoEstipuladoView"));
    if (ge("202201"))
        AddQuadro(QStringLiteral("Contratos Administrados"), {}, fin, 41, QStringLiteral("TContratoListView"));
    if (ge("201301"))
        AddQuadro(QStringLiteral("Cobertura Assistencial"),
                  QStringLiteral("Preenchimento com valores dos Eventos conhecidos ou avisados líquidos de Glosas, "
                                 "Recuperação por Co-Participação e Outras Recuperações"),
                  fin, 7, QStringLiteral("TFrmCoberturaAssistencialView"));
    if (ge("201301") && lt("201801"))
        AddQuadro(QStringLiteral("Intercâmbio Eventual"), {}, fin, 20, QStringLiteral("TFrmIntercambioEventualView"));
    if (ge("201301"))
        AddQuadro(QStringLiteral("IN 20 - Cooperados"),
                  QStringLiteral("Quadros de discriminação do Passivo Tributário a Receber de Cooperados que "
                                 "compõem a IN 20"),
                  fin, 21, QStringLiteral("TFrmIN20View"));
    if (ge("201601")) {
        if (lt("201701"))
            AddQuadro(QStringLiteral("Movimentação da PESL"),
                      QStringLiteral("Movimentação da Provisão de Eventos/Sinistros a Liquidar"), fin, 22,
                      QStringLiteral("TfrmMovimentacaoPESLView"));
        else
            AddQuadro(QStringLiteral("Mov Eventos Indenizáveis (411)"),
                      QStringLiteral("Movimentação de Eventos Indenizáveis (411)"), fin, 22,
                      QStringLiteral("TfrmMovimentacaoPESLView"));
    }
    if (ge("201601") && lt("201701"))
        AddQuadro(QStringLiteral("Contraprestações a Receber"),
                  QStringLiteral("Movimentação de Contraprestações a receber"), fin, 23,
                  QStringLiteral("TFrmContraprestacaoReceberView"));
    if (ge("201601"))
        AddQuadro(QStringLiteral("Contraprestações a Repassar"),
                  QStringLiteral("Segregação do Montante de Contraprestações a Repassar"), fin, 24,
                  QStringLiteral("TFrmContraprestacaoRepassarView"));
    if (ge("201701"))
        AddQuadro(QStringLiteral("Agrupamento de Contratos"),
                  QStringLiteral("Movimentação de Agrupamento de Contratos"), fin, 29,
                  QStringLiteral("TfrmAgrupamentoContrato"));
    if (ge("201801") && lt("201901"))
        AddQuadro(QStringLiteral("Segregação Corresponsabilidade"), {}, fin, 32,
                  QStringLiteral("TfrmSegregacaoCorrespView"));
    if (ge("201801"))
        AddQuadro(QStringLiteral("Programas-Fundos Comuns"),
                  QStringLiteral("Composição do Saldo com Programas/Fundos de Custeio de Despesa Assistenciais"), fin,
                  30, QStringLiteral("TFrmComposicaoPFCDAView"));
    if (ge("201901")) {
        AddQuadro(QStringLiteral("Mov Corresponsabilidade Cedida (3117)"),
                  QStringLiteral("Movimentação de Contraprestação de Corresponsabilidade Cedida (Eventos "
                                 "Indenizáveis) (3117)"),
                  fin, 37, QStringLiteral("TfrmCorresponsabilidadeCedidaView"));
        AddQuadro(QStringLiteral("Contraprestações Pecuniárias"),
                  QStringLiteral("Contraprestações Pecuniárias/Prêmios por Período Cobertura"), fin, 25,
                  QStringLiteral("TFrmCPPeriodoCoberturaView"));
        AddQuadro(QStringLiteral("Teste Adequação Passivo (TAP)"), QStringLiteral("Teste de Adequação do Passivo (TAP)"),
                  fin, 33, QStringLiteral("TFrmTAPView"));
        AddQuadro(QStringLiteral("Modelo Padrão Capital em Riscos"),
                  QStringLiteral("Quadro de informações adicionais para o modelo padrão de capital baseado em riscos"),
                  fin, 34, QStringLiteral("TfrmModeloPadraoCapitalView"));
    }
    if (ge("202101"))
        AddQuadro(QStringLiteral("Apuração do Capital CRC"),
                  QStringLiteral("Apuração do Capital Referente ao Risco de Crédito"), fin, 36,
                  QStringLiteral("TFrmApuracaoCapitalCRC"));
    if (ge("202201"))
        AddQuadro(QStringLiteral("Percentual Inadimplência - ADMBN"),
                  QStringLiteral("Percentual Inadimplência Administrador de Benefícios"), fin, 40,
                  QStringLiteral("TFrmInadimplenciaAdmbnView"));
    // The menu is always built for the working quarter, so these two compare
    // the menu's own code.
    if (q == QLatin1String("201904"))
        AddQuadro(QStringLiteral("Contrap-Eventos de Corresp 2018"),
                  QStringLiteral("Contraprestações e Eventos - 4o trimestre 2019"), fin, 38,
                  QStringLiteral("TFrmContrapEventos2018View"));
    if (ge("202301"))
        AddQuadro(QStringLiteral("Risco de Mercado - ALM"),
                  QStringLiteral("Capital Baseado em Riscos - Risco de Mercado - ALM"), fin, 38,
                  QStringLiteral("TRiscoMercadoListView"));

    AddQuadro(QStringLiteral("Fluxo de Caixa Detalhado"), {}, cont, 26, QStringLiteral("TFrmFluxoCaixaMensalView"));
    if (lt("201001"))
        AddQuadro(QStringLiteral("SPC 4 Dígitos até 2009"),
                  QStringLiteral("Correlação entre o Plano de Contas Padrão da SPC e o Plano de Contas Padrão da ANS"),
                  cont, 27, QStringLiteral("TFrmSPCView"));
    AddQuadro(QStringLiteral("Cadastro OPS e Não OPS"), {}, cont, 28, QStringLiteral("TFrmOPSNOPSView"));
}

TFOLTRAMenu::~TFOLTRAMenu() = default;

void TFOLTRAMenu::AddQuadro(const QString &text, const QString &captionForm, const QString &grupo, int enumID,
                            const QString &formClass, const QString &image)
{
    auto node = std::make_unique<TZQTreeNode>(text, image.isEmpty() ? DefaultImage : image, captionForm, enumID,
                                              grupo, true, FactoryOf(formClass));
    node->NodeType = TNodeType::tvpChild;
    node->FormClassName = formClass;
    FQuadros.push_back(std::move(node));
}

std::vector<std::unique_ptr<TZQTreeNode>> TFOLTRAMenu::CarregarTreeView(QTreeWidget *tree, TKVImageList *imgList,
                                                                        const QString &filtro,
                                                                        bool deletarNodeSemFilho)
{
    std::vector<std::unique_ptr<TZQTreeNode>> records;
    if (!tree)
        return records;
    TZQTreeView builder;
    builder.SetImageList(imgList);
    records.push_back(Grupo(GrupoPaginaInicial, QStringLiteral("KV_Home16")));
    records.push_back(Grupo(GrupoXMLCadastral, QStringLiteral("FOLTRA_Cadastral16")));
    records.push_back(Grupo(GrupoXMLFinanceiro, QStringLiteral("FOLTRA_Financeiro16")));
    records.push_back(Grupo(GrupoInformacoesContabeis, QStringLiteral("FOLTRA_Gerencial16")));
    for (auto &grupo : records)
        builder.AddParentToList(grupo.get());

    const QString filtroUpper = KVString::ToUpper(filtro);
    for (const auto &quadro : FQuadros) {
        if (!quadro->Visible)
            continue;
        if (!filtro.isEmpty() && !KVString::ToUpper(quadro->Text).contains(filtroUpper))
            continue;
        records.push_back(Copia(*quadro));
        builder.AddChildToList(records.back().get());
    }
    builder.BoldParent = true;
    builder.FillTreeview(tree);

    if (deletarNodeSemFilho)
        RemoverGruposVazios(tree);
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
    return records;
}

void TFOLTRAMenu::RemoverGruposVazios(QTreeWidget *tree)
{
    int i = 0;
    while (i < tree->topLevelItemCount()) {
        if (tree->topLevelItem(i)->childCount() == 0)
            delete tree->takeTopLevelItem(i);
        else
            ++i;
    }
}

QTreeWidgetItem *TFOLTRAMenu::LocalizarGrupo(QTreeWidget *treeList, const QString &grupo)
{
    treeList->expandAll();
    for (QTreeWidgetItemIterator it(treeList); *it; ++it)
        if ((*it)->text(1) == grupo)
            return *it;
    return nullptr;
}

void TFOLTRAMenu::CarregarTreeList(QTreeWidget *treeList, TKVImageList *imgList, const QString &grupo)
{
    if (!treeList)
        return;
    treeList->clear();
    if (treeList->columnCount() < 2)
        treeList->setColumnCount(2);
    TKVResourceManager resources;
    resources.SetImageList(imgList);
    resources.SetImageSize(16);
    auto iconOf = [&](const QString &image) {
        return imgList ? imgList->Icon(resources.AddImage(image)) : QIcon();
    };

    QString topImage;
    if (KVString::Equals(grupo, GrupoXMLCadastral))
        topImage = QStringLiteral("FOLTRA_Cadastral16");
    else if (KVString::Equals(grupo, GrupoXMLFinanceiro))
        topImage = QStringLiteral("FOLTRA_Financeiro16");
    if (!topImage.isEmpty()) {
        auto *top = new QTreeWidgetItem(treeList);
        top->setText(1, KVString::Equals(grupo, GrupoXMLCadastral) ? GrupoXMLCadastral : GrupoXMLFinanceiro);
        top->setFlags((top->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        top->setCheckState(0, Qt::Unchecked);
        top->setIcon(1, iconOf(topImage));
    }

    for (const auto &quadro : FQuadros) {
        if (!quadro->Visible || quadro->ParentName != grupo)
            continue;
        QTreeWidgetItem *parent = LocalizarGrupo(treeList, grupo);
        auto *row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(treeList);
        row->setText(1, quadro->Text);
        row->setFlags((row->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        row->setCheckState(0, Qt::Unchecked);
        row->setIcon(1, iconOf(quadro->ImageResource));
        SetNodeOfItem(row, quadro.get());
    }
    treeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeList->expandAll();
    if (treeList->topLevelItemCount() > 0)
        treeList->setCurrentItem(treeList->topLevelItem(0));
}
