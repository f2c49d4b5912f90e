#include "financial/ui/contracts/frm_contrato_estipulado_view.h"

#include "financial/ui/contracts/frm_contrato_estipulado.h"
#include "financial/ui/contracts/frm_importar_contrato_estipulado.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"
#include "reports/contracts/rpt_contrato_estipulado.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QAction *acaoEstipulado(QObject *parent, const QString &nome, const QString &texto, const QString &imagem)
{
    auto *a = new QAction(texto, parent);
    a->setObjectName(nome);
    if (KVRes::HasImage(imagem))
        a->setIcon(KVRes::LoadIcon(imagem));
    return a;
}

} // namespace

TFrmContratoEstipuladoView::TFrmContratoEstipuladoView(QWidget *parent) : TKVfrmForm(parent)
{
    setObjectName(DiopsViews::TFrmContratoEstipuladoView);
    setWindowTitle(u"Contratos Estipulados"_s);
    resize(900, 480);
    alIncluir = acaoEstipulado(this, u"alIncluir"_s, u"Novo"_s, u"KV_RECORDNEW16"_s);
    alEditar = acaoEstipulado(this, u"alEditar"_s, u"Editar"_s, u"KV_RECORDEDIT16"_s);
    alExcluir = acaoEstipulado(this, u"alExcluir"_s, u"Excluir"_s, u"KV_DELETE16"_s);
    alImportar = acaoEstipulado(this, u"alImportar"_s, u"Importar"_s, u"KV_FileImport16"_s);
    alImprimir = acaoEstipulado(this, u"alImprimir"_s, u"Imprimir"_s, u"KV_Print16"_s);
    connect(alIncluir, &QAction::triggered, this, &TFrmContratoEstipuladoView::alIncluirExecute);
    connect(alEditar, &QAction::triggered, this, &TFrmContratoEstipuladoView::alEditarExecute);
    connect(alExcluir, &QAction::triggered, this, &TFrmContratoEstipuladoView::alExcluirExecute);
    connect(alImportar, &QAction::triggered, this, &TFrmContratoEstipuladoView::alImportarExecute);
    connect(alImprimir, &QAction::triggered, this, &TFrmContratoEstipuladoView::alImprimirExecute);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    barTools = new QToolBar(this);
    KVWindows::SetDefaultBarManagerConfigure(barTools);
    barTools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barTools->addActions({alIncluir, alEditar, alExcluir, alImportar, alImprimir});
    root->addWidget(barTools);
    auto *texto = new QLabel(
        u"As Administradoras de Benefícios devem identificar o total de faturamento trimestral com contratos estipulados, "
        "indicando o número de registro das operadoras com as quais a administradora é estipulante, conforme relatório IN "
        "n°: 33 atestado pelo auditor. "_s,
        this);
    texto->setObjectName(u"lblTexto"_s);
    texto->setWordWrap(true);
    texto->setContentsMargins(8, 6, 8, 6);
    root->addWidget(texto);

    cxGridContratoEstipulado = new QTableWidget(0, 4, this);
    cxGridContratoEstipulado->setObjectName(u"cxGridContratoEstipulado"_s);
    cxGridContratoEstipulado->setHorizontalHeaderLabels({u"Operadora"_s, u"Nome"_s, u"CNPJ"_s, u"Valor Faturamento"_s});
    cxGridContratoEstipulado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridContratoEstipulado->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridContratoEstipulado->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGridContratoEstipulado->setContextMenuPolicy(Qt::ActionsContextMenu);
    cxGridContratoEstipulado->verticalHeader()->hide();
    KVWindows::SetDefaultGridLayout(cxGridContratoEstipulado);
    cxGridContratoEstipulado->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    cxGridContratoEstipulado->setColumnWidth(0, 90);
    cxGridContratoEstipulado->setColumnWidth(2, 150);
    cxGridContratoEstipulado->setColumnWidth(3, 140);
    cxGridContratoEstipulado->addActions({alIncluir, alEditar, alExcluir, alImportar, alImprimir});
    connect(cxGridContratoEstipulado, &QTableWidget::cellDoubleClicked, this, [this] {
        if (alEditar->isEnabled())
            alEditarExecute();
    });
    root->addWidget(cxGridContratoEstipulado, 1);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(u"lblTotal"_s);
    lblTotal->setAlignment(Qt::AlignRight);
    lblTotal->setContentsMargins(8, 3, 8, 3);
    root->addWidget(lblTotal);
    Executar = [](QDialog &d) { return d.exec(); };
}

void TFrmContratoEstipuladoView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    if (m_carregado)
        return;
    m_carregado = true;
    try {
        Recarregar();
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
}

const TContratoEstipuladoLinha *TFrmContratoEstipuladoView::atual() const
{
    const int r = cxGridContratoEstipulado->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TFrmContratoEstipuladoView::Recarregar()
{
    const TContratoEstipuladoLinha *antes = atual();
    const QString registroAntes = antes ? antes->Id_Operadora_ANS : QString();
    m_linhas = ContratoEstipuladoQuadro::Carregar();
    QTableWidget *g = cxGridContratoEstipulado;
    g->setRowCount(int(m_linhas.size()));
    TKVCurrency total;
    int voltar = m_linhas.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_linhas.size(); ++r) {
        const TContratoEstipuladoLinha &l = m_linhas[r];
        const QString cnpj = l.cpf_cnpj.isEmpty() ? QString() : KVString::FormatMask(l.cpf_cnpj, TFormatMask::fmCNPJ);
        const QStringList textos{l.Id_Operadora_ANS, l.nome, cnpj, l.Total.ToString(2)};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            if (c == 3) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (l.Total < TKVCurrency())
                    item->setForeground(Qt::red);
            }
            g->setItem(r, c, item);
        }
        total += l.Total;
        if (l.Id_Operadora_ANS == registroAntes)
            voltar = r;
    }
    if (voltar >= 0)
        g->setCurrentCell(voltar, 0);
    lblTotal->setText(u"Total: "_s + total.ToString(2));
    const bool linhas = !m_linhas.isEmpty();
    alEditar->setEnabled(linhas);
    alExcluir->setEnabled(linhas);
    alImprimir->setEnabled(linhas);
}

void TFrmContratoEstipuladoView::abrirDialogo(const TContratoEstipuladoLinha *linha)
{
    TFrmContratoEstipulado dialogo(linha, this);
    cxGridContratoEstipulado->setEnabled(false);
    const int resultado = Executar(dialogo);
    cxGridContratoEstipulado->setEnabled(true);
    if (resultado == QDialog::Accepted)
        Recarregar();
}

void TFrmContratoEstipuladoView::alIncluirExecute() { abrirDialogo(nullptr); }

void TFrmContratoEstipuladoView::alEditarExecute()
{
    if (const TContratoEstipuladoLinha *l = atual()) {
        const TContratoEstipuladoLinha copia = *l;
        abrirDialogo(&copia);
    }
}

void TFrmContratoEstipuladoView::alExcluirExecute()
{
    const TContratoEstipuladoLinha *l = atual();
    if (!l)
        return;
    if (KVWindows::MessageBox(ContratoEstipuladoQuadro::PerguntaExcluir(*l), u"Excluir"_s,
                              KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    try {
        ContratoEstipuladoQuadro::Excluir(l->Id_Operadora_ANS);
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
    Recarregar();
}

void TFrmContratoEstipuladoView::alImportarExecute()
{
    TFrmImportarContratoEstipulado dialogo(this);
    if (Executar(dialogo) == QDialog::Accepted) {
        Recarregar();
        cxGridContratoEstipulado->setFocus();
    }
}

void TFrmContratoEstipuladoView::alImprimirExecute()
{
    try {
        TRptContratoEstipulado().Imprimir();
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
}
