#include "financial/ui/crc/frm_creditos_debitos_crc_list.h"

#include "financial/ui/crc/frm_creditos_debitos_crc.h"
#include "financial/ui/crc/frm_creditos_debitos_crc_importar.h"
#include "financial/ui/crc/frm_localizar_creditos_debitos_crc.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QAction *acaoCrc(QObject *parent, const QString &nome, const QString &texto, const QString &imagem)
{
    auto *a = new QAction(texto, parent);
    a->setObjectName(nome);
    if (KVRes::HasImage(imagem))
        a->setIcon(KVRes::LoadIcon(imagem));
    return a;
}

} // namespace

TFrmOperadoraCreditosDebitosCRCList::TFrmOperadoraCreditosDebitosCRCList(QWidget *parent) : TKVfrmForm(parent)
{
    setObjectName(u"TFrmOperadoraCreditosDebitosCRCList"_s);
    const QString titulo = u"Créditos e Débitos com Operadoras para Apuração do Capital Referente ao Risco de Crédito (Parcela 1)"_s;
    setWindowTitle(titulo);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    alNovo = acaoCrc(this, u"alNovo"_s, u"Novo"_s, u"KV_RECORDNEW16"_s);
    alEditar = acaoCrc(this, u"alEditar"_s, u"Editar"_s, u"KV_RECORDEDIT16"_s);
    alExcluir = acaoCrc(this, u"alExcluir"_s, u"Excluir"_s, u"KV_DELETE16"_s);
    alLocalizar = acaoCrc(this, u"alLocalizar"_s, u"Localizar"_s, u"KV_FIND16"_s);
    alImportar = acaoCrc(this, u"alImportar"_s, u"Importar"_s, u"KV_FILEIMPORT16"_s);
    alImprimir = acaoCrc(this, u"alImprimir"_s, u"Imprimir"_s, u"KV_PRINT16"_s);
    connect(alNovo, &QAction::triggered, this, &TFrmOperadoraCreditosDebitosCRCList::alNovoExecute);
    connect(alEditar, &QAction::triggered, this, &TFrmOperadoraCreditosDebitosCRCList::alEditarExecute);
    connect(alExcluir, &QAction::triggered, this, &TFrmOperadoraCreditosDebitosCRCList::alExcluirExecute);
    connect(alLocalizar, &QAction::triggered, this, &TFrmOperadoraCreditosDebitosCRCList::alLocalizarExecute);
    connect(alImportar, &QAction::triggered, this, &TFrmOperadoraCreditosDebitosCRCList::alImportarExecute);
    connect(alImprimir, &QAction::triggered, this, &TFrmOperadoraCreditosDebitosCRCList::alImprimirExecute);
    barTools = QuadroGradeView::BarraDeFerramentas(this, {alNovo, alEditar, alExcluir, nullptr, alLocalizar, alImportar,
                                                          nullptr, alImprimir});
    root->addWidget(barTools);
    root->addWidget(QuadroGradeView::Titulo(this, titulo));

    cxGrid = new QTableWidget(0, 2, this);
    cxGrid->setObjectName(u"cxGrid"_s);
    cxGrid->setHorizontalHeaderLabels({u"Registro ANS"_s, u"Razão Social"_s});
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    cxGrid->verticalHeader()->hide();
    cxGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    cxGrid->horizontalHeader()->setSectionsClickable(false);
    cxGrid->setColumnWidth(0, 110);
    KVWindows::SetDefaultGridLayout(cxGrid);
    cxGrid->addActions({alNovo, alEditar, alExcluir, alLocalizar, alImportar, alImprimir});
    connect(cxGrid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!m_linhas.isEmpty())
            alEditarExecute();
    });
    root->addWidget(cxGrid, 1);
    atualizarAcoes();
}

void TFrmOperadoraCreditosDebitosCRCList::showEvent(QShowEvent *event)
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

const TLinhaCreditosDebitosCRC *TFrmOperadoraCreditosDebitosCRCList::atual() const
{
    const int r = cxGrid->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TFrmOperadoraCreditosDebitosCRCList::Recarregar()
{
    const TLinhaCreditosDebitosCRC *antes = atual();
    const QString registroAntes = antes ? antes->RegistroANS : QString();
    m_linhas = CreditosDebitosCRCQuadro::Carregar();
    cxGrid->setRowCount(int(m_linhas.size()));
    int voltar = m_linhas.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_linhas.size(); ++r) {
        const TLinhaCreditosDebitosCRC &l = m_linhas[r];
        cxGrid->setItem(r, 0, new QTableWidgetItem(CreditosDebitosCRCQuadro::RegistroComMascara(l.RegistroANS)));
        cxGrid->setItem(r, 1, new QTableWidgetItem(l.Nome));
        if (l.RegistroANS == registroAntes)
            voltar = r;
    }
    if (voltar >= 0)
        cxGrid->setCurrentCell(voltar, 0);
    atualizarAcoes();
}

void TFrmOperadoraCreditosDebitosCRCList::atualizarAcoes()
{
    const bool linhas = !m_linhas.isEmpty();
    for (QAction *a : {alEditar, alExcluir, alLocalizar, alImprimir})
        a->setEnabled(linhas);
}

void TFrmOperadoraCreditosDebitosCRCList::abrirDialogo(int id)
{
    try {
        TFrmCreditosDebitosCRC dialogo(id, this);
        dialogo.setAttribute(Qt::WA_DeleteOnClose, false);
        if (dialogo.exec() == QDialog::Accepted)
            Recarregar();
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
        Recarregar();
    }
}

void TFrmOperadoraCreditosDebitosCRCList::alNovoExecute() { abrirDialogo(-1); }

void TFrmOperadoraCreditosDebitosCRCList::alEditarExecute()
{
    if (const TLinhaCreditosDebitosCRC *l = atual())
        abrirDialogo(l->Id);
}

void TFrmOperadoraCreditosDebitosCRCList::alExcluirExecute()
{
    const TLinhaCreditosDebitosCRC *l = atual();
    if (!l)
        return;
    if (KVWindows::MessageBox(CreditosDebitosCRCQuadro::PerguntaExcluir(*l), u"Excluir"_s,
                              KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    try {
        CreditosDebitosCRCQuadro::Excluir(l->Id);
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
    Recarregar();
}

void TFrmOperadoraCreditosDebitosCRCList::alLocalizarExecute()
{
    TFrmLocalizarCreditosDebitosCRC dialogo(this);
    dialogo.setAttribute(Qt::WA_DeleteOnClose, false);
    dialogo.DataSet = m_linhas;
    if (dialogo.exec() != QDialog::Accepted)
        return;
    if (dialogo.Encontrada >= 0)
        cxGrid->setCurrentCell(dialogo.Encontrada, 0);
    cxGrid->setFocus();
}

void TFrmOperadoraCreditosDebitosCRCList::alImportarExecute()
{
    TFrmCreditosDebitosCRCImportar assistente(this);
    if (assistente.exec() == QDialog::Accepted)
        Recarregar();
}

void TFrmOperadoraCreditosDebitosCRCList::alImprimirExecute()
{
    QuadroGradeView::Imprimir(TReportName::rptnCreditosDebitosCRC, windowTitle());
}
