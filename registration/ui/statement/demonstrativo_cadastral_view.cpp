/*
 * Offers the registration sections as a tick list and saves the reports of the ticked ones into
 * one PDF. carregar builds the tree and stores each section's menu number in its node; propagar
 * keeps the group's tick and those of its children in step. btnOKClick collects the numbers in
 * tree order, settles the file name with the user and passes both to Gerar. The municipalities
 * have no menu number: their node is known by its caption and becomes a flag.
 */
#include "registration/ui/statement/demonstrativo_cadastral_view.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"
#include "registration/ui/statement/demonstrativo_cadastral.h"
#include "shell/core/foltra_menu_secoes.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Caption and identity of the node at once: btnOKClick compares the node's text with it, so
// another section with this text would be taken for the municipalities.
const QString kMunicipios = u"Municípios de Atuação"_s;
constexpr int kEnumRole = Qt::UserRole + 1;

} // namespace

TDemonstrativoCadastralView::TDemonstrativoCadastralView(QWidget *parent) : TKVfrmDialogWH(parent)
{
    setWindowTitle(u"Relatório Demonstrativo Cadastral"_s);
    // Operator and quarter are read once, here; a later change of the application's variables does
    // not reach an open dialog.
    TKVApplication *app = TKVApplication::GetInstance();
    m_id_Operadora = app->GetVar(KVAppVars::IdOperadora).toString();
    m_id_Trimestre = app->GetVar(KVAppVars::IdTrimestre).toString();
    SetTextHeader(u"Devido ao formato variável dos relatórios (Paisagem e Retrato), o Demonstrativo do Período só pode"
                  u" ser salvo para arquivo PDF."_s);
    SetImageHeader(u"KV_REPORT32"_s);
    m_btnOK->setText(u"Salvar em PDF"_s);
    m_btnOK->setIcon(KVRes::LoadIcon(u"KV_EXPORTPDFFILE16"_s));
    m_btnOK->setDefault(true);
    auto *layout = new QVBoxLayout(ClientArea());
    m_treeListCadastral = new QTreeWidget(ClientArea());
    m_treeListCadastral->setObjectName(u"TreeListCadastral"_s);
    m_treeListCadastral->setColumnCount(1);
    m_treeListCadastral->setHeaderHidden(true);
    m_treeListCadastral->setRootIsDecorated(false);
    // The user cannot collapse the group, so the sections stay visible after the expandAll in
    // carregar.
    m_treeListCadastral->setItemsExpandable(false);
    m_treeListCadastral->setUniformRowHeights(true);
    m_treeListCadastral->setIconSize(QSize(16, 16));
    layout->addWidget(m_treeListCadastral, 1);
    m_lblAction = new QLabel(ClientArea());
    m_lblAction->setObjectName(u"lblAction"_s);
    m_lblAction->hide();
    layout->addWidget(m_lblAction);
    resize(460, 420);
    AbrirArquivo = [](const QString &arquivo) { KVWindows::OpenSavedFile(arquivo); };
    carregar();
    // Connected only after carregar. The municipalities node is set to unticked when it is already
    // in the tree, and propagar would answer that by unticking the group.
    connect(m_treeListCadastral, &QTreeWidget::itemChanged, this, &TDemonstrativoCadastralView::propagar);
}

void TDemonstrativoCadastralView::carregar()
{
    const QString &grupo = FOLTRAMenuSecoes::GrupoXMLCadastral;
    auto *topo = new QTreeWidgetItem(m_treeListCadastral, {grupo});
    auto marcavel = [](QTreeWidgetItem *i, Qt::CheckState estado) {
        i->setFlags((i->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        i->setCheckState(0, estado);
    };
    marcavel(topo, Qt::Checked);
    for (const TFOLTRAGrupo &g : FOLTRAMenuSecoes::Grupos())
        if (g.Caption == grupo)
            topo->setIcon(0, KVRes::LoadIcon(g.Image));
    for (const TFOLTRASecao &s : FOLTRAMenuSecoes::Secoes(m_id_Trimestre)) {
        if (s.Grupo != grupo)
            continue;
        auto *no = new QTreeWidgetItem(topo, {s.Text});
        no->setData(0, kEnumRole, s.EnumID);
        no->setIcon(0, KVRes::LoadIcon(s.Image));
        marcavel(no, Qt::Checked);
    }
    // Starts unticked under a ticked group, so a ticked group does not prove that all its children
    // are ticked.
    marcavel(new QTreeWidgetItem(topo, {kMunicipios}), Qt::Unchecked);
    m_treeListCadastral->expandAll();
}

// Relies on carregar adding a single top-level node; before that call the result is null.
QTreeWidgetItem *TDemonstrativoCadastralView::Grupo() const { return m_treeListCadastral->topLevelItem(0); }

// Compares the captions exactly and returns the first match, or null when there is none; a caller
// has to test for that.
QTreeWidgetItem *TDemonstrativoCadastralView::No(const QString &caption) const
{
    for (int i = 0; i < Grupo()->childCount(); ++i)
        if (Grupo()->child(i)->text(0) == caption)
            return Grupo()->child(i);
    return nullptr;
}

// A change of the group is copied to all its children, the municipalities included. Unticking a
// child unticks the group but leaves its siblings alone, and ticking a child never ticks the group
// again, even when it was the last one missing.
void TDemonstrativoCadastralView::propagar(QTreeWidgetItem *item, int coluna)
{
    // setCheckState emits itemChanged at once and so re-enters this method. Without the flag,
    // unticking one section would untick the group, and that change would then clear all the other
    // sections.
    if (m_propagando || coluna != 0)
        return;
    m_propagando = true;
    const Qt::CheckState estado = item->checkState(0);
    if (item->childCount() > 0) {
        for (int i = 0; i < item->childCount(); ++i)
            item->child(i)->setCheckState(0, estado);
    } else if (estado == Qt::Unchecked && item->parent()) {
        item->parent()->setCheckState(0, Qt::Unchecked);
    }
    m_propagando = false;
}

void TDemonstrativoCadastralView::btnOKClick()
{
    m_btnOK->setEnabled(false);
    // The destructor enables the button again on each of the returns below and on an exception, so
    // a new return needs no extra code. Until then a second click cannot start another run.
    struct Reabilitar {
        QPushButton *b;
        ~Reabilitar() { b->setEnabled(true); }
    } reabilitar{m_btnOK};

    std::vector<int> secoes;
    bool municipios = false;
    // The group's own tick counts as a choice. If the quarter's menu has no sections, the run goes
    // on and ends with the message that there is no data.
    bool algum = Grupo()->checkState(0) == Qt::Checked;
    for (int i = 0; i < Grupo()->childCount(); ++i) {
        QTreeWidgetItem *no = Grupo()->child(i);
        if (no->checkState(0) != Qt::Checked)
            continue;
        algum = true;
        // Passed as a flag because Gerar places the municipalities right after section 1; without
        // that section in the list the flag has no effect.
        if (no->text(0) == kMunicipios)
            municipios = true;
        else
            secoes.push_back(no->data(0, kEnumRole).toInt());
    }
    if (!algum) {
        KVWindows::MessageBox(u"Você não selecionou nenhum quadro para impressão."_s, u"Atenção"_s, KVMsg::IconWarning);
        return;
    }
    const QString sugestao = u"DIOPS_Demonstrativo_Cadastral_"_s + m_id_Trimestre + u".pdf"_s;
    // The replace question below is the only one.
    const QString arquivo = KVUserInterface::Current().SaveDialogWithoutOverwritePrompt(
        u"PDF|*.pdf"_s, u"*.pdf"_s, QString(), u"Salvar PDF - Relatório Demonstrativo do Período"_s, sugestao);
    // An empty name means that no file was chosen, and the run ends without a message.
    if (arquivo.isEmpty())
        return;
    // The old file stays until the new one is complete: it is replaced, not deleted first.
    if (QFile::exists(arquivo) &&
        KVWindows::MessageBox(u"O Arquivo \""_s + arquivo + u"\" já existe. \n\nDeseja sustituir ?"_s,
                              u"Atenção"_s,
                              KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    m_lblAction->setText(u"Gerando Relatório..."_s);
    m_lblAction->show();
    bool gerado = false;
    try {
        gerado = TDemonstrativoCadastral::Gerar(secoes, municipios, arquivo);
    } catch (const std::exception &e) {
        m_lblAction->hide();
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    m_lblAction->hide();
    // False is not a failure: the sections had no rows and no file was written. Failures arrive as
    // exceptions and are reported above.
    if (!gerado) {
        KVWindows::MessageBox(u"Os quadros selecionados não possuem dados. Nenhum arquivo foi gerado."_s,
                              u"Atenção"_s,
                              KVMsg::IconWarning);
        return;
    }
    if (KVWindows::MessageBox(KVWindows::PerguntaAbrirPdfGerado(arquivo),
                              u"Arquivo gerado com sucesso"_s,
                              KVMsg::YesNo | KVMsg::IconQuestion) == KVMsg::IdYes)
        AbrirArquivo(arquivo);
}
