#include "financial/ui/guarantee/frm_ativo_garantidor_view.h"

#include "entities/model/foltra_lib.h"
#include "financial/ui/guarantee/ativo_campos.h"
#include "financial/ui/guarantee/frm_ativo_garantidor_importa.h"
#include "financial/ui/guarantee/frm_ativo_imobiliario2016.h"
#include "financial/ui/guarantee/frm_ativo_investimento2016.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_web.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/ui/zq_frm_pagina_aviso.h"
#include "reports/controller/foltra_report_controller.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using AtivoCampos::TAlinhamento;

namespace {

QAction *acaoAtivo(QObject *parent, const QString &nome, const QString &texto, const QString &imagem)
{
    auto *a = new QAction(texto, parent);
    a->setObjectName(nome);
    if (KVRes::HasImage(imagem))
        a->setIcon(KVRes::LoadIcon(imagem));
    return a;
}

// "###,###,###,##0.00;0; ": a zero shows nothing.
QString dinheiroGrade(const QVariant &valor)
{
    return AtivoGarantidorDados::Valor(valor).IsZero() ? QString() : AtivoGarantidorDados::Dinheiro(valor);
}

QString somaGrade(const TKVCurrency &valor) { return valor.IsZero() ? QString() : valor.ToString(2, true); }

QString cnpjGrade(const QVariant &valor)
{
    const QString d = valor.toString().trimmed();
    return d.isEmpty() ? QString() : KVString::FormatMask(d, TFormatMask::fmCNPJ);
}

} // namespace

TFrmAtivoGarantidorView::TFrmAtivoGarantidorView(QWidget *parent) : TKVfrmForm(parent)
{
    setObjectName(DiopsViews::TFrmAtivoGarantidorView);
    setWindowTitle(u"Ativo Garantidor"_s);
    resize(980, 520);
    auto *root = new QVBoxLayout(this);
    alIncluir = acaoAtivo(this, u"alIncluir"_s, u"Novo"_s, u"KV_RECORDNEW16"_s);
    alEditar = acaoAtivo(this, u"alEditar"_s, u"Editar"_s, u"KV_RECORDEDIT16"_s);
    alExcluir = acaoAtivo(this, u"alExcluir"_s, u"Excluir"_s, u"KV_DELETE16"_s);
    alImprimir = acaoAtivo(this, u"alImprimir"_s, u"Imprimir"_s, u"KV_Print16"_s);
    alImportar = acaoAtivo(this, u"alImportar"_s, u"Importar"_s, u"KV_FileImport16"_s);
    connect(alIncluir, &QAction::triggered, this, &TFrmAtivoGarantidorView::alIncluirExecute);
    connect(alEditar, &QAction::triggered, this, &TFrmAtivoGarantidorView::alEditarExecute);
    connect(alExcluir, &QAction::triggered, this, &TFrmAtivoGarantidorView::alExcluirExecute);
    connect(alImprimir, &QAction::triggered, this, &TFrmAtivoGarantidorView::alImprimirExecute);
    connect(alImportar, &QAction::triggered, this, &TFrmAtivoGarantidorView::alImportarExecute);
    barTools = new QToolBar(this);
    barTools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    KVWindows::SetDefaultBarManagerConfigure(barTools);
    for (QAction *a : {alIncluir, alEditar, alExcluir, alImprimir, alImportar})
        barTools->addAction(a);
    root->addWidget(barTools);

    pgcAtivos = new QTabWidget(this);
    pgcAtivos->setObjectName(u"pgcAtivos"_s);
    tabImobiliario = new QWidget(pgcAtivos);
    tabImobiliario->setObjectName(u"tabImobiliario"_s);
    auto *li = new QVBoxLayout(tabImobiliario);
    cxGridImobiliario = AtivoCampos::CriarGrade(tabImobiliario, u"cxGridImobiliario"_s,
                                                {u"RGI"_s, u"Rede Própria"_s, u"Assistencial"_s, u"Valor Contábil"_s});
    cxGridImobiliario->setColumnWidth(0, 200);
    cxGridImobiliario->setColumnWidth(3, 160);
    li->addWidget(cxGridImobiliario);
    tabInvestimento = new QWidget(pgcAtivos);
    tabInvestimento->setObjectName(u"tabInvestimento"_s);
    auto *lv = new QVBoxLayout(tabInvestimento);
    auto *filtro = new QHBoxLayout;
    rbTodos = new QRadioButton(u"Todos"_s, tabInvestimento);
    rbVinculados = new QRadioButton(u"Vinculados"_s, tabInvestimento);
    rbNaoVinculados = new QRadioButton(u"Não Vinculados"_s, tabInvestimento);
    rbTodos->setChecked(true);
    for (QRadioButton *rb : {rbTodos, rbVinculados, rbNaoVinculados}) {
        filtro->addWidget(rb);
        connect(rb, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado && m_carregado && FInvestimentoPedido)
                preencherInvestimento();
        });
    }
    filtro->addStretch(1);
    lv->addLayout(filtro);
    cxGridInvestimento = AtivoCampos::CriarGrade(
        tabInvestimento, u"cxGridInvestimento"_s,
        {u"Custódia"_s, u"Código Ativo"_s, u"Data Emissão"_s, u"Data Vencimento"_s, u"Tipo Outros"_s, u"Tipo Bem"_s,
         u"Preço Unitário"_s, u"Quantidade"_s, u"Valor Contábil"_s, u"Emissor"_s, u"CNPJ Emissor"_s});
    lv->addWidget(cxGridInvestimento, 1);
    lblTotalInvestimento = new QLabel(tabInvestimento);
    lblTotalInvestimento->setObjectName(u"lblTotalInvestimento"_s);
    lblTotalInvestimento->setAlignment(Qt::AlignRight);
    lv->addWidget(lblTotalInvestimento);
    pgcAtivos->addTab(tabImobiliario, u"Imobiliário"_s);
    pgcAtivos->addTab(tabInvestimento, u"Investimento"_s);
    root->addWidget(pgcAtivos, 1);

    for (QTableWidget *g : {cxGridImobiliario, cxGridInvestimento}) {
        g->addActions({alIncluir, alEditar, alExcluir, alImprimir});
        connect(g, &QTableWidget::cellDoubleClicked, this, [this] {
            if (alEditar->isEnabled())
                alEditarExecute();
        });
    }
    connect(pgcAtivos, &QTabWidget::currentChanged, this, [this] { atualizarAcoes(); });
}

QString TFrmAtivoGarantidorView::TextoAviso()
{
    return u"A ANS retirou o preenchimento do quadro de Ativos Garantidores de Investimento para o trimestre de 2018/01, "
           "conforme pode ser visto no <a href=\""_s +
           TFOLTRALib::GetURL(126).toHtmlEscaped() +
           u"\">quadro de detalhamento</a>. Desta forma, a validação dos Ativos Garantidores de Investimento "
           "será feita pela própria Agência, diretamente nas Centrais de Custódia."_s;
}

void TFrmAtivoGarantidorView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    if (m_carregado)
        return;
    m_carregado = true;
    FInvestimentoPedido = TKVApplication::GetInstance()->GetVar(KVAppVars::IdTrimestre).toString() < u"201801"_s;
    if (!FInvestimentoPedido) {
        // The notice takes the investment tab's place.
        const auto filhos = tabInvestimento->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *w : filhos)
            w->hide();
        frmAviso = new TZQFrmPaginaAviso(tabInvestimento);
        frmAviso->setAttribute(Qt::WA_DeleteOnClose, false);
        frmAviso->setAviso(TextoAviso());
        connect(frmAviso->HTMLLabel, &QLabel::linkActivated, this, [](const QString &url) { TKVWeb::OpenURL(url); });
        KVWindows::ShowFormInPanel(frmAviso, tabInvestimento, false);
    }
    try {
        Recarregar();
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
}

bool TFrmAtivoGarantidorView::AbaImobiliario() const { return pgcAtivos->currentWidget() == tabImobiliario; }

void TFrmAtivoGarantidorView::Recarregar()
{
    m_imobiliarios = AtivoGarantidorDados::Imobiliarios();
    preencherImobiliario();
    if (FInvestimentoPedido) {
        m_investimentos = AtivoGarantidorDados::Investimentos(true);
        preencherInvestimento();
    }
    atualizarAcoes();
}

void TFrmAtivoGarantidorView::preencherImobiliario()
{
    QTableWidget *g = cxGridImobiliario;
    const int antes = g->currentRow();
    g->setRowCount(int(m_imobiliarios.size()));
    for (int r = 0; r < m_imobiliarios.size(); ++r) {
        const TAtivoRegistro &a = m_imobiliarios.at(r);
        AtivoCampos::Celula(g, r, 0, a.value(u"id_rgi"_s).toString(), TAlinhamento::Esquerda);
        AtivoCampos::Celula(g, r, 1, AtivoGarantidorDados::SimNao(a.value(u"rede_propria"_s)), TAlinhamento::Centro);
        AtivoCampos::Celula(g, r, 2, AtivoGarantidorDados::SimNao(a.value(u"assistencial"_s)), TAlinhamento::Centro);
        AtivoCampos::Celula(g, r, 3, dinheiroGrade(a.value(u"valor_contabil"_s)), TAlinhamento::Direita);
    }
    if (!m_imobiliarios.isEmpty())
        g->setCurrentCell(std::clamp(antes, 0, int(m_imobiliarios.size()) - 1), 0);
}

void TFrmAtivoGarantidorView::preencherInvestimento()
{
    m_investimentosMostrados.clear();
    for (const TAtivoRegistro &a : m_investimentos) {
        const QString vinculado = a.value(u"vinculado"_s).toString();
        if ((rbVinculados->isChecked() && vinculado != u"S"_s) || (rbNaoVinculados->isChecked() && vinculado != u"N"_s))
            continue;
        m_investimentosMostrados << a;
    }
    QTableWidget *g = cxGridInvestimento;
    const int antes = g->currentRow();
    g->setRowCount(int(m_investimentosMostrados.size()));
    for (int r = 0; r < m_investimentosMostrados.size(); ++r) {
        const TAtivoRegistro &a = m_investimentosMostrados.at(r);
        const QVariant tipoBem = a.value(u"id_tipo_bem_investimento"_s);
        const QStringList textos{a.value(u"id_tipo_custodia"_s).toString(),
                                 a.value(u"codigo_ativo"_s).toString(),
                                 AtivoCampos::TextoData(a.value(u"data_emissao"_s)),
                                 AtivoCampos::TextoData(a.value(u"data_vencimento"_s)),
                                 a.value(u"tipo"_s).toString(),
                                 tipoBem.isNull() ? QString() : tipoBem.toString(),
                                 dinheiroGrade(a.value(u"preco_unitario"_s)),
                                 AtivoGarantidorDados::Dinheiro(a.value(u"quantidade"_s)),
                                 dinheiroGrade(a.value(u"valor_contabil"_s)),
                                 a.value(u"emissor"_s).toString(),
                                 cnpjGrade(a.value(u"cnpjemissor"_s))};
        for (int c = 0; c < textos.size(); ++c)
            AtivoCampos::Celula(g, r, c, textos.at(c), c >= 5 && c <= 8 ? TAlinhamento::Direita : TAlinhamento::Esquerda);
    }
    g->resizeColumnsToContents();
    if (!m_investimentosMostrados.isEmpty())
        g->setCurrentCell(std::clamp(antes, 0, int(m_investimentosMostrados.size()) - 1), 0);
    lblTotalInvestimento->setText(
        u"Quantidade: "_s + somaGrade(AtivoGarantidorDados::Soma(m_investimentosMostrados, u"quantidade"_s)) +
        u"     Valor Contábil: "_s + somaGrade(AtivoGarantidorDados::Soma(m_investimentosMostrados, u"valor_contabil"_s)));
    atualizarAcoes();
}

void TFrmAtivoGarantidorView::atualizarAcoes()
{
    if (!AbaImobiliario() && !FInvestimentoPedido) {
        for (QAction *a : {alIncluir, alImportar, alEditar, alExcluir, alImprimir})
            a->setEnabled(false);
        return;
    }
    alIncluir->setEnabled(true);
    alImportar->setEnabled(true);
    const bool temLinhas = AbaImobiliario() ? !m_imobiliarios.isEmpty() : !m_investimentosMostrados.isEmpty();
    for (QAction *a : {alEditar, alExcluir, alImprimir})
        a->setEnabled(temLinhas);
}

const TAtivoRegistro *TFrmAtivoGarantidorView::atual() const
{
    if (AbaImobiliario()) {
        const int r = cxGridImobiliario->currentRow();
        return r >= 0 && r < m_imobiliarios.size() ? &m_imobiliarios[r] : nullptr;
    }
    const int r = cxGridInvestimento->currentRow();
    return r >= 0 && r < m_investimentosMostrados.size() ? &m_investimentosMostrados[r] : nullptr;
}

void TFrmAtivoGarantidorView::editarImobiliario(bool novo)
{
    const TAtivoRegistro *a = novo ? nullptr : atual();
    if (!novo && !a)
        return;
    TFrmAtivoImobiliario2016 dialogo(a ? *a : TAtivoRegistro(), a ? a->value(u"id_rgi"_s).toString() : QString(), this);
    dialogo.setAttribute(Qt::WA_DeleteOnClose, false);
    if (dialogo.exec() == KVModalResult::mrOk)
        Recarregar();
}

void TFrmAtivoGarantidorView::editarInvestimento(bool novo)
{
    const TAtivoRegistro *a = novo ? nullptr : atual();
    if (!novo && !a)
        return;
    TFrmAtivoInvestimento2016 dialogo(a ? *a : TAtivoRegistro(), this);
    dialogo.setAttribute(Qt::WA_DeleteOnClose, false);
    if (dialogo.exec() == KVModalResult::mrOk)
        Recarregar();
}

void TFrmAtivoGarantidorView::alIncluirExecute()
{
    if (!alIncluir->isEnabled())
        return;
    AbaImobiliario() ? editarImobiliario(true) : editarInvestimento(true);
}

void TFrmAtivoGarantidorView::alEditarExecute()
{
    if (!alEditar->isEnabled())
        return;
    AbaImobiliario() ? editarImobiliario(false) : editarInvestimento(false);
}

void TFrmAtivoGarantidorView::alExcluirExecute()
{
    const TAtivoRegistro *a = alExcluir->isEnabled() ? atual() : nullptr;
    if (!a)
        return;
    const bool imobiliario = AbaImobiliario();
    const QString pergunta = imobiliario ? AtivoGarantidorDados::PerguntaExcluirImobiliario(*a, false)
                                         : AtivoGarantidorDados::PerguntaExcluirInvestimento(*a);
    if (KVWindows::MessageBox(pergunta, u"Excluir"_s, KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    try {
        if (imobiliario)
            AtivoGarantidorDados::ExcluirImobiliario(a->value(u"id_rgi"_s).toString());
        else
            AtivoGarantidorDados::ExcluirInvestimento(a->value(u"ativo_investimentoid"_s).toLongLong());
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
    Recarregar();
}

void TFrmAtivoGarantidorView::alImprimirExecute()
{
    if (!alImprimir->isEnabled())
        return;
    try {
        TReportController::Execute(TReportName::rptnAtivoGarantidor);
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
}

void TFrmAtivoGarantidorView::alImportarExecute()
{
    if (!alImportar->isEnabled())
        return;
    TfrmAtivoGarantidorImporta wizard(this);
    wizard.exec();
    Recarregar();
}
