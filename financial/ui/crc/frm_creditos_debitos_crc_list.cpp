/*
 * Shows the stored rows in a two-column grid and sends each tool-bar action to a dialog, the
 * import wizard, the report or the quadro's static calls. Grid row r displays m_linhas[r], so a
 * grid row number is used directly as an index into the list and the two must stay in the same
 * order. Changes go to storage first; Recarregar then reads the whole list again instead of
 * patching the grid.
 */
#include "financial/ui/crc/frm_creditos_debitos_crc_list.h"

#include "financial/ui/crc/frm_creditos_debitos_crc.h"
#include "financial/ui/crc/frm_creditos_debitos_crc_importar.h"
#include "financial/ui/crc/frm_localizar_creditos_debitos_crc.h"
#include "financial/ui/quadro_grade_view.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmOperadoraCreditosDebitosCRCList::TFrmOperadoraCreditosDebitosCRCList(QWidget *parent) : TSecaoListaView(parent)
{
    setObjectName(u"TFrmOperadoraCreditosDebitosCRCList"_s);
    const QString titulo =
        u"Créditos e Débitos com Operadoras para Apuração do Capital Referente ao Risco de Crédito (Parcela 1)"_s;
    setWindowTitle(titulo);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    m_alNovo = Acao(u"alNovo"_s, u"Novo"_s, u"KV_RECORDNEW16"_s, [this] { alNovoExecute(); });
    m_alEditar = Acao(u"alEditar"_s, u"Editar"_s, u"KV_RECORDEDIT16"_s, [this] { alEditarExecute(); });
    m_alExcluir = Acao(u"alExcluir"_s, u"Excluir"_s, u"KV_DELETE16"_s, [this] { alExcluirExecute(); });
    m_alLocalizar = Acao(u"alLocalizar"_s, u"Localizar"_s, u"KV_FIND16"_s, [this] { alLocalizarExecute(); });
    m_alImportar = Acao(u"alImportar"_s, u"Importar"_s, u"KV_FILEIMPORT16"_s, [this] { alImportarExecute(); });
    m_alImprimir = Acao(u"alImprimir"_s, u"Imprimir"_s, u"KV_PRINT16"_s, [this] { alImprimirExecute(); });
    root->addWidget(QuadroGradeView::BarraDeFerramentas(
        this, {m_alNovo, m_alEditar, m_alExcluir, nullptr, m_alLocalizar, m_alImportar, nullptr, m_alImprimir}));
    root->addWidget(QuadroGradeView::Titulo(this, titulo));

    m_cxGrid = GradeLista(this, u"cxGrid"_s, {u"Registro ANS"_s, u"Razão Social"_s});
    m_cxGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Header clicks are turned off; a sort from there would break the match between grid rows and
    // m_linhas.
    m_cxGrid->horizontalHeader()->setSectionsClickable(false);
    m_cxGrid->setColumnWidth(0, 110);
    m_cxGrid->addActions({m_alNovo, m_alEditar, m_alExcluir, m_alLocalizar, m_alImportar, m_alImprimir});
    // The clicked cell's position is dropped: alEditarExecute takes the row from atual().
    connect(m_cxGrid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!m_linhas.isEmpty())
            alEditarExecute();
    });
    root->addWidget(m_cxGrid, 1);
    // No rows have been read yet, so Editar, Excluir, Localizar and Imprimir start disabled while
    // Novo and Importar stay usable.
    atualizarAcoes();
}

// Gives a pointer into m_linhas that holds only until the list is replaced, or nullptr without a
// valid current row. With three rows, 0 to 2 are accepted and Qt's -1 for "no current cell" is
// not.
const TLinhaCreditosDebitosCRC *TFrmOperadoraCreditosDebitosCRCList::atual() const
{
    const int r = m_cxGrid->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TFrmOperadoraCreditosDebitosCRCList::Recarregar()
{
    const TLinhaCreditosDebitosCRC *antes = atual();
    // Copied before m_linhas is assigned, because antes points into the list being replaced.
    const QString registroAntes = antes ? antes->RegistroANS : QString();
    m_linhas = CreditosDebitosCRCQuadro::Carregar();
    m_cxGrid->setRowCount(int(m_linhas.size()));
    // Row 0 is the fallback and -1 stands for an empty list. If B is current in A, B, C and a new
    // row lands before it, the loop finds B at 2; if B was deleted, nothing matches and the first
    // row is chosen.
    int voltar = m_linhas.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_linhas.size(); ++r) {
        const TLinhaCreditosDebitosCRC &l = m_linhas[r];
        m_cxGrid->setItem(r, 0, new QTableWidgetItem(CreditosDebitosCRCQuadro::RegistroComMascara(l.RegistroANS)));
        m_cxGrid->setItem(r, 1, new QTableWidgetItem(l.Nome));
        if (l.RegistroANS == registroAntes)
            voltar = r;
    }
    VoltarPara(m_cxGrid, voltar);
    atualizarAcoes();
}

void TFrmOperadoraCreditosDebitosCRCList::atualizarAcoes()
{
    const bool linhas = !m_linhas.isEmpty();
    for (QAction *a : {m_alEditar, m_alExcluir, m_alLocalizar, m_alImprimir})
        a->setEnabled(linhas);
}

// An id of -1 opens the dialog for a new row. The dialog is built inside the try, so an EKVError
// from its constructor is shown as well, and the list is then read again.
void TFrmOperadoraCreditosDebitosCRCList::abrirDialogo(int id)
{
    try {
        TFrmCreditosDebitosCRC dialogo(id, this);
        if (dialogo.exec() == QDialog::Accepted)
            Recarregar();
    } catch (const EKVError &e) {
        MostrarFalha(e);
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
    if (!Confirmar(CreditosDebitosCRCQuadro::PerguntaExcluir(*l), u"Excluir"_s))
        return;
    // The lambda captures a copy of the id, not l, which goes stale at the reload.
    const auto id = l->Id;
    Tentar([id] { CreditosDebitosCRCQuadro::Excluir(id); });
    // Runs whatever Tentar returned, so the grid shows what is stored now.
    Recarregar();
}

void TFrmOperadoraCreditosDebitosCRCList::alLocalizarExecute()
{
    TFrmLocalizarCreditosDebitosCRC dialogo(this);
    // The dialog searches the same rows in the same order, which makes Encontrada usable as a grid
    // row.
    dialogo.DataSet = m_linhas;
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // With -1 the current row stays where it was.
    if (dialogo.Encontrada >= 0)
        m_cxGrid->setCurrentCell(dialogo.Encontrada, 0);
    m_cxGrid->setFocus();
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
