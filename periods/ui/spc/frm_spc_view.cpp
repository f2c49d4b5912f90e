#include "periods/ui/spc/frm_spc_view.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_grid_view.h"
#include "periods/ui/spc/frm_de_para.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QInputDialog>
#include <QStandardItemModel>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

void mostrarErroSPC(const std::exception &e)
{
    KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
}

} // namespace

TFrmSPCView::TFrmSPCView(QWidget *parent) : TKVfrmForm(parent)
{
    setObjectName(DiopsViews::TFrmSPCView);
    setWindowTitle(u"SPC4 Dígitos até 2009"_s);
    resize(900, 560);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    barTools = new QToolBar(this);
    barTools->setObjectName(u"barTools"_s);
    barTools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    alIncluir = barTools->addAction(u"Incluir Conta..."_s, this, [this] { alIncluirExecute(); });
    alEditar = barTools->addAction(u"Editar Conta..."_s, this, [this] { alEditarExecute(); });
    alExcluir = barTools->addAction(u"Excluir Conta"_s, this, [this] { alExcluirExecute(); });
    barTools->addSeparator();
    alLocalizar = barTools->addAction(u"Localizar Conta..."_s, this, [this] { alLocalizarExecute(); });
    barTools->addSeparator();
    alDeParaModelo = barTools->addAction(u"De-Para Modelo"_s, this, [this] { alDeParaModeloExecute(); });
    alIncluir->setObjectName(u"alIncluir"_s);
    alEditar->setObjectName(u"alEditar"_s);
    alExcluir->setObjectName(u"alExcluir"_s);
    alLocalizar->setObjectName(u"alLocalizar"_s);
    alDeParaModelo->setObjectName(u"alDeParaModelo"_s);
    root->addWidget(barTools);
    cxGrid = new TKVGridView(this);
    cxGrid->setObjectName(u"cxGrid"_s);
    m_modelo = new QStandardItemModel(0, 3, this);
    m_modelo->setHorizontalHeaderLabels({u"id_conta_spc"_s, u"id_conta_ans"_s, u"descricao_spc"_s});
    cxGrid->SetDataModel(m_modelo);
    // Widths as the model declares them (characters), in pixels.
    auto coluna = [](const QString &titulo, const QString &campo, int largura) {
        TKVGridColumn c;
        c.caption = titulo;
        c.fieldName = campo;
        c.minWidth = largura;
        return c;
    };
    cxGrid->ColumnsModel()->SetColumns({coluna(u"Conta SPC"_s, u"id_conta_spc"_s, 10 * 12),
                                        coluna(u"Conta ANS"_s, u"id_conta_ans"_s, 15 * 7),
                                        coluna(u"Descrição SPC"_s, u"descricao_spc"_s, 80 * 6)});
    cxGrid->ApplyColumns();
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid->horizontalHeader()->setStretchLastSection(true);
    connect(cxGrid, &QAbstractItemView::doubleClicked, this, [this] { alEditarExecute(); });
    root->addWidget(cxGrid, 1);
}

void TFrmSPCView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    if (m_aberto)
        return;
    m_aberto = true;
    Abrir();
}

void TFrmSPCView::Abrir(const QString &contaSPC)
{
    try {
        m_linhas = SPCDePara::Linhas();
    } catch (const std::exception &e) {
        m_linhas.clear();
        mostrarErroSPC(e);
    }
    m_modelo->setRowCount(0);
    int alvo = 0;
    for (int i = 0; i < m_linhas.size(); ++i) {
        const TDeParaLinha &l = m_linhas.at(i);
        m_modelo->appendRow({new QStandardItem(SPCDePara::FormatarContaSPC(l.ContaSPC)), new QStandardItem(l.ContaANS),
                             new QStandardItem(l.DescricaoSPC)});
        if (!contaSPC.isEmpty() && l.ContaSPC == contaSPC)
            alvo = i;
    }
    selecionar(m_linhas.isEmpty() ? -1 : alvo);
}

void TFrmSPCView::selecionar(int linha)
{
    if (linha < 0)
        return;
    const QModelIndex i = cxGrid->model()->index(linha, 0);
    cxGrid->setCurrentIndex(i);
    cxGrid->scrollTo(i);
}

int TFrmSPCView::LinhaAtual() const
{
    if (m_linhas.isEmpty())
        return -1;
    const int linha = cxGrid->SourceRow(cxGrid->currentIndex().row());
    return linha >= 0 && linha < m_linhas.size() ? linha : -1;
}

void TFrmSPCView::editar(const TDeParaLinha &linha, bool novo)
{
    TFrmDePara dialogo(this);
    dialogo.setAttribute(Qt::WA_DeleteOnClose, false);
    dialogo.Editar(linha, novo);
    if (dialogo.exec() == KVModalResult::mrOk)
        Abrir(dialogo.Linha().ContaSPC);
}

void TFrmSPCView::alIncluirExecute() { editar({}, true); }

void TFrmSPCView::alEditarExecute()
{
    const int linha = LinhaAtual();
    if (linha >= 0)
        editar(m_linhas.at(linha), false);
}

void TFrmSPCView::alExcluirExecute()
{
    const int linha = LinhaAtual();
    if (linha < 0)
        return;
    const TDeParaLinha l = m_linhas.at(linha);
    if (KVWindows::MessageBox(SPCDePara::PerguntaExcluir(l), u"Excluir"_s, KVMsg::YesNo | KVMsg::IconQuestion) !=
        KVMsg::IdYes)
        return;
    try {
        SPCDePara::Excluir(l.ContaSPC);
    } catch (const std::exception &e) {
        mostrarErroSPC(e);
    }
    Abrir(linha + 1 < m_linhas.size() ? m_linhas.at(linha + 1).ContaSPC : QString());
}

void TFrmSPCView::alLocalizarExecute(const QString &contaANS)
{
    QString texto = contaANS;
    if (texto.isEmpty()) {
        bool ok = false;
        texto = QInputDialog::getText(this, u"Localizar Conta IN-09"_s, u"Localizar Conta ANS"_s, QLineEdit::Normal,
                                      QString(), &ok);
        if (!ok)
            return;
    }
    const int linha = SPCDePara::Localizar(m_linhas, texto);
    if (linha < 0)
        KVWindows::MessageBox(SPCDePara::MsgNaoEncontrada(texto), u"Aviso"_s, KVMsg::IconWarning);
    else
        selecionar(linha);
    cxGrid->setFocus();
}

void TFrmSPCView::alDeParaModeloExecute()
{
    if (KVWindows::MessageBox(u"Esta opção irá substituir a tabela De-Para atual pela Padrão."_s + u"\r\n"_s +
                                  u"As informações atuais serão excluídas. Confirma ?"_s,
                              u"Atenção"_s, KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    try {
        SPCDePara::SubstituirPeloModelo();
    } catch (const std::exception &e) {
        mostrarErroSPC(e);
    }
    Abrir();
    cxGrid->setFocus();
}
